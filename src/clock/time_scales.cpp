#include "clock/time_scales.hpp"

#include <cmath>

#include "clock/number_text.hpp"

namespace jovilabe {

namespace {

// Largest integer not above x. The sums of DateToJD are carried in 64 bits, so no year or
// month a caller passes can overflow them; for every year 1 to 65535 this is the 32-bit floor.
std::int64_t FloorToInt(long double x) noexcept {
  return static_cast<std::int64_t>(std::floor(x));
}

}  // namespace

long double DateToJD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  std::int64_t y = year;
  std::int64_t m = month;
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  const std::int64_t a = FloorToInt(static_cast<long double>(y) / 100.0L);
  const std::int64_t b = 2 - a + FloorToInt(static_cast<long double>(a) / 4.0L);
  const std::int64_t c = FloorToInt(365.25L * static_cast<long double>(y));
  const std::int64_t e = FloorToInt(30.6001L * static_cast<long double>(m + 1));
  return (static_cast<long double>(c + e + day) + 1720994.5L) + static_cast<long double>(b);
}

TimeScales ComputeTimeScales(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                             std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                             std::int32_t bias) noexcept {
  // Minute + bias is a 32-bit sum; formed in 64 bits and wrapped, it cannot overflow.
  const auto minutePlusBias = static_cast<std::int32_t>(std::int64_t{minute} + bias);
  const auto hours = static_cast<long double>(hour);
  const auto minutes = static_cast<long double>(minutePlusBias);

  TimeScales scales;
  scales.JD0 = DateToJD(year, month, day);
  scales.UtFraction = hours / 24.0L + minutes / 1440.0L;
  scales.d = ((scales.JD0 + DeltaT) - 2451545.0L) + scales.UtFraction;
  scales.ShownJulianDate =
      scales.JD0 + (hours + minutes / 60.0L + static_cast<long double>(second) / 3600.0L) / 24.0L;
  return scales;
}

std::string JulianDateText(long double shownJulianDate, std::string_view decimalPoint) {
  return "Julian Date : " + FixedText(shownJulianDate, 7, decimalPoint);
}

}  // namespace jovilabe
