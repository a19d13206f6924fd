#pragma once

#include <array>
#include <span>

namespace jovilabe::events {

// One periodic term of an element's series: amplitude * cos or sin(phase + t * frequency).
struct SeriesTerm {
  double amplitude;  // AU for a, radians for l, dimensionless for z and zeta
  double phase;      // radians
  double frequency;  // radians per day
};

// An element's terms, split by frequency: the slow ones (periods over a month) change so
// little in a few days that the forecast evaluates them at the nodes of its track only.
struct TermList {
  std::span<const SeriesTerm> fast;
  std::span<const SeriesTerm> slow;
};

// Nine Chebyshev coefficients for each of the long-period corrections to L, k, h, q and p
// (radians or dimensionless), the first to be halved.
using ChebyshevCorrections = std::array<std::array<double, 9>, 5>;

// A moon's series of the six equinoctial elements relative to Jupiter, t in days of TDB
// (TT serves) since JD 2433282.5.
struct MoonSeries {
  double mu;                       // G * (M_Jupiter + m_moon), AU^3 / day^2
  double l0;                       // mean longitude at t = 0, radians
  double l1;                       // mean motion of the longitude, radians per day
  TermList a;                      // semi-major axis: sum of A cos
  TermList l;                      // mean longitude: l0 + l1 t + sum of A sin
  TermList z;                      // k + i h: sum of A exp(i arg)
  TermList zeta;                   // q + i p: sum of A exp(i arg)
  ChebyshevCorrections chebyshev;  // added to L, k, h, q, p
};

}  // namespace jovilabe::events
