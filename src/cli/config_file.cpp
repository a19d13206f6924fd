#include "cli/config_file.hpp"

#include <array>
#include <map>

namespace jovilabe::cli {

namespace {

constexpr std::array<std::string_view, 4> Keys{"lat", "lon", "elevation", "grs-longitude"};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string Shown(std::string_view text) {
  constexpr std::size_t Longest = 40;
  std::string shown;
  for (const char c : text.substr(0, Longest)) {
    shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  }
  return "\"" + shown + (text.size() > Longest ? "...\"" : "\"");
}

}  // namespace

std::string CheckConfigText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    return "line 1: starts with a byte-order mark (save the file as plain UTF-8)";
  }
  std::map<std::string, int, std::less<>> seen;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty() || line.front() == '#' || line.front() == ';') {
      continue;
    }
    if (line.front() == '[') {
      return where + Shown(line) + ": sections are not used, only key = value";
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return where + Shown(line) + " is not key = value";
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    bool known = false;
    for (const std::string_view k : Keys) {
      known = known || k == key;
    }
    if (!known) {
      return where + "unknown key " + Shown(key) +
             " (the keys are lat, lon, elevation and grs-longitude)";
    }
    if (value.empty() || value.find('=') != std::string_view::npos) {
      return where + Shown(line) + " is not key = value";
    }
    if (const auto it = seen.find(key); it != seen.end()) {
      return where + std::string(key) + " is given again (first on line " +
             std::to_string(it->second) + ")";
    }
    seen.emplace(std::string(key), number);
  }
  return {};
}

}  // namespace jovilabe::cli
