#include "events/event_geometry.hpp"

#include <cmath>

#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/light_time.hpp"

namespace jovilabe::events {

namespace {

constexpr double KmPerDayPerAuPerDay = KmPerAu;

// Jupiter and the moon as the Earth sees them at t (see SeenSystem).
SeenSystem SystemSeenAt(const SlowBodyTrack& track, int moon, double t) noexcept {
  SeenSystem s{};
  s.t = t;
  s.earth = track.EarthPosition(t);
  const double tau = JupiterLightTime(track, s.earth, t);
  s.tj = t - tau;
  s.tau = tau;
  s.jupiter = track.Jupiter(s.tj);
  s.moon = track.Moon(moon, s.tj);
  return s;
}

// The moon's own light time less Jupiter's, days.
double MoonLightTimeOffset(const SeenSystem& s) noexcept {
  return MoonLightTimeOffset(s.jupiter.position + s.moon.position,
                             s.jupiter.velocity + s.moon.velocity, s.earth, s.tau);
}

// The Sun's position when the light that reaches `target` at time `at` left it. The Sun moves
// some 13 m/s about the barycentre, so one round of the light time is plenty.
Vec3 SunSeenFrom(const SlowBodyTrack& track, const Vec3& target, double at) noexcept {
  const double tau = Norm(target - track.SunPosition(at)) * LightDaysPerAu;
  return track.SunPosition(at - tau);
}

// The line through the moon (rAu from Jupiter's centre, AU) along `line`, past a limb of
// radiusKm: PassJupiter in km, its distance counted in the limb's radius.
GeometrySample LineSample(const Vec3& rAu, const Vec3& line, const Vec3& moonVelocity,
                          const Vec3& pole, double radiusKm, const Vec3& toward) noexcept {
  const LinePass pass =
      PassJupiter(KmPerAu * rAu, line, KmPerDayPerAuPerDay * moonVelocity, pole, toward);
  return {
      (pass.distance / radiusKm) - 1.0, pass.rate, radiusKm, pass.along, pass.facing, pass.across};
}

}  // namespace

Vec3 MoonGeometry::Pole(double tt) const noexcept {
  return track_.PoleOnDay(std::round(tt));
}

const SeenSystem& MoonGeometry::Seen(double t) const noexcept {
  // The lines from the Earth and from the Sun are often sampled at the same moment in turn,
  // and a search samples some moments again a few samples later.
  for (const SeenSystem& s : seen_) {
    if (s.t == t) {
      return s;
    }
  }
  SeenSystem& s = seen_.at(nextSeen_);
  nextSeen_ = (nextSeen_ + 1) % Kept;
  s = SystemSeenAt(track_, moon_, t);
  return s;
}

GeometrySample MoonGeometry::FromEarth(double t, bool withFacing) const noexcept {
  const SeenSystem& s = Seen(t);
  const double dt = MoonLightTimeOffset(s);
  const Vec3 r = s.moon.position - (dt * s.moon.velocity) - (dt * s.jupiter.velocity);
  const Vec3 moon = s.jupiter.position + r;
  // Only the terminator needs the Sun; without it `facing` is left meaningless.
  const Vec3 toward =
      withFacing ? SunSeenFrom(track_, s.jupiter.position, s.tj) - s.jupiter.position : Vec3{};
  return LineSample(r, moon - s.earth, s.moon.velocity, Pole(s.tj), JupiterEquatorialRadiusKm,
                    toward);
}

GeometrySample MoonGeometry::FromSun(double t) const noexcept {
  const SeenSystem& s = Seen(t);
  const Vec3 sunward = Unit(s.jupiter.position - track_.SunPosition(s.tj));
  // How far the moon lies downstream of Jupiter along the sunlight, and the light's time over
  // that distance.
  const double downstream = Dot(s.moon.position, sunward);
  const double delta = downstream * LightDaysPerAu;
  const Vec3 motion = s.moon.velocity + s.jupiter.velocity;

  if (downstream > 0) {
    // Eclipse: the moon as the Earth sees it; the sunlight that reaches it then passed
    // Jupiter delta earlier.
    const double dt = MoonLightTimeOffset(s);
    const Vec3 moon = s.jupiter.position + s.moon.position - (dt * motion);
    const Vec3 jupiter = s.jupiter.position - ((dt + delta) * s.jupiter.velocity);
    const Vec3 sun = SunSeenFrom(track_, jupiter, s.tj - dt - delta);
    double radius = JupiterEquatorialRadiusKm;
    if (shadow_ == ShadowModel::Umbra) {
      // The umbra narrows behind the planet by (R_sun - R_jupiter) / distance to the Sun.
      const double sunDistanceKm = Norm(jupiter - sun) * KmPerAu;
      radius -= downstream * KmPerAu * (SunRadiusKm - JupiterEquatorialRadiusKm) / sunDistanceKm;
    }
    return LineSample(moon - jupiter, moon - sun, s.moon.velocity, Pole(s.tj - dt - delta), radius,
                      s.earth - jupiter);
  }
  // Shadow on the disk: Jupiter as the Earth sees it; the moon cast that shadow -delta
  // earlier, upstream.
  const Vec3 moon = s.jupiter.position + s.moon.position + (delta * motion);
  const Vec3 sun = SunSeenFrom(track_, moon, s.tj + delta);
  return LineSample(moon - s.jupiter.position, moon - sun, s.moon.velocity, Pole(s.tj),
                    JupiterEquatorialRadiusKm, s.earth - s.jupiter.position);
}

}  // namespace jovilabe::events
