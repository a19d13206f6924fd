#pragma once

#include <cmath>

#include "ephemeris/angles.hpp"

namespace jovilabe {

// The sine and the cosine of one argument. Written as the two standard calls next to each
// other, which an optimising compiler turns into one sincos call.
struct SinCos {
  long double sin;
  long double cos;
};

inline SinCos SinCosRad(long double radians) noexcept {
  return {std::sin(radians), std::cos(radians)};
}

// Sine and cosine of an angle in degrees, converted by division by DegPerRad.
inline SinCos SinCosDeg(long double degrees) noexcept {
  return SinCosRad(degrees / DegPerRad);
}

inline long double SinDeg(long double degrees) noexcept {
  return std::sin(degrees / DegPerRad);
}

inline long double CosDeg(long double degrees) noexcept {
  return std::cos(degrees / DegPerRad);
}

}  // namespace jovilabe
