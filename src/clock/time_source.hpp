#pragma once

#include <cstdint>

#include "clock/date_time.hpp"

namespace jovilabe {

// A local date and time with the bias in force at it (universal = local + bias minutes).
struct LocalMoment {
  TDateTime local = 0.0;
  std::int32_t bias = 0;
};

// Where the clock reads the present, the passing of real time and the time zone's rules.
// The program uses the system's; tests inject their own.
class TimeSource {
 public:
  virtual ~TimeSource() = default;

  // Reads the computer's time zone; the clock calls it once, when it starts.
  virtual void ReadTimeZone() = 0;
  // The present local date and time, with milliseconds, and the bias in force now.
  virtual LocalMoment Now() = 0;
  // A steady count of nanoseconds that also runs while the computer sleeps.
  virtual std::int64_t SteadyNanoseconds() = 0;
  // Minutes with universal time = local time + bias, for a local date and time.
  virtual std::int32_t BiasForLocal(const DateTimeFields& local) = 0;
  // The same for a universal moment (days since 1899-12-30 00:00 UTC), where it is never
  // ambiguous.
  virtual std::int32_t BiasForUniversal(TDateTime universal) = 0;
};

}  // namespace jovilabe
