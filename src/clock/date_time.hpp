#pragma once

#include <cstdint>
#include <optional>

namespace jovilabe {

// A moment as days since 1899-12-30 00:00 local civil time, the fraction being the time of day.
// The scale is linear on both sides of its origin: -1.25 is 1899-12-28 18:00.
using TDateTime = double;

// Days from 1899-12-30, day 0 of a TDateTime, to 1970-01-01, the Unix and std::chrono epoch.
inline constexpr std::int64_t UnixEpochDays = 25'569;

// The calendar breakdown of a TDateTime in the proleptic Gregorian calendar.
struct DateTimeFields {
  std::uint16_t Year = 0;    // 1 to 9999
  std::uint16_t Month = 0;   // 1 to 12
  std::uint16_t Day = 0;     // 1 to the month's length
  std::uint16_t Hour = 0;    // 0 to 23
  std::uint16_t Minute = 0;  // 0 to 59
  std::uint16_t Second = 0;  // 0 to 59
  std::uint16_t MSec = 0;    // 0 to 999

  friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};

// The moments the breakdown covers: 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.0 + 86399999.0 / 86400000.0;

// Builds the moment of a calendar date and time of day. Fails unless the year is 1 to 9999,
// the month 1 to 12, the day within the month, the hour 0 to 23, the minute and second 0 to 59
// and the millisecond 0 to 999.
std::optional<TDateTime> EncodeDateTime(int year, int month, int day, int hour, int minute,
                                        int second, int msec) noexcept;

// Breaks a moment down into calendar fields, the time of day rounded to the nearest
// millisecond (with the carry into the next second, day, month or year). A moment outside
// MinDateTime..MaxDateTime breaks down as the nearer of the two; NaN as MinDateTime.
DateTimeFields DecodeDateTime(TDateTime moment) noexcept;

// The moment, held inside MinDateTime..MaxDateTime, in whole milliseconds since 1899-12-30
// 00:00, rounded to the nearest as DecodeDateTime rounds it.
std::int64_t MillisecondsOf(TDateTime moment) noexcept;

// Holds a moment inside MinDateTime..MaxDateTime (NaN becomes MinDateTime).
TDateTime ClampDateTime(TDateTime moment) noexcept;

}  // namespace jovilabe
