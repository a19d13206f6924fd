#pragma once

#include "clock/time_source.hpp"

namespace jovilabe {

// The computer's clocks and time zone: the system clock, CLOCK_BOOTTIME and the C library's
// zone rules (TZ or /etc/localtime).
class SystemTimeSource final : public TimeSource {
 public:
  void ReadTimeZone() override;
  LocalMoment Now() override;
  std::int64_t SteadyNanoseconds() override;
  std::int32_t BiasForLocal(const DateTimeFields& local) override;
  std::int32_t BiasForUniversal(TDateTime universal) override;
};

}  // namespace jovilabe
