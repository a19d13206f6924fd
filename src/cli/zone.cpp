#include "cli/zone.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "cli/civil_time.hpp"
#include "clock/time_zone.hpp"

namespace jovilabe::cli {

std::int32_t ZoneRules::BiasAt(std::int64_t utcSeconds) const noexcept {
  return utc_ ? 0 : BiasAtUtcSeconds(utcSeconds);
}

std::int32_t ZoneRules::BiasForLocal(const DateTimeFields& local) const noexcept {
  return utc_ ? 0 : LocalBias(local);
}

std::string ZoneRules::AbbreviationAt(std::int64_t utcSeconds) const {
  if (utc_) {
    return "UTC";
  }
  const auto t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) != nullptr && local.tm_zone != nullptr && local.tm_zone[0] != '\0') {
    return local.tm_zone;
  }
  return "UTC" + OffsetText(BiasAt(utcSeconds));
}

namespace {

bool IsZoneNameChar(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '+';
}

// Parts separated by single slashes, none empty, "." or "..", of the name characters only.
bool IsZoneName(std::string_view name) noexcept {
  constexpr std::size_t MaxLength = 255;
  if (name.empty() || name.size() > MaxLength) {
    return false;
  }
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") {
      return false;
    }
    for (const char c : part) {
      if (!IsZoneNameChar(c)) {
        return false;
      }
    }
    start = end + 1;
  }
  return name.substr(0, 6) != "right/";
}

}  // namespace

std::optional<std::string> ZoneFile(std::string_view name, std::string_view zoneInfoDir) {
  if (!IsZoneName(name)) {
    return std::nullopt;
  }
  std::string path{zoneInfoDir};
  path += '/';
  path += name;
  // A directory opens but reads nothing, so it fails the magic check as well.
  std::ifstream file(path, std::ios::binary);
  std::array<char, 4> magic{};
  if (!file.read(magic.data(), magic.size()) || std::string_view(magic.data(), 4) != "TZif") {
    return std::nullopt;
  }
  return path;
}

ScopedZone::ScopedZone(const std::string& zoneFile) {
  if (const char* old = std::getenv("TZ")) {
    previous_ = old;
  }
  setenv("TZ", (":" + zoneFile).c_str(), 1);
  tzset();
}

ScopedZone::~ScopedZone() {
  if (previous_) {
    setenv("TZ", previous_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace jovilabe::cli
