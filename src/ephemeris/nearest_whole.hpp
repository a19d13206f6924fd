#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace jovilabe {

// The nearest whole number to x, ties to even, for |x| <= 2^62, in the default rounding mode.
//
// With the 64-bit significand of x87 extended precision, x + 1.5 * 2^63 lies in [2^63, 2^64),
// where the spacing of values is exactly 1, so the addition rounds x and the subtraction is
// exact. floorl and the conversion to an integer switch the x87 rounding mode instead, and that
// switch stalls the unit for 50 to 150 ns when it follows a sine or a cosine, several times the
// cost of the rest of an angle's reduction. Any other format (double, a 128-bit long double) has
// another spacing there, so it rounds with std::nearbyint.
template <std::floating_point T>
T NearestWhole(T x) noexcept {
  if constexpr (std::numeric_limits<T>::radix == 2 && std::numeric_limits<T>::digits == 64) {
    constexpr T Shift = static_cast<T>(0x1.8p63L);
    return (x + Shift) - Shift;
  } else {
    return std::nearbyint(x);
  }
}

}  // namespace jovilabe
