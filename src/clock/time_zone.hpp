#pragma once

#include <cstdint>

#include "clock/date_time.hpp"

namespace jovilabe {

// The bias, in whole minutes with universal time = local time + bias, that the computer's time
// zone rules (TZ, or the system's zone) give for a local date and time: the standard or the
// daylight-saving offset, whichever is in force then.
//
// At a switch of offset some local times occur twice and some not at all:
// - a time that occurs twice (the hour repeated when clocks go back) is taken at its first
//   occurrence, under the offset in force before the switch;
// - a time that does not occur (the hour skipped when clocks go forward) is also read under the
//   offset in force before the switch, so 02:30 on a spring-forward night in New York is
//   07:30 UTC, the moment a clock that was not yet put forward would show 02:30.
// Call tzset() (or let the clock's time source do it) before the first use after TZ changes.
std::int32_t LocalBias(const DateTimeFields& local) noexcept;

// The same rules' bias for a universal moment given in seconds since 1970-01-01 00:00 UTC.
std::int32_t BiasAtUtcSeconds(std::int64_t utcSeconds) noexcept;

// The same for a universal moment in days since 1899-12-30 00:00 UTC, read at its nearest
// millisecond as the clock shows it: a moment that lies on a switch, give or take the rounding
// of its days, takes the offset that starts there.
std::int32_t UniversalBias(TDateTime universal) noexcept;

// Seconds since 1970-01-01 00:00 of a calendar date and time read as if it were UTC.
std::int64_t CivilSeconds(int year, unsigned month, unsigned day, int hour, int minute,
                          int second) noexcept;

}  // namespace jovilabe
