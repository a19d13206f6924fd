#pragma once

#include <optional>
#include <string>
#include <vector>

#include "events/observer_sky.hpp"
#include "io/site_sources.hpp"

namespace CLI {
class App;
}

namespace jovilabe::cli {

// How many days a span may cover: a century.
inline constexpr int MaxDays = 36'525;

// `mutual --all` and `tonight --all`: the passages events::IsSlight leaves out.
inline constexpr const char* AllMutualHelp =
    "Also list the mutual passages that take less than 1 % of the target's light";

struct ZoneOptions {
  bool utc = false;
  std::optional<std::string> zone;
};

struct LimitOptions {
  events::SeeingLimits limits;
  bool observableOnly = false;
};

struct SpanOptions {
  std::optional<std::string> from;
  int days = 7;
  std::optional<std::string> until;  // instead of days
};

struct OutputOptions {
  std::string format = "text";
  std::optional<std::string> output;
};

struct EventsOptions {
  SpanOptions span;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  std::vector<int> moons;
  bool hidden = false;
  bool all = false;  // mutual: also the passages that take next to no light
};

struct RedSpotOptions {
  SpanOptions span;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  std::optional<std::string> longitude;  // --longitude, grs's alias of --grs-longitude
  double longitudeUncertainty = 1.0;
};

struct TonightOptions {
  std::optional<std::string> date;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  bool allMutual = false;  // also the mutual passages that take next to no light
};

struct SiteCommandOptions {
  bool save = false;
  std::optional<std::string> zone;  // --tz, to save
};

struct AtOptions {
  std::optional<std::string> moment;
  ZoneOptions zone;
  std::string format = "text";  // --format text|json
  bool json = false;            // --json, the same as --format json
  bool precise = false;         // --precise: the places of the forecast's theory
};

// Each command's options, added to its parser; the site options go to the program's own,
// for every command.
void AddSiteOptions(CLI::App& app, io::SiteOptions& site, const std::string& defaultConfig);
void AddEventsOptions(CLI::App& command, EventsOptions& options);
void AddRedSpotOptions(CLI::App& command, RedSpotOptions& options);
void AddTonightOptions(CLI::App& command, TonightOptions& options);
void AddSiteCommandOptions(CLI::App& command, SiteCommandOptions& options);
void AddAtOptions(CLI::App& command, AtOptions& options);

}  // namespace jovilabe::cli
