#include "cli/civil_time.hpp"

#include <array>
#include <chrono>
#include <cstdio>

#include <cstdlib>

#include "clock/floor_div.hpp"
#include "clock/time_zone.hpp"

namespace jovilabe::cli {

namespace {

// Reads exactly `digits` decimal digits at `at`, advancing past them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t digits) noexcept {
  if (text.size() < at + digits) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  at += digits;
  return value;
}

bool ReadChar(std::string_view text, std::size_t& at, std::string_view accepted) noexcept {
  if (at >= text.size() || accepted.find(text[at]) == std::string_view::npos) {
    return false;
  }
  ++at;
  return true;
}

}  // namespace

CivilTime CivilFromSeconds(std::int64_t seconds) noexcept {
  using namespace std::chrono;
  const sys_seconds moment{std::chrono::seconds{seconds}};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{moment - day};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}

DateTimeFields FieldsFromSeconds(std::int64_t seconds) noexcept {
  const CivilTime t = CivilFromSeconds(seconds);
  DateTimeFields fields;
  fields.Year = static_cast<std::uint16_t>(t.year);
  fields.Month = static_cast<std::uint16_t>(t.month);
  fields.Day = static_cast<std::uint16_t>(t.day);
  fields.Hour = static_cast<std::uint16_t>(t.hour);
  fields.Minute = static_cast<std::uint16_t>(t.minute);
  fields.Second = static_cast<std::uint16_t>(t.second);
  return fields;
}

std::int64_t SecondsFromFields(const DateTimeFields& f) noexcept {
  return CivilSeconds(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second);
}

std::int64_t RoundToMinute(std::int64_t seconds) noexcept {
  return FloorDiv(seconds + 30, 60) * 60;
}

std::optional<DateTimeFields> ParseLocalMoment(std::string_view text) noexcept {
  std::size_t at = 0;
  const auto year = ReadDigits(text, at, 4);
  const bool dash1 = ReadChar(text, at, "-");
  const auto month = ReadDigits(text, at, 2);
  const bool dash2 = ReadChar(text, at, "-");
  const auto day = ReadDigits(text, at, 2);
  if (!year || !dash1 || !month || !dash2 || !day) {
    return std::nullopt;
  }
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (at < text.size()) {
    if (!ReadChar(text, at, " T")) {
      return std::nullopt;
    }
    const auto h = ReadDigits(text, at, 2);
    const bool colon = ReadChar(text, at, ":");
    const auto m = ReadDigits(text, at, 2);
    if (!h || !colon || !m) {
      return std::nullopt;
    }
    hour = *h;
    minute = *m;
    if (at < text.size()) {
      const bool colon2 = ReadChar(text, at, ":");
      const auto s = ReadDigits(text, at, 2);
      if (!colon2 || !s) {
        return std::nullopt;
      }
      second = *s;
    }
  }
  if (at != text.size() || !EncodeDateTime(*year, *month, *day, hour, minute, second, 0)) {
    return std::nullopt;
  }
  DateTimeFields fields;
  fields.Year = static_cast<std::uint16_t>(*year);
  fields.Month = static_cast<std::uint16_t>(*month);
  fields.Day = static_cast<std::uint16_t>(*day);
  fields.Hour = static_cast<std::uint16_t>(hour);
  fields.Minute = static_cast<std::uint16_t>(minute);
  fields.Second = static_cast<std::uint16_t>(second);
  return fields;
}

std::string OffsetText(std::int32_t offsetSeconds) {
  const std::int64_t magnitude = std::abs(std::int64_t{offsetSeconds});
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%c%02lld:%02lld", offsetSeconds < 0 ? '-' : '+',
                static_cast<long long>(magnitude / 3600),
                static_cast<long long>(magnitude / 60 % 60));
  std::string text = buffer.data();
  if (magnitude % 60 != 0) {
    std::snprintf(buffer.data(), buffer.size(), ":%02lld", static_cast<long long>(magnitude % 60));
    text += buffer.data();
  }
  return text;
}

namespace {

std::string IsoText(const CivilTime& t) {
  std::array<char, 80> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month,
                t.day, t.hour, t.minute, t.second);
  return buffer.data();
}

}  // namespace

std::string IsoUtcText(std::int64_t utcSeconds) {
  return IsoText(CivilFromSeconds(utcSeconds)) + "Z";
}

std::string IsoLocalText(std::int64_t localSeconds, std::int32_t offsetSeconds) {
  return IsoText(CivilFromSeconds(localSeconds)) + OffsetText(offsetSeconds);
}

std::string DateText(const CivilTime& time) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d", time.year, time.month, time.day);
  return buffer.data();
}

std::string MinuteText(const CivilTime& time) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%02d:%02d", time.hour, time.minute);
  return buffer.data();
}

}  // namespace jovilabe::cli
