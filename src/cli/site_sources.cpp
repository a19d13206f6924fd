#include "cli/site_sources.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "cli/config_file.hpp"
#include "cli/messages.hpp"

namespace jovilabe::cli {

bool Sources::Typed(std::string_view option) const {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == option || (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                          arg[option.size()] == '=')) {
      return true;
    }
  }
  return false;
}

std::string Sources::Of(std::string_view option) const {
  return Typed(option) || !configRead ? "the command line" : configFile;
}

std::string Sources::Named(std::string_view option, const std::string& value) const {
  if (Typed(option) || !configRead) {
    return std::string(option) + " " + Quote(value);
  }
  return std::string(option.substr(2)) + " = " + Quote(value) + " in " + configFile;
}

double CheckedNumber(const std::string& text, std::string_view option, std::string_view what,
                     double low, double high, const Sources& sources) {
  const std::optional<double> value = ReadNumber(text);
  if (!value || *value < low || *value > high) {
    std::array<char, 96> range{};
    std::snprintf(range.data(), range.size(), "%g to %g", low, high);
    throw BadInput{sources.Named(option, text) + ": " + std::string(what) +
                   " must be a number from " + range.data()};
  }
  return *value;
}

std::optional<events::ObserverSite> ResolveSite(const SiteOptions& options,
                                                const Sources& sources) {
  if (!options.latitude && !options.longitude) {
    if (options.elevation) {
      throw BadInput{sources.Named("--elevation", *options.elevation) +
                     ": a site needs --lat and --lon as well"};
    }
    return std::nullopt;
  }
  if (!options.latitude || !options.longitude) {
    const std::string given = options.latitude ? "--lat" : "--lon";
    const std::string missing = options.latitude ? "--lon" : "--lat";
    throw BadInput{sources.Named(given, options.latitude ? *options.latitude : *options.longitude) +
                   " without " + missing + ": a site needs both"};
  }
  events::ObserverSite site;
  site.latitudeDeg = CheckedNumber(*options.latitude, "--lat", "the latitude", -90, 90, sources);
  site.longitudeDeg = CheckedNumber(*options.longitude, "--lon", "the longitude (east positive)",
                                    -180, 180, sources);
  if (options.elevation) {
    site.elevationM = CheckedNumber(*options.elevation, "--elevation", "the elevation in metres",
                                    -500, 9000, sources);
  }
  return site;
}

double RedSpotLongitude(const std::string& text, std::string_view option, const Sources& sources) {
  return CheckedNumber(text, option, "the Red Spot's System II longitude", 0, 360, sources);
}

void NeedSiteFor(const std::optional<events::ObserverSite>& site, std::string_view what) {
  if (!site) {
    throw BadInput{std::string(what) +
                   " needs the observer's site: give --lat and --lon (east positive), or put "
                   "lat and lon in the configuration file (see jovilabe site --help)"};
  }
}

namespace {

// The configuration file the arguments name (--config FILE or --config=FILE), or the default.
std::string ConfigFileNamed(int argc, const char* const* argv, const std::string& fallback) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--config" && i + 1 < argc) {
      return argv[i + 1];
    }
    if (arg.substr(0, 9) == "--config=") {
      return std::string(arg.substr(9));
    }
  }
  return fallback;
}

}  // namespace

void CheckConfigBeforeParsing(int argc, const char* const* argv, const std::string& fallback) {
  const std::string path = ConfigFileNamed(argc, argv, fallback);
  std::error_code ignored;
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
    return;  // a missing default is fine; a missing --config file CLI11 reports
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file.good() && !file.eof()) {
    throw BadInput{"the configuration file " + path + " cannot be read"};
  }
  const std::string problem = CheckConfigText(text.str());
  if (!problem.empty()) {
    throw BadInput{"the configuration file " + path + ", " + problem};
  }
}

}  // namespace jovilabe::cli
