#pragma once

#include <vector>

#include "events/vector3.hpp"

namespace jovilabe::events {

// Barycentric states (AU, AU/day; mean equator and equinox of J2000) of the bodies the
// moons' events depend on, at tt (days from J2000.0; TDB is taken for TT, which it follows
// within 2 ms). The Earth and the Sun from ERFA's eraEpv00, Jupiter from eraPlan94
// (heliocentric) plus the Sun.
struct SlowBodies {
  StateVector earth;
  StateVector sun;
  StateVector jupiter;
};
SlowBodies ComputeSlowBodies(double tt) noexcept;

// The same states over a span of days, from ERFA every NodeDays days and cubic Hermite
// interpolation between (from the positions and velocities at the two nearest nodes). The
// Earth's monthly swing about the Earth-Moon barycentre bends its path the most: it comes
// out within 25 km, Jupiter and the Sun within metres. Seen from Jupiter 25 km is 4e-8 rad,
// which moves the moons against the planet by well under a kilometre, and the track costs a
// small fraction of the ERFA calls it saves.
class SlowBodyTrack {
 public:
  static constexpr double NodeDays = 4.0;

  // Covers first..last (days from J2000.0, TT); times outside are extrapolated from the end
  // intervals.
  SlowBodyTrack(double first, double last);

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

 private:
  [[nodiscard]] StateVector At(double tt, StateVector SlowBodies::*body) const noexcept;
  [[nodiscard]] Vec3 PositionAt(double tt, StateVector SlowBodies::*body) const noexcept;

  double first_;
  std::vector<SlowBodies> nodes_;
};

// Jupiter's light time to a place (barycentric, AU) that the light reaches at tt, days: two
// rounds from the track leave it off by some 1e-5 s, in which Jupiter moves well under a
// metre.
double JupiterLightTime(const SlowBodyTrack& track, const Vec3& observer, double tt) noexcept;

}  // namespace jovilabe::events
