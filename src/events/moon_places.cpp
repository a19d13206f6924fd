#include "events/moon_places.hpp"

#include <cmath>
#include <numbers>

#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/light_time.hpp"
#include "events/moon_theory.hpp"
#include "events/solar_system.hpp"

namespace jovilabe::events {

MoonPlaces ComputeMoonPlaces(double tt) noexcept {
  // Jupiter when the light the Earth receives at tt left it (two rounds, as the search does).
  const SlowBodies now = ComputeSlowBodies(tt);
  const Vec3 earth = now.earth.position;
  double tau = 0;
  SlowBodies then = now;
  for (int i = 0; i < 2; ++i) {
    tau = Norm(then.jupiter.position - earth) * LightDaysPerAu;
    then = ComputeSlowBodies(tt - tau);
  }
  const double tj = tt - tau;
  const Vec3 jupiter = then.jupiter.position;

  // The sky's axes at Jupiter: w away from the Earth, north the pole's projection, west.
  const Vec3 w = Unit(jupiter - earth);
  const Vec3 pole = JupiterPole(tj);
  const Vec3 north = Unit(pole - (Dot(pole, w) * w));
  const Vec3 west = Cross(w, north);
  const Vec3 sunlight = Unit(jupiter - then.sun.position);
  // The disk's apparent polar radius: the spheroid's outline seen at the pole's tilt.
  const double sinTilt = Dot(pole, w);
  const double a = JupiterEquatorialRadiusKm;
  const double b = JupiterPolarRadiusKm;
  const double polar = std::sqrt((a * a * sinTilt * sinTilt) + (b * b * (1.0 - sinTilt * sinTilt)));
  const double stretch = a / polar;
  const double radiusAu = a / KmPerAu;

  MoonPlaces places;
  for (int moon = 0; moon < 4; ++moon) {
    const auto i = static_cast<std::size_t>(moon);
    const StateVector state = MoonState(moon, tj, DefaultMoonTheory);
    const double dt = MoonLightTimeOffset(jupiter + state.position,
                                          then.jupiter.velocity + state.velocity, earth, tau);
    const Vec3 r = state.position - (dt * (state.velocity + then.jupiter.velocity));
    const double depth = Dot(r, w) / radiusAu;  // positive beyond Jupiter
    places.x[i] = Dot(r, west) / radiusAu;
    places.y[i] = stretch * Dot(r, north) / radiusAu;
    double u = std::atan2(places.x[i], -depth);
    if (u < 0) {
      u += 2.0 * std::numbers::pi;
    }
    places.u[i] = u;
    places.r[i] = std::hypot(places.x[i], depth);
    // Along the sunlight from the moon to the plane through Jupiter's centre, on either side.
    const double reach = std::abs(Dot(r, w)) / Dot(sunlight, w);
    places.ex[i] = reach * Dot(sunlight, west) / radiusAu;
    places.ey[i] = stretch * reach * Dot(sunlight, north) / radiusAu;
  }
  return places;
}

}  // namespace jovilabe::events
