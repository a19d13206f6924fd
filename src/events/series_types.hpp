#pragma once

#include <span>

namespace jovilabe::events {

// One periodic term of an element's series: amplitude * cos or sin(phase + t * frequency).
struct SeriesTerm {
  double amplitude;  // AU for a, radians for l, dimensionless for z and zeta
  double phase;      // radians
  double frequency;  // radians per day
};

// A moon's series of the six equinoctial elements relative to Jupiter, t in days of TT since
// 1950-01-01 00:00 TT.
struct MoonSeries {
  double mu;                         // G * (M_Jupiter + m_moon), AU^3 / day^2
  double l0;                         // mean longitude at t = 0, radians
  double l1;                         // mean motion of the longitude, radians per day
  std::span<const SeriesTerm> a;     // semi-major axis: sum of A cos
  std::span<const SeriesTerm> l;     // mean longitude: l0 + l1 t + sum of A sin
  std::span<const SeriesTerm> z;     // k + i h: sum of A exp(i arg)
  std::span<const SeriesTerm> zeta;  // q + i p: sum of A exp(i arg)
};

}  // namespace jovilabe::events
