#pragma once

#include <optional>
#include <string>

#include "cli/command_line.hpp"
#include "cli/options.hpp"
#include "cli/site_sources.hpp"
#include "events/observer_sky.hpp"

namespace jovilabe::cli {

// What every command takes besides its own options: the surroundings, the site options as
// typed or read, the site they give, and where each value came from.
struct CommandInput {
  const Surroundings& surroundings;
  const SiteOptions& siteOptions;
  const std::optional<events::ObserverSite>& site;
  const Sources& sources;
  const ConfigRead& config;  // the configuration file as read (missing when none)
  std::string configPath;    // the configuration file in use, read or to be written
};

// One runner per command: the text it prints, or BadInput.
std::string RunEvents(const EventsOptions& options, const CommandInput& input);
// mutual takes the options of events.
std::string RunMutual(const EventsOptions& options, const CommandInput& input);
std::string RunRedSpot(const RedSpotOptions& options, const CommandInput& input);
std::string RunTonight(const TonightOptions& options, const CommandInput& input);
std::string RunSite(const SiteCommandOptions& options, const CommandInput& input);
std::string RunAt(const AtOptions& options, const CommandInput& input);

}  // namespace jovilabe::cli
