#pragma once

#include <cstdint>

#include "clock/date_time.hpp"

namespace jovilabe {

// Where the clock reads the present, the passing of real time and the time zone's rules.
// The program uses the system's; tests inject their own.
class TimeSource {
 public:
  virtual ~TimeSource() = default;

  // Reads the computer's time zone; the clock calls it once, when it starts.
  virtual void ReadTimeZone() = 0;
  // The present local date and time, with milliseconds.
  virtual TDateTime NowLocal() = 0;
  // A steady count of nanoseconds that also runs while the computer sleeps.
  virtual std::int64_t SteadyNanoseconds() = 0;
  // Minutes with universal time = local time + bias, for a local date and time.
  virtual std::int32_t BiasForLocal(const DateTimeFields& local) = 0;
};

}  // namespace jovilabe
