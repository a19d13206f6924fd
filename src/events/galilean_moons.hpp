#pragma once

#include "events/series_types.hpp"
#include "events/vector3.hpp"

namespace jovilabe::events {

// Days from 1950-01-01 00:00 TT (the series' time origin) to J2000.0.
inline constexpr double SeriesEpochToJ2000 = 18262.5;

// The six equinoctial elements of a moon's orbit about Jupiter.
struct EquinoctialElements {
  double a;       // semi-major axis, AU
  double lambda;  // mean longitude, radians, in [0, 2 pi)
  double k;       // e cos(varpi)
  double h;       // e sin(varpi)
  double q;       // sin(I/2) cos(Omega)
  double p;       // sin(I/2) sin(Omega)
};

// The elements of one moon's series at tt, days from J2000.0 in Terrestrial Time.
EquinoctialElements ComputeElements(const MoonSeries& series, double tt) noexcept;

// Solves Kepler's equation in the eccentric longitude F: lambda = F - k sin F + h cos F, to
// full double precision (|k|, |h| well below 1).
double SolveEccentricLongitude(double lambda, double k, double h) noexcept;

// The Keplerian position (AU) and velocity (AU/day) of the elements in the frame they refer
// to; mu = G (M + m) in AU^3/day^2.
StateVector ElementsToState(const EquinoctialElements& elements, double mu) noexcept;

// Jupiter-centred position and velocity of moon 0 Io ... 3 Callisto at tt (days from J2000.0,
// TT), on the Earth's mean equator and equinox of J2000.
StateVector MoonState(int moon, double tt) noexcept;

}  // namespace jovilabe::events
