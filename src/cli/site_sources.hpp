#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/options.hpp"
#include "events/observer_sky.hpp"

namespace jovilabe::cli {

// Where each value came from, for the messages and for `site`.
struct Sources {
  std::string configFile;   // the file read, if it exists
  bool configRead = false;  // whether a file was read
  const char* const* argv = nullptr;
  int argc = 0;

  [[nodiscard]] bool Typed(std::string_view option) const;
  // "the command line" when the option was typed, else the file.
  [[nodiscard]] std::string Of(std::string_view option) const;
  // How a value is named in a message: "--lat \"91\"" or "lat = 91 in FILE".
  [[nodiscard]] std::string Named(std::string_view option, const std::string& value) const;
};

// A number within bounds, or a complaint naming the value and its source.
double CheckedNumber(const std::string& text, std::string_view option, std::string_view what,
                     double low, double high, const Sources& sources);

// The site the options and the file give, if any.
std::optional<events::ObserverSite> ResolveSite(const SiteOptions& options, const Sources& sources);

// The Red Spot's System II longitude, 0 to 360 degrees.
double RedSpotLongitude(const std::string& text, std::string_view option, const Sources& sources);

// A complaint when what needs a site has none.
void NeedSiteFor(const std::optional<events::ObserverSite>& site, std::string_view what);

// Our own stricter reading of the configuration file the arguments name, or the fallback,
// for messages that name its lines.
void CheckConfigBeforeParsing(int argc, const char* const* argv, const std::string& fallback);

}  // namespace jovilabe::cli
