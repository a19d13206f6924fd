#include "io/site_config.hpp"

#include <fcntl.h>
#include <sys/file.h>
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
#include <thread>
#include <utility>

#include "io/messages.hpp"
#include "io/number_text.hpp"
#include "io/output_file.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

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

// What kind of file a save refuses to write into, for its message; "" for a regular file.
std::string_view NotRegular(mode_t mode) {
  if (S_ISREG(mode)) {
    return {};
  }
  if (S_ISDIR(mode)) {
    return "is a directory, not a file";
  }
  if (S_ISFIFO(mode)) {
    return "is a pipe, not a regular file, which is all a save writes into";
  }
  if (S_ISSOCK(mode)) {
    return "is a socket, not a regular file, which is all a save writes into";
  }
  return "is a device, not a regular file, which is all a save writes into";
}

// regularOnly, for a save: anything but a regular file is refused without waiting on it (a
// pipe's open and read would wait for a writer).
FileText ReadCapped(const std::string& path, bool regularOnly = false) {
  FileText result;
  if (path.empty()) {
    result.missing = true;
    return result;
  }
  const int fd =
      open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    struct stat info {};
    if (regularOnly && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      result.error = NotRegular(info.st_mode);  // a socket, which cannot be opened
    } else if (error == ENOENT && lstat(path.c_str(), &link) != 0) {
      result.missing = true;
    } else if (error == ENOENT) {
      result.error = "is a symbolic link to a file that does not exist";
    } else {
      result.error = std::string("cannot be read: ") + std::strerror(error);
    }
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) == 0 && (S_ISDIR(info.st_mode) || (regularOnly && !S_ISREG(info.st_mode)))) {
    close(fd);
    result.error = NotRegular(info.st_mode);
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

// Sets the value read for a key (its text for tz, its number for the others), and where it
// stood.
void Store(std::string_view key, std::string_view text, double number, int line, ConfigRead& read) {
  SiteConfig& v = read.values;
  SiteConfigLines& l = read.lines;
  if (key == "tz") {
    v.timeZone = std::string(text);
    l.timeZone = line;
    return;
  }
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

SiteNumber ReadSiteNumber(std::string_view key, std::string_view text) {
  for (const NumberKey& k : NumberKeys) {
    if (k.key != key) {
      continue;
    }
    const std::optional<double> value = ReadNumber(text);
    if (value && *value >= k.low && *value <= k.high) {
      return {value, {}};
    }
    std::string why = std::string(k.what) + " must be a number from " + ShortText(k.low) + " to " +
                      ShortText(k.high);
    std::string dotted(text);
    for (char& c : dotted) {
      c = c == ',' ? '.' : c;
    }
    if (!value && dotted != text && ReadNumber(dotted)) {
      why += " (use a decimal point: " + dotted + ")";
    } else if (!value && text.find_first_of(" \t;#") != std::string_view::npos) {
      why += " (one number only; a comment goes on a line of its own)";
    }
    return {std::nullopt, why};
  }
  return {std::nullopt, "unknown key (the keys are " + std::string(SiteConfigKeys()) + ")"};
}

std::string CheckSiteNumber(std::string_view key, double value) {
  for (const NumberKey& k : NumberKeys) {
    if (k.key == key && value >= k.low && value <= k.high) {
      return {};
    }
  }
  // Out of range (or NaN, or no number's key): the words the text of it would get.
  return ReadSiteNumber(key, ConfigNumberText(value)).why;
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
  return ReadSiteNumber(key, text).why;
}

namespace {

// Checks a configuration file's text, read from path, and takes its values.
ConfigRead ParseSiteConfig(const std::string& path, const FileText& file) {
  ConfigRead read;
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
    SiteNumber checked;
    if (key == "tz") {
      checked.why = CheckSiteValue(key, value);
    } else {
      checked = ReadSiteNumber(key, value);
    }
    if (!checked.why.empty()) {
      read = ConfigRead{};
      read.error = std::string(key) + " = " + Quote(value) + " in " + Shown(path) + ", line " +
                   std::to_string(number) + ": " + checked.why;
      return read;
    }
    Store(key, value, checked.value.value_or(0.0), number, read);
  }
  return read;
}

}  // namespace

ConfigRead ReadSiteConfig(const std::string& path) {
  return ParseSiteConfig(path, ReadCapped(path));
}

namespace {

// Makes a folder and those above it that are missing: "" or why not, naming the folder that
// is in the way or could not be made.
std::string MakeFolders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode) ? std::string() : Shown(folder) + " is a file, not a folder";
  }
  if (errno != ENOENT && errno != ENOTDIR) {
    return "cannot reach " + Shown(folder) + ": " + std::strerror(errno);
  }
  const std::string parent = std::filesystem::path(folder).parent_path().string();
  if (!parent.empty() && parent != folder) {
    if (std::string why = MakeFolders(parent); !why.empty()) {
      return why;
    }
  }
  if (mkdir(folder.c_str(), 0777) != 0) {
    const int error = errno;
    // Made by another program meanwhile.
    if (error == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      return {};
    }
    return "cannot make " + Shown(folder) + ": " + std::strerror(error);
  }
  return {};
}

// An exclusive flock on a lock file, held until the object goes.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() {
    if (fd_ >= 0) {
      close(fd_);  // releases the lock
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens (or makes) the lock file and takes the lock, waiting for another holder at most
  // wait: "" or why not.
  std::string Take(const std::string& path, std::chrono::milliseconds wait) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0 && errno == EACCES) {
      fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);  // flock needs no write access
    }
    if (fd_ < 0) {
      return "cannot open its lock file " + Shown(path) + ": " + std::strerror(errno);
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno != EWOULDBLOCK) {
        return "cannot lock " + Shown(path) + ": " + std::strerror(errno);
      }
      if (std::chrono::steady_clock::now() >= until) {
        return "another program is saving it and still holds its lock " + Shown(path) +
               "; try again";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

 private:
  int fd_ = -1;
};

// The file a save replaces: path with its symbolic links followed, so that every name of it
// takes the same lock.
std::string SaveTarget(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error || resolved.empty() ? path : resolved.string();
}

// The span of a "key = value" line's value: from after the '=' and its blanks to the last
// character that is not a blank or a line end.
std::pair<std::size_t, std::size_t> ValueSpan(std::string_view line) {
  const std::size_t equals = line.find('=');
  const std::size_t first = line.find_first_not_of(" \t", equals + 1);
  const std::size_t last = line.find_last_not_of(" \t\r\n");
  return {first, last + 1};
}

// The line end a file uses: its first line's, "\n" for a file of one line or none.
std::string_view LineEnd(std::string_view text) {
  const std::size_t newline = text.find('\n');
  return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                       : "\n";
}

// The new text of a checked configuration file with the values wanted (their text, unset to
// remove): a key whose value stays keeps its line. Sets where each key now stands.
std::string Edited(std::string_view old,
                   const std::array<std::optional<std::string>, Keys.size()>& wanted,
                   const std::array<bool, Keys.size()>& same, SiteConfigLines& lines) {
  const std::array<int*, Keys.size()> where{&lines.latitude, &lines.longitude, &lines.elevation,
                                            &lines.grsLongitude, &lines.timeZone};
  const std::string_view lineEnd = LineEnd(old);
  std::array<bool, Keys.size()> written{};
  std::string text;
  int number = 0;
  std::size_t start = 0;
  while (start < old.size()) {
    const std::size_t newline = old.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? old.size() : newline + 1;
    const std::string_view line = old.substr(start, end - start);  // with its line end
    start = end;
    const std::string_view trimmed = Trimmed(line.substr(0, line.find('\n')));
    const std::size_t equals = trimmed.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trimmed(trimmed.substr(0, equals));
    const auto at = std::find(Keys.begin(), Keys.end(), key);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';' || at == Keys.end()) {
      text.append(line);
      ++number;
      continue;
    }
    const auto i = static_cast<std::size_t>(at - Keys.begin());
    if (!wanted.at(i) || written.at(i)) {
      continue;  // an unset key goes
    }
    written.at(i) = true;
    if (same.at(i)) {
      text.append(line);
    } else {
      const auto [first, last] = ValueSpan(line);
      text.append(line.substr(0, first)).append(*wanted.at(i)).append(line.substr(last));
    }
    *where.at(i) = ++number;
  }
  for (std::size_t i = 0; i < Keys.size(); ++i) {
    if (wanted.at(i) && !written.at(i)) {
      if (!text.empty() && text.back() != '\n') {
        text.append(lineEnd);  // the last line had none
      }
      text.append(Keys.at(i)).append(" = ").append(*wanted.at(i)).append(lineEnd);
      *where.at(i) = ++number;
    }
  }
  return text;
}

}  // namespace

std::string SaveTargetProblem(const std::string& path) {
  struct stat info {};
  if (path.empty()) {
    return {};
  }
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOTDIR) {
      return {};  // the save says what is wrong with a path it cannot reach
    }
    // A file where a folder of the path should be.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    while (stat(folder.c_str(), &info) != 0 && folder.has_relative_path()) {
      folder = folder.parent_path();
    }
    return "cannot make the folder for the configuration file " + Shown(path) + ": " +
           Shown(folder.string()) + " is a file, not a folder";
  }
  const std::string_view why = NotRegular(info.st_mode);
  return why.empty() ? std::string()
                     : "the configuration file " + Shown(path) + " " + std::string(why);
}

ConfigSave UpdateSiteConfig(const std::string& path, const SiteConfigChange& change,
                            std::chrono::milliseconds wait) {
  ConfigSave result;
  if (path.empty()) {
    result.error = "no configuration file is known (set HOME or XDG_CONFIG_HOME, or give --config)";
    return result;
  }
  const std::string named = "the configuration file " + Shown(path);
  const std::string target = SaveTarget(path);
  if (const std::string parent = std::filesystem::path(target).parent_path().string();
      !parent.empty()) {
    if (const std::string why = MakeFolders(parent); !why.empty()) {
      result.error = "cannot make the folder for " + named + ": " + why;
      return result;
    }
  }
  FileLock lock;
  if (const std::string why = lock.Take(target + ".lock", wait); !why.empty()) {
    result.error = "cannot save " + named + ": " + why;
    return result;
  }
  // The file as it stands now, under the lock: another save may have changed it since.
  const FileText file = ReadCapped(path, true);
  const ConfigRead current = ParseSiteConfig(path, file);
  if (!current.error.empty()) {
    result.error = current.error;
    return result;
  }
  SiteConfig values = current.values;
  if (std::string why = change(current, values); !why.empty()) {
    result.error = std::move(why);
    return result;
  }
  // The text of each key's value, its number checked as the file's would be.
  std::array<std::optional<std::string>, Keys.size()> wanted;
  const std::array<std::optional<double>, 4> numbers{values.latitude, values.longitude,
                                                     values.elevation, values.grsLongitude};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers.at(i)) {
      wanted.at(i) = ConfigNumberText(*numbers.at(i));
      if (const std::string why = CheckSiteNumber(Keys.at(i), *numbers.at(i)); !why.empty()) {
        result.error = std::string(Keys.at(i)) + " = " + Quote(*wanted.at(i)) + ": " + why;
        return result;
      }
    }
  }
  wanted[4] = values.timeZone;
  if (wanted[4]) {
    if (const std::string why = CheckSiteValue(Keys[4], *wanted[4]); !why.empty()) {
      result.error = std::string(Keys[4]) + " = " + Quote(*wanted[4]) + ": " + why;
      return result;
    }
  }
  const SiteConfig& was = current.values;
  const std::array<bool, Keys.size()> same{
      values.latitude == was.latitude, values.longitude == was.longitude,
      values.elevation == was.elevation, values.grsLongitude == was.grsLongitude,
      values.timeZone == was.timeZone};
  SiteConfigLines lines;
  const std::string text = Edited(file.text, wanted, same, lines);
  if (text.size() > MaxConfigBytes) {
    result.error = named + " would grow past 64 KiB, which no configuration is; nothing saved";
    return result;
  }
  if (const std::string failure = WriteFileAtomically(path, text); !failure.empty()) {
    result.error = "cannot write " + named + ": " + failure;
    return result;
  }
  result.file.values = values;
  result.file.lines = lines;
  return result;
}

std::string SaveSiteConfig(const std::string& path, const SiteConfig& values) {
  return UpdateSiteConfig(path,
                          [&values](const ConfigRead&, SiteConfig& written) {
                            written = values;
                            return std::string();
                          })
      .error;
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

std::optional<double> ReadNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return std::nullopt;
    }
  }
  if (text.empty()) {
    return std::nullopt;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace jovilabe::io
