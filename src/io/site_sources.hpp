#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "events/observer_sky.hpp"
#include "io/site_config.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::io {

// What the site options give, as typed, before they are checked.
struct SiteOptions {
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::optional<std::string> elevation;
  std::optional<std::string> redSpotLongitude;
  std::optional<std::string> configFile;  // --config FILE
  bool noConfig = false;                  // --no-config
};

// Where each value came from, for the messages and for `site`.
struct Sources {
  std::string configFile;                    // the configuration file read, if one was
  bool configRead = false;                   // whether a file was read
  SiteConfigLines lines;                     // where its keys stand
  std::set<std::string, std::less<>> typed;  // the options given on the command line

  [[nodiscard]] bool Typed(std::string_view option) const { return typed.contains(option); }
  // "the command line" when the option was typed, else the file.
  [[nodiscard]] std::string Of(std::string_view option) const;
  // How a value is named in a message: "--lat \"91\"" or "lat = \"91\" in FILE, line 2".
  [[nodiscard]] std::string Named(std::string_view option, const std::string& value) const;
};

// Fills the site options not typed from the configuration file's values.
void TakeFromConfig(const ConfigRead& config, SiteOptions& options);

// The site the options and the file give, if any.
std::optional<events::ObserverSite> ResolveSite(const SiteOptions& options, const Sources& sources);

// The same from the options typed and the configuration's numbers, which stay numbers: each
// value typed is read once, and one the file gives is taken as it was read from the file.
std::optional<events::ObserverSite> ResolveSite(const SiteOptions& typed, const SiteConfig& config,
                                                const Sources& sources);

// The Red Spot's System II longitude, 0 to 360 degrees, given by the option named.
double RedSpotLongitude(const std::string& text, std::string_view option, const Sources& sources);

// A complaint when what needs a site has none.
void NeedSiteFor(const std::optional<events::ObserverSite>& site, std::string_view what);
void NeedSiteFor(const std::optional<jovilabe::Site>& site, std::string_view what);

}  // namespace jovilabe::io
