#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jovilabe {

// Dynamical time minus universal time: 66 seconds, in days (exactly 11/14400).
inline constexpr long double DeltaT = 66.0L / 86400.0L;

// Time values of one refresh pass, all in days.
struct TimeScales {
  long double JD0 = 0;              // Julian day at 0h of the local calendar date; ends in .5
  long double UtFraction = 0;       // universal time of day from hour and minute, from that 0h
  long double d = 0;                // dynamical-time Julian day of the moment minus 2451545.0
  long double ShownJulianDate = 0;  // universal-time Julian date of the moment, with seconds
};

// Julian day at 0h of a date in the proleptic Gregorian calendar (any integers give a finite
// result; month 0 or day 0 count back from the next month or day).
long double DateToJD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;

// The time scales of a local calendar moment; bias in minutes, universal = local + bias.
TimeScales ComputeTimeScales(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                             std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                             std::int32_t bias) noexcept;

// "Julian Date : %.7f" with the given decimal separator.
std::string JulianDateText(long double shownJulianDate, std::string_view decimalPoint = ".");

}  // namespace jovilabe
