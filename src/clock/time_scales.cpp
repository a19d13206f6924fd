#include "clock/time_scales.hpp"

#include <cmath>

#include "clock/floor_div.hpp"
#include "clock/number_text.hpp"

namespace jovilabe {

long double DateToJD(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  std::int64_t y = year;
  std::int64_t m = month;
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  // Floor(y / 100), Floor(A / 4) and Floor(365.25 × y) are exact in integers (365.25 × y is
  // 1461 × y / 4); integer division also spares the x87 rounding-mode switch of a real floor.
  // The sums are carried in 64 bits, so no year or month a caller passes can overflow them;
  // for every year 1 to 65535 the results are those of the 32-bit floors.
  const std::int64_t a = FloorDiv(y, 100);
  const std::int64_t b = 2 - a + FloorDiv(a, 4);
  const std::int64_t c = FloorDiv(1461 * y, 4);
  const auto e = static_cast<std::int64_t>(std::floor(30.6001L * static_cast<long double>(m + 1)));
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
