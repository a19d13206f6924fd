#include "cli/zone.hpp"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "cli/civil_time.hpp"

namespace jovilabe::cli {

namespace {

// Where the tz database keeps its zone files, as a TZ value may name them.
constexpr std::string_view SystemZoneInfoDir = "/usr/share/zoneinfo/";
// The system's own zone.
constexpr const char* SystemZoneFile = "/etc/localtime";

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
    if (!std::all_of(part.begin(), part.end(), IsZoneNameChar)) {
      return false;
    }
    start = end + 1;
  }
  return name.substr(0, 6) != "right/";
}

const date::time_zone* Locate(std::string_view name) noexcept {
  if (!IsZoneName(name)) {
    return nullptr;
  }
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;  // no such zone, or no readable database at all
  }
}

using Seconds = std::chrono::seconds;

}  // namespace

std::optional<ZoneRules> ZoneRules::Named(std::string_view name) {
  const date::time_zone* zone = Locate(name);
  if (zone == nullptr) {
    return std::nullopt;
  }
  ZoneRules rules;
  rules.zone_ = zone;
  return rules;
}

std::optional<ZoneRules> ZoneRules::System() {
  try {
    ZoneRules rules;
    rules.zone_ = date::current_zone();
    return rules;
  } catch (const std::exception&) {
    std::error_code error;
    if (!std::filesystem::exists(SystemZoneFile, error)) {
      return Utc();  // no system zone: the C library reads universal time too
    }
    return std::nullopt;
  }
}

std::optional<ZoneRules> ZoneRules::FromTzVariable(const std::optional<std::string>& tz) {
  if (!tz) {
    return System();
  }
  std::string_view name = *tz;
  if (name.empty()) {
    return Utc();
  }
  if (name.front() == ':') {
    name.remove_prefix(1);
  }
  if (name.substr(0, SystemZoneInfoDir.size()) == SystemZoneInfoDir) {
    name.remove_prefix(SystemZoneInfoDir.size());
  }
  if (std::optional<ZoneRules> named = Named(name)) {
    return named;
  }
  return std::nullopt;
}

LocalMoment ZoneRules::ToLocal(std::int64_t utcSeconds) const {
  const date::sys_seconds moment{Seconds{utcSeconds}};
  if (zone_ == nullptr) {
    return {utcSeconds, 0, "UTC"};
  }
  const date::sys_info info = zone_->get_info(moment);
  const auto offset = static_cast<std::int32_t>(info.offset.count());
  std::string abbreviation = info.abbrev;
  if (abbreviation.empty()) {
    abbreviation = "UTC" + OffsetText(offset);
  }
  return {utcSeconds + offset, offset, std::move(abbreviation)};
}

std::int64_t ZoneRules::FromLocal(std::int64_t localSeconds) const {
  const date::local_seconds local{Seconds{localSeconds}};
  if (zone_ == nullptr) {
    return localSeconds;
  }
  const date::local_info info = zone_->get_info(local);
  // For a unique time `first` is the offset in force; for a repeated one, the first
  // occurrence's; for a skipped one, the offset before the switch.
  return localSeconds - info.first.offset.count();
}

std::size_t ZoneRules::WidestAbbreviation(std::int64_t fromUtc, std::int64_t toUtc) const {
  // From one switch of offset to the next; a zone switches at most a few times a year.
  constexpr int MostPeriods = 100'000;
  std::size_t widest = 0;
  std::int64_t at = fromUtc;
  for (int i = 0; i < MostPeriods && at <= toUtc; ++i) {
    const date::sys_seconds moment{Seconds{at}};
    if (zone_ == nullptr) {
      return 3;  // "UTC"
    }
    const date::sys_info info = zone_->get_info(moment);
    widest = std::max(widest, ToLocal(at).abbreviation.size());
    const std::int64_t next = info.end.time_since_epoch().count();
    if (next <= at) {
      break;
    }
    at = next;
  }
  return widest;
}

std::string ZoneRules::Name() const {
  if (zone_ != nullptr) {
    return zone_->name();
  }
  return "UTC";
}

}  // namespace jovilabe::cli
