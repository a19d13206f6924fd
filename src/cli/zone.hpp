#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock/date_time.hpp"

namespace jovilabe::cli {

// Where the tz database keeps its zone files.
inline constexpr std::string_view SystemZoneInfoDir = "/usr/share/zoneinfo";

// The rules that local times are read and written in: universal time itself, or the C
// library's zone rules for TZ (or the system's zone), through the same functions the window
// uses.
class ZoneRules {
 public:
  static ZoneRules Utc() noexcept { return ZoneRules(true); }
  // Call tzset() after any change of TZ before using these rules.
  static ZoneRules Process() noexcept { return ZoneRules(false); }

  // Minutes with universal = local + bias at a universal moment (seconds since 1970).
  [[nodiscard]] std::int32_t BiasAt(std::int64_t utcSeconds) const noexcept;
  // The bias for a local date and time, by LocalBias's rule at a switch of offset.
  [[nodiscard]] std::int32_t BiasForLocal(const DateTimeFields& local) const noexcept;
  // The zone's abbreviation at a universal moment ("EST", "CEST", "+09", "UTC"), or the
  // offset as "UTC-05:00" where the rules give none.
  [[nodiscard]] std::string AbbreviationAt(std::int64_t utcSeconds) const;

 private:
  explicit ZoneRules(bool utc) noexcept : utc_(utc) {}
  bool utc_;
};

// The zone file of a zone named in the tz database ("America/New_York", "UTC"), under
// zoneInfoDir. Nothing unless the name is one or more '/'-separated parts of letters, digits,
// '_', '-' and '+', none of them "." or "..", not under "right/" (whose clocks count leap
// seconds), and names a file there that starts as a TZif file does.
std::optional<std::string> ZoneFile(std::string_view name,
                                    std::string_view zoneInfoDir = SystemZoneInfoDir);

// Puts the process in the zone of a zone file (TZ=":<file>", then tzset()) for its lifetime and
// restores the TZ it found after.
class ScopedZone {
 public:
  explicit ScopedZone(const std::string& zoneFile);
  ~ScopedZone();
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace jovilabe::cli
