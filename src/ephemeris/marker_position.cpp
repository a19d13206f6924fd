#include "ephemeris/marker_position.hpp"

namespace jovilabe {

namespace {

// Cuts toward zero. The ephemeris keeps every coordinate within a few dozen radii, so the
// bound only keeps a conversion of a runaway value defined; such a marker lies far off the
// panel either way.
int Trunc(long double x) noexcept {
  constexpr long double Limit = 1'000'000.0L;
  if (!(x > -Limit)) {
    return -1'000'000;
  }
  return x < Limit ? static_cast<int>(x) : 1'000'000;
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
