#pragma once

#include <cstdint>

namespace jovilabe {

// Degrees per radian (180/pi), the extended value nearest to it.
inline constexpr long double DegPerRad = 57.295779513082320876798154814105170332L;

// The greatest integer not above x, as a signed 32-bit integer. Arguments beyond the 32-bit
// range saturate to INT32_MIN / INT32_MAX (infinities included); NaN gives 0. Floor, Ceil,
// NormalizeDeg and RoundTo1 rely on the default round-to-nearest mode, which nothing changes.
std::int32_t Floor(long double x) noexcept;

// The least integer not below x, as a signed 32-bit integer; saturates like Floor, NaN gives 0.
std::int32_t Ceil(long double x) noexcept;

// Reduces an angle in degrees to [0, 360). While x / 360 stays within the 32-bit range the
// result is (a - Floor(a)) * 360 with a = x / 360 for x > 0, and x + Ceil(|x / 360|) * 360 for
// x <= 0 (zero takes the second branch). Beyond that range (|x| above about 7.7e11 degrees) Floor
// and Ceil would saturate, so the reduction falls back to fmod, which is exact. A negative x so
// close to a whole turn that the result would round to 360 (or, subnormal, stay below 0) gives 0.
// NaN and infinities give NaN.
long double NormalizeDeg(long double x) noexcept;

// Rounds half up (towards +infinity, also for negative x) to one decimal: Floor((x + 0.05) * 10)
// / 10. Beyond |x| of about 2.1e8 the Floor saturates.
long double RoundTo1(long double x) noexcept;

}  // namespace jovilabe
