#pragma once

#include <numbers>

namespace jovilabe::events {

// sin and cos of a fast term's argument x, within 2e-11 of the true values: the argument is
// reduced by whole turns (2 pi in two parts, the first exact in 30 bits, so that the reduction
// is exact for |x| below 5e7 rad, beyond the 8e6 the series meets) and the half-angle's Taylor
// series taken to the 16th power, then doubled. No periodic term exceeds 1e-3 (of a radian,
// or of the orbit's radius), so the error stays below 2e-14, a thousandth of a metre, while
// the series costs a fraction of the library's sine and cosine, most of its time otherwise.
struct SineCosine {
  double sin;
  double cos;
};
inline SineCosine TermSinCos(double x) noexcept {
  constexpr double Round = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole
  const double turns = x * (0.5 / std::numbers::pi);
  const double whole = (turns + Round) - Round;
  constexpr double TwoPiHigh = 6.283185303211212;                           // 0x1.921fb54p+2
  constexpr double TwoPiLow = 3.968374318722162e-09;                        // 2 pi - TwoPiHigh
  const double u = 0.5 * ((x - (whole * TwoPiHigh)) - (whole * TwoPiLow));  // in [-pi/2, pi/2]
  const double u2 = u * u;
  const double su =
      u * (1.0 +
           u2 * (-1.0 / 6.0 +
                 u2 * (1.0 / 120.0 +
                       u2 * (-1.0 / 5040.0 + u2 * (1.0 / 362880.0 +
                                                   u2 * (-1.0 / 39916800.0 +
                                                         u2 * (1.0 / 6227020800.0 +
                                                               u2 * (-1.0 / 1307674368000.0))))))));
  const double cu =
      1.0 + u2 * (-0.5 + u2 * (1.0 / 24.0 +
                               u2 * (-1.0 / 720.0 +
                                     u2 * (1.0 / 40320.0 +
                                           u2 * (-1.0 / 3628800.0 +
                                                 u2 * (1.0 / 479001600.0 +
                                                       u2 * (-1.0 / 87178291200.0 +
                                                             u2 * (1.0 / 20922789888000.0))))))));
  return {2.0 * su * cu, (cu * cu) - (su * su)};
}

}  // namespace jovilabe::events
