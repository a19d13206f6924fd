#include "ephemeris/marker_position.hpp"

#include <cmath>

#include "ephemeris/nearest_whole.hpp"

namespace jovilabe {

namespace {

// Cuts toward zero. The ephemeris keeps every coordinate within a few dozen radii, so the
// bound only keeps a conversion of a runaway value defined; such a marker lies far off the
// panel either way. The whole number is found by rounding to nearest and stepping back
// towards zero, and converted in the current rounding mode: a plain conversion to int switches
// the x87 rounding mode, which after the pass's sines and cosines stalls the unit.
int Trunc(long double x) noexcept {
  constexpr long double Limit = 1'000'000.0L;
  if (!(x > -Limit)) {
    return -1'000'000;
  }
  if (!(x < Limit)) {
    return 1'000'000;
  }
  long double whole = NearestWhole(x);
  if (x >= 0.0L && whole > x) {
    whole -= 1.0L;
  } else if (x < 0.0L && whole < x) {
    whole += 1.0L;
  }
  return static_cast<int>(std::lrint(whole));
}

}  // namespace

PanelPixel MarkerPixel(long double X, long double Y) noexcept {
  const long double x =
      ((static_cast<long double>(PixelsPerRadius) * X) * static_cast<long double>(XDir)) +
      static_cast<long double>(CenterX);
  const long double y =
      static_cast<long double>(CenterY) -
      ((static_cast<long double>(PixelsPerRadius) * Y) * static_cast<long double>(YDir));
  return {Trunc(x), Trunc(y)};
}

}  // namespace jovilabe
