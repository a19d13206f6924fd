#pragma once

#include "events/series_types.hpp"
#include "events/vector3.hpp"

namespace jovilabe::events {

// Days from JD 2433282.5 (the series' time origin) to J2000.0.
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

// What the slow terms and the long-period corrections add to each element (a in AU, l in
// radians, the rest dimensionless), or their rates per day.
struct SlowElements {
  double a = 0;
  double l = 0;
  double k = 0;
  double h = 0;
  double q = 0;
  double p = 0;
};

// The slow part of a moon's elements at tt (days from J2000.0, TT) and its rate per day.
struct SlowPart {
  SlowElements value;
  SlowElements rate;
};
SlowPart ComputeSlowPart(const MoonSeries& series, double tt) noexcept;

// The long-period Chebyshev corrections' argument x in [-1, 1] at tt (days from J2000.0);
// beyond the theory's span the corrections are held at their value at its end, since the
// polynomial grows quickly outside it.
double ChebyshevArgument(double tt) noexcept;

// The elements of one moon's series at tt, days from J2000.0 in Terrestrial Time: every term
// and the long-period corrections.
EquinoctialElements ComputeElements(const MoonSeries& series, double tt) noexcept;
// The same with the slow part given (e.g. interpolated from a track's nodes).
EquinoctialElements ComputeElements(const MoonSeries& series, double tt,
                                    const SlowElements& slow) noexcept;
// The same without the processor's wider vector registers, which ComputeElements takes where
// it has them and which give the same bits; for the check that they do.
EquinoctialElements ComputeElementsPortable(const MoonSeries& series, double tt,
                                            const SlowElements& slow) noexcept;

// Solves Kepler's equation in the eccentric longitude F: lambda = F - k sin F + h cos F, to
// full double precision (|k|, |h| well below 1).
double SolveEccentricLongitude(double lambda, double k, double h) noexcept;

// The Keplerian position (AU) and velocity (AU/day) of the elements in the frame they refer
// to; mu = G (M + m) in AU^3/day^2.
StateVector ElementsToState(const EquinoctialElements& elements, double mu) noexcept;

// Jupiter-centred position and velocity of moon 0 Io ... 3 Callisto at tt (days from J2000.0,
// TT), on the Earth's mean equator and equinox of J2000, from the complete series.
StateVector MoonState(int moon, double tt) noexcept;
// The same with the slow part of the elements given.
StateVector MoonState(int moon, double tt, const SlowElements& slow) noexcept;

}  // namespace jovilabe::events
