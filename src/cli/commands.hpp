#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "cli/command_line.hpp"
#include "cli/options.hpp"
#include "io/site_sources.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

// What every command takes besides its own options: the surroundings, the site options as
// typed or read, the site they give, and where each value came from.
struct CommandInput {
  const io::Surroundings& surroundings;
  const io::SiteOptions& siteOptions;
  const std::optional<jovilabe::Site>& site;
  const io::Sources& sources;
  const io::ConfigRead& config;  // the configuration file as read (missing when none)
  std::string configPath;        // the configuration file in use, read or to be written
  std::ostream& err;             // for a warning that does not stop the command
};

// One runner per command: writes its result to out as it is produced, or throws BadInput
// before writing anything. A runner stops early once out has failed.
void RunEvents(const EventsOptions& options, const CommandInput& input, std::ostream& out);
// mutual takes the options of events.
void RunMutual(const EventsOptions& options, const CommandInput& input, std::ostream& out);
// A mutual event's predicted light curve, and the fit of an observed one to it.
void RunCurve(const CurveCommandOptions& options, const CommandInput& input, std::ostream& out);
void RunFit(const FitCommandOptions& options, const CommandInput& input, std::ostream& out);
void RunRedSpot(const RedSpotOptions& options, const CommandInput& input, std::ostream& out);
void RunTonight(const TonightOptions& options, const CommandInput& input, std::ostream& out);
void RunAt(const AtOptions& options, const CommandInput& input, std::ostream& out);
// The chart: the samples as CSV or JSON, or the drawing as PDF, SVG or PNG.
void RunChart(const ChartOptions& options, const CommandInput& input, std::ostream& out);
// Short: its text whole.
std::string RunSite(const SiteCommandOptions& options, const CommandInput& input);

}  // namespace jovilabe::cli
