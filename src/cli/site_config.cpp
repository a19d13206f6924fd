#include "cli/site_config.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/messages.hpp"
#include "cli/output_file.hpp"
#include "cli/zone.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::array<std::string_view, 5> Keys{"lat", "lon", "elevation", "grs-longitude", "tz"};

// A number key's meaning and bounds, for its message.
struct NumberKey {
  std::string_view key;
  std::string_view what;
  double low;
  double high;
};
constexpr std::array<NumberKey, 4> NumberKeys{{
    {"lat", "the latitude", -90, 90},
    {"lon", "the longitude (east positive)", -180, 180},
    {"elevation", "the elevation in metres", -500, 9000},
    {"grs-longitude", "the Red Spot's System II longitude", 0, 360},
}};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsKey(std::string_view key) {
  for (const std::string_view k : Keys) {
    if (k == key) {
      return true;
    }
  }
  return false;
}

// A decimal number with an optional sign ("+48", "-122.5", "1e2"); no NaN, no infinity.
std::optional<double> DecimalNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return std::nullopt;
    }
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The path as a message shows it: control characters as '?'.
std::string Shown(std::string_view path) {
  std::string shown(path);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      c = '?';
    }
  }
  return shown;
}

// The text of a file of any kind, at most MaxConfigBytes of it.
struct FileText {
  bool missing = false;
  std::string error;  // why it cannot be read, in words
  std::string text;
};

FileText ReadCapped(const std::string& path) {
  FileText result;
  if (path.empty()) {
    result.missing = true;
    return result;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && lstat(path.c_str(), &link) != 0) {
      result.missing = true;
    } else if (error == ENOENT) {
      result.error = "is a symbolic link to a file that does not exist";
    } else {
      result.error = std::string("cannot be read: ") + std::strerror(error);
    }
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    result.error = "is a directory, not a file";
    return result;
  }
  std::array<char, 8192> buffer{};
  while (true) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      result.error = std::string("cannot be read: ") + std::strerror(errno);
      break;
    }
    if (got == 0) {
      break;
    }
    result.text.append(buffer.data(), static_cast<std::size_t>(got));
    if (result.text.size() > MaxConfigBytes) {
      result.error = "is longer than 64 KiB, which no configuration is";
      break;
    }
  }
  close(fd);
  if (!result.error.empty()) {
    result.text.clear();
  }
  return result;
}

// Sets the value read for a key, and where it stood.
void Store(std::string_view key, std::string_view text, int line, ConfigRead& read) {
  SiteConfig& v = read.values;
  SiteConfigLines& l = read.lines;
  if (key == "tz") {
    v.timeZone = std::string(text);
    l.timeZone = line;
    return;
  }
  const double number = *DecimalNumber(text);
  if (key == "lat") {
    v.latitude = number;
    l.latitude = line;
  } else if (key == "lon") {
    v.longitude = number;
    l.longitude = line;
  } else if (key == "elevation") {
    v.elevation = number;
    l.elevation = line;
  } else {
    v.grsLongitude = number;
    l.grsLongitude = line;
  }
}

}  // namespace

std::string_view SiteConfigKeys() {
  return "lat, lon, elevation, grs-longitude and tz";
}

std::string ConfigNumberText(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), result.ptr};
}

std::string CheckSiteValue(std::string_view key, std::string_view text) {
  if (key == "tz") {
    if (text.empty()) {
      return "no zone is named";
    }
    if (!ZoneRules::Named(text)) {
      return "the tz database has no time zone of that name (use one such as Europe/Berlin)";
    }
    return {};
  }
  for (const NumberKey& k : NumberKeys) {
    if (k.key != key) {
      continue;
    }
    const std::optional<double> value = DecimalNumber(text);
    if (value && *value >= k.low && *value <= k.high) {
      return {};
    }
    std::array<char, 96> range{};
    std::snprintf(range.data(), range.size(), "%g to %g", k.low, k.high);
    std::string why = std::string(k.what) + " must be a number from " + range.data();
    std::string dotted(text);
    for (char& c : dotted) {
      c = c == ',' ? '.' : c;
    }
    if (!value && dotted != text && DecimalNumber(dotted)) {
      why += " (use a decimal point: " + dotted + ")";
    } else if (!value && text.find_first_of(" \t;#") != std::string_view::npos) {
      why += " (one number only; a comment goes on a line of its own)";
    }
    return why;
  }
  return "unknown key (the keys are " + std::string(SiteConfigKeys()) + ")";
}

ConfigRead ReadSiteConfig(const std::string& path) {
  ConfigRead read;
  const FileText file = ReadCapped(path);
  const std::string named = "the configuration file " + Shown(path);
  if (file.missing) {
    read.missing = true;
    return read;
  }
  if (!file.error.empty()) {
    read.error = named + " " + file.error;
    return read;
  }
  const std::string_view text = file.text;
  const auto fail = [&](int line, const std::string& why) {
    read = ConfigRead{};
    read.error = named + ", line " + std::to_string(line) + ": " + why;
    return read;
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    return fail(1, "starts with a byte-order mark (save the file as plain UTF-8)");
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto before = text.substr(0, nul);
    return fail(1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                "holds a NUL byte: this is no text file");
  }
  std::array<int, Keys.size()> seen{};
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';') {
      continue;
    }
    if (line.front() == '[') {
      return fail(number, Quote(line) + ": sections are not used, only key = value");
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return fail(number, Quote(line) + " is not key = value");
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (!IsKey(key)) {
      return fail(number, "unknown key " + Quote(key) + " (the keys are " +
                              std::string(SiteConfigKeys()) + ")");
    }
    if (value.empty() || value.find('=') != std::string_view::npos) {
      return fail(number, Quote(line) + " is not key = value");
    }
    const auto index =
        static_cast<std::size_t>(std::find(Keys.begin(), Keys.end(), key) - Keys.begin());
    if (seen.at(index) != 0) {
      return fail(number, std::string(key) + " is given again (first on line " +
                              std::to_string(seen.at(index)) + ")");
    }
    seen.at(index) = number;
    if (const std::string why = CheckSiteValue(key, value); !why.empty()) {
      read = ConfigRead{};
      read.error = std::string(key) + " = " + Quote(value) + " in " + Shown(path) + ", line " +
                   std::to_string(number) + ": " + why;
      return read;
    }
    Store(key, value, number, read);
  }
  return read;
}

std::string SaveSiteConfig(const std::string& path, const SiteConfig& values) {
  if (path.empty()) {
    return "no configuration file is known (set HOME or XDG_CONFIG_HOME, or give --config)";
  }
  const FileText file = ReadCapped(path);
  if (!file.missing && !file.error.empty()) {
    return "the configuration file " + Shown(path) + " " + file.error;
  }
  // The lines to write for the keys, in the file's order of keys.
  std::array<std::optional<std::string>, Keys.size()> wanted;
  const auto number = [](std::optional<double> v) {
    return v ? std::optional(ConfigNumberText(*v)) : std::nullopt;
  };
  wanted[0] = number(values.latitude);
  wanted[1] = number(values.longitude);
  wanted[2] = number(values.elevation);
  wanted[3] = number(values.grsLongitude);
  wanted[4] = values.timeZone;
  for (std::size_t i = 0; i < Keys.size(); ++i) {
    if (wanted.at(i)) {
      if (const std::string why = CheckSiteValue(Keys.at(i), *wanted.at(i)); !why.empty()) {
        return std::string(Keys.at(i)) + " = " + Quote(*wanted.at(i)) + ": " + why;
      }
    }
  }
  std::array<bool, Keys.size()> written{};
  std::string text;
  const std::string_view old = file.text;
  std::size_t start = 0;
  while (start < old.size()) {
    const std::size_t end = std::min(old.find('\n', start), old.size());
    const std::string_view line = old.substr(start, end - start);
    start = end + 1;
    const std::string_view trimmed = Trimmed(line);
    const std::size_t equals = trimmed.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trimmed(trimmed.substr(0, equals));
    const auto at = std::find(Keys.begin(), Keys.end(), key);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';' || at == Keys.end()) {
      text.append(line).append("\n");
      continue;
    }
    const auto i = static_cast<std::size_t>(at - Keys.begin());
    if (wanted.at(i) && !written.at(i)) {
      text += std::string(key) + " = " + *wanted.at(i) + "\n";
    }
    written.at(i) = true;  // a second line of the key, or an unset key, goes
  }
  for (std::size_t i = 0; i < Keys.size(); ++i) {
    if (wanted.at(i) && !written.at(i)) {
      text += std::string(Keys.at(i)) + " = " + *wanted.at(i) + "\n";
    }
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!parent.empty()) {
    std::filesystem::create_directories(parent, ignored);
  }
  if (const std::string failure = WriteFileAtomically(path, text); !failure.empty()) {
    return "cannot write the configuration file " + Shown(path) + ": " + failure;
  }
  return {};
}

std::string DefaultConfigFile(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + "/jovilabe/jovilabe.ini";
  }
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.config/jovilabe/jovilabe.ini";
  }
  return {};
}

std::optional<double> ReadNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace jovilabe::cli
