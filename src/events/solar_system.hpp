#pragma once

#include <array>
#include <vector>

#include "events/galilean_moons.hpp"
#include "events/moon_theory.hpp"
#include "events/vector3.hpp"

namespace jovilabe::events {

// A heliocentric place on the VSOP87 dynamical ecliptic and equinox of J2000 (the frame of
// VSOP87B): longitude and latitude in degrees, distance in AU.
struct EclipticPlace {
  double longitudeDeg;
  double latitudeDeg;
  double distanceAu;
};

// Jupiter's heliocentric place from the complete VSOP87 (Bretagnon & Francou 1988), as
// libnova evaluates it, at tt (days from J2000.0, TDB taken for TT).
EclipticPlace JupiterVsop87(double tt) noexcept;

// Jupiter's heliocentric position (AU) on the ICRF axes (mean equator and equinox of J2000
// to within milliarcseconds) at tt, days from J2000.0.
Vec3 JupiterHeliocentric(double tt) noexcept;

// Barycentric states (AU, AU/day; mean equator and equinox of J2000) of the bodies the
// moons' events depend on, at tt (days from J2000.0; TDB is taken for TT, which it follows
// within 2 ms). The Earth and the Sun from ERFA's eraEpv00, Jupiter from VSOP87
// (heliocentric, JupiterHeliocentric) plus the Sun.
struct SlowBodies {
  StateVector earth;
  StateVector sun;
  StateVector jupiter;
};
SlowBodies ComputeSlowBodies(double tt) noexcept;

// The same states over a span of days, from the theories every NodeDays days and cubic
// Hermite interpolation between (from the positions and velocities at the two nearest
// nodes). The Earth's monthly swing about the Earth-Moon barycentre bends its path the most:
// it comes out within 25 km, the Sun within metres and Jupiter, whose long series is taken
// every other node only, within 0.3 km. Seen from Jupiter 25 km is 4e-8 rad, which moves the
// moons against the planet by well under a kilometre, and the track costs a small fraction
// of the calls it saves. The track also keeps, at each node, the slow
// part of each moon's elements, so that a moon's place costs its fast terms only.
class SlowBodyTrack {
 public:
  static constexpr double NodeDays = 4.0;

  // Covers first..last (days from J2000.0, TT); times outside are extrapolated from the end
  // intervals. The moons are those of `theory`.
  SlowBodyTrack(double first, double last, MoonTheory theory = DefaultMoonTheory);

  [[nodiscard]] MoonTheory Theory() const noexcept { return theory_; }

  [[nodiscard]] StateVector Earth(double tt) const noexcept { return At(tt, &SlowBodies::earth); }
  [[nodiscard]] StateVector Sun(double tt) const noexcept { return At(tt, &SlowBodies::sun); }
  [[nodiscard]] StateVector Jupiter(double tt) const noexcept {
    return At(tt, &SlowBodies::jupiter);
  }
  // The positions alone, for less.
  [[nodiscard]] Vec3 EarthPosition(double tt) const noexcept {
    return PositionAt(tt, &SlowBodies::earth);
  }
  [[nodiscard]] Vec3 SunPosition(double tt) const noexcept {
    return PositionAt(tt, &SlowBodies::sun);
  }
  [[nodiscard]] Vec3 JupiterPosition(double tt) const noexcept {
    return PositionAt(tt, &SlowBodies::jupiter);
  }

  // Jupiter's pole, JupiterPole(day), on a whole day (days from J2000.0): from a table over
  // the track's days, since the events' geometry takes it at every sample and its periodic
  // terms would cost as much as a moon's series; computed for days beyond the track.
  [[nodiscard]] Vec3 PoleOnDay(double day) const noexcept;

  // Moon 0 Io ... 3 Callisto as MoonState gives it on the track's theory (Jupiter-centred,
  // J2000 equator), with the slow part of its elements interpolated between the nodes: within
  // 0.1 km of the direct evaluation.
  [[nodiscard]] StateVector Moon(int moon, double tt) const noexcept;

 private:
  struct Node {
    SlowBodies bodies;
    std::array<SlowPart, 4> moons;
  };
  [[nodiscard]] StateVector At(double tt, StateVector SlowBodies::*body) const noexcept;
  [[nodiscard]] Vec3 PositionAt(double tt, StateVector SlowBodies::*body) const noexcept;

  double first_;
  MoonTheory theory_;
  std::vector<Node> nodes_;
  double firstPoleDay_;
  std::vector<Vec3> poles_;  // a day apart from firstPoleDay_
};

// Jupiter's light time to a place (barycentric, AU) that the light reaches at tt, days: two
// rounds from the track leave it off by some 1e-5 s, in which Jupiter moves well under a
// metre.
double JupiterLightTime(const SlowBodyTrack& track, const Vec3& observer, double tt) noexcept;

}  // namespace jovilabe::events
