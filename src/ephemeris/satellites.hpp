#pragma once

#include <array>

#include "ephemeris/jupiter_geometry.hpp"

namespace jovilabe {

// Multiplies every Y coordinate (satellites and shadow offsets); dimensionless.
inline constexpr long double FlatteningFactor = 1.071374L;

// Apparent places of the four Galilean satellites and their shadows relative to the centre of
// Jupiter's disk. Every array is indexed by satellite: 0 Io (1), 1 Europa (2), 2 Ganymede (3),
// 3 Callisto (4). Coordinates are in Jupiter equatorial radii; Y values carry FlatteningFactor.
struct SatelliteSet {
  std::array<long double, 4> u;   // corrected orbital angle, radians, not reduced: 0 is in
                                  // front of Jupiter's centre, pi behind it
  std::array<long double, 4> r;   // distance from Jupiter's centre, equatorial radii
  std::array<long double, 4> X;   // apparent coordinate along the equator, positive to the right
  std::array<long double, 4> Y;   // apparent coordinate across the equator, positive upwards
  std::array<long double, 4> EX;  // shadow offset, x component
  std::array<long double, 4> EY;  // shadow offset, y component
  std::array<long double, 4> SX;  // shadow, x coordinate: X + EX
  std::array<long double, 4> SY;  // shadow, y coordinate: Y + EY
};

// The mean arguments of the satellite theory, in degrees, indexed like SatelliteSet.
struct SatelliteArguments {
  long double t;                      // light-time-corrected day number, days
  std::array<long double, 4> uPrime;  // uncorrected orbital angles, [0, 360)
  long double G;                      // argument of Ganymede's periodic term, [0, 360)
  long double H;                      // argument of Callisto's periodic term, [0, 360)
};

// d: days from J2000.0 on the dynamical time scale; geometry: computed from the same d (reads
// Delta, psi and B).
SatelliteArguments ComputeSatelliteArguments(long double d,
                                             const JupiterGeometry& geometry) noexcept;

// d: days from J2000.0 on the dynamical time scale; geometry: computed from the same d (reads
// Delta, psi, B, sinDE and sinDEminusDS).
SatelliteSet ComputeSatellites(long double d, const JupiterGeometry& geometry) noexcept;

}  // namespace jovilabe
