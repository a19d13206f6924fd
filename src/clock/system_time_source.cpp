#include "clock/system_time_source.hpp"

#include <chrono>
#include <ctime>

#include "clock/time_zone.hpp"

namespace jovilabe {

void SystemTimeSource::ReadTimeZone() {
  tzset();
}

TDateTime SystemTimeSource::NowLocal() {
  using namespace std::chrono;
  const std::int64_t utcMs =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::int64_t utcSeconds = utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000);
  const std::int64_t localMs = utcMs - std::int64_t{BiasAtUtcSeconds(utcSeconds)} * 60'000;
  // 25569 days lie between 1899-12-30 and 1970-01-01.
  return static_cast<double>(static_cast<long double>(localMs) / 86'400'000.0L + 25'569.0L);
}

std::int64_t SystemTimeSource::SteadyNanoseconds() {
  timespec now{};
#ifdef CLOCK_BOOTTIME
  // Unlike CLOCK_MONOTONIC, the boot-time clock keeps counting while the computer is suspended.
  if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  }
#endif
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int32_t SystemTimeSource::BiasForLocal(const DateTimeFields& local) {
  return LocalBias(local);
}

}  // namespace jovilabe
