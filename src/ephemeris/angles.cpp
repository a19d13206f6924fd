#include "ephemeris/angles.hpp"

#include <cmath>
#include <limits>

#include "ephemeris/nearest_whole.hpp"

namespace jovilabe {

namespace {

constexpr long double Int32Min = static_cast<long double>(std::numeric_limits<std::int32_t>::min());
constexpr long double Int32Max = static_cast<long double>(std::numeric_limits<std::int32_t>::max());

long double FloorWhole(long double x) noexcept {
  const long double nearest = NearestWhole(x);
  return nearest > x ? nearest - 1.0L : nearest;
}

long double CeilWhole(long double x) noexcept {
  const long double nearest = NearestWhole(x);
  return nearest < x ? nearest + 1.0L : nearest;
}

// Converts a whole number to 32 bits, saturating outside the range and mapping NaN to 0, so
// that the conversion never has undefined behaviour. The range test is false for NaN.
std::int32_t SaturateToInt32(long double whole) noexcept {
  if (whole >= Int32Min && whole <= Int32Max) {
    // Exact for a whole number, and in the current rounding mode without switching it.
    return static_cast<std::int32_t>(std::lrint(whole));
  }
  if (whole > 0.0L) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (whole < 0.0L) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return 0;
}

// Floor and Ceil are exact on whole numbers within this range and saturate outside it.
constexpr long double WholeRange = 0x1p62L;

}  // namespace

std::int32_t Floor(long double x) noexcept {
  return SaturateToInt32(std::fabs(x) <= WholeRange ? FloorWhole(x) : x);
}

std::int32_t Ceil(long double x) noexcept {
  return SaturateToInt32(std::fabs(x) <= WholeRange ? CeilWhole(x) : x);
}

long double NormalizeDeg(long double x) noexcept {
  // Within the 32-bit range FloorWhole and CeilWhole equal Floor and Ceil, without the round
  // trip through an integer.
  long double result;
  if (x > 0.0L) {
    const long double a = x / 360.0L;
    if (a < -Int32Min) {
      result = (a - FloorWhole(a)) * 360.0L;
    } else {
      // Floor would saturate: reduce exactly with fmod instead.
      result = std::fmod(x, 360.0L);
    }
  } else {
    const long double turns = std::fabs(x / 360.0L);
    if (turns <= Int32Max) {
      result = x + CeilWhole(turns) * 360.0L;
    } else {
      // Ceil would saturate (or x is NaN): reduce exactly with fmod instead; the remainder
      // is <= 0.
      result = std::fmod(x, 360.0L) + 360.0L;
    }
  }
  // A negative x within an ulp of a whole turn rounds to 360, and a subnormal one whose turn
  // count underflows stays negative; both are a whole turn, that is 0.
  if (result >= 360.0L || result < 0.0L) {
    result = 0.0L;
  }
  return result;
}

long double RoundTo1(long double x) noexcept {
  const long double tenths = (x + 0.05L) * 10.0L;
  const long double floor = tenths >= Int32Min && tenths < -Int32Min
                                ? FloorWhole(tenths)
                                : static_cast<long double>(Floor(tenths));
  return floor / 10.0L;
}

}  // namespace jovilabe
