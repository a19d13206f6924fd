#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jovilabe::cli {

// The configuration file: lines of "key = value" with the keys below, each at most once;
// blank lines and lines that start with '#' or ';' are comments.
//   lat            the observer's latitude, degrees north, -90 to 90
//   lon            the observer's longitude, degrees east, -180 to 180
//   elevation      metres above the ellipsoid, -500 to 9000
//   grs-longitude  the Great Red Spot's System II longitude, degrees, 0 to 360
//   tz             a zone of the tz database, such as Europe/Berlin

// What the configuration file holds; unset = absent.
struct SiteConfig {
  std::optional<double> latitude, longitude, elevation, grsLongitude;  // degrees, metres
  std::optional<std::string> timeZone;                                 // tz database name
};

// The line each key stands on, 0 where it is absent.
struct SiteConfigLines {
  int latitude = 0, longitude = 0, elevation = 0, grsLongitude = 0, timeZone = 0;
};

// The result of reading a configuration file.
struct ConfigRead {
  bool missing = false;  // no file at that path (only this means "no configuration")
  std::string error;     // one line naming the file and line when it cannot be used
  SiteConfig values;
  SiteConfigLines lines;
};

// The most a configuration file may hold: a configuration is a few lines.
inline constexpr std::size_t MaxConfigBytes = 64 * 1024;

// Reads and checks a configuration file, whatever kind of file it is (a pipe as well), up to
// MaxConfigBytes. A directory, a link loop, a file that cannot be read or is too long, and any
// line that breaks the rules give an error; the values are then unset.
ConfigRead ReadSiteConfig(const std::string& path);

// Checks a value typed or read for a key: "" when it is good, else why not, as the command
// line says it ("the latitude must be a number from -90 to 90 (use a decimal point: 48.2)").
// Numbers are decimal, with an optional sign; tz must name a zone of the system's database.
std::string CheckSiteValue(std::string_view key, std::string_view text);

// The keys in their order in a file.
std::string_view SiteConfigKeys();  // "lat, lon, elevation, grs-longitude and tz"

// Writes the values into the configuration file at path: each set key on the line where it
// stands (or at the end), unset keys removed, comments and every other line kept. The file
// and its directory are created if missing; the file is replaced whole or not at all.
// Returns "" or why it could not be written, in one line.
std::string SaveSiteConfig(const std::string& path, const SiteConfig& values);

// A number as the file writes it: the shortest text that reads back the same ("37.57").
std::string ConfigNumberText(double value);

}  // namespace jovilabe::cli
