#include "events/chart_samples.hpp"

#include <cmath>

#include "events/event_geometry.hpp"
#include "events/jupiter_figure.hpp"
#include "events/light_time.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {

namespace {

// Stretching the polar axis by this much more turns the spheroid into a sphere.
constexpr double PolarStretch = (JupiterEquatorialRadiusKm / JupiterPolarRadiusKm) - 1.0;

Vec3 Stretch(const Vec3& v, const Vec3& pole) noexcept {
  return v + ((PolarStretch * Dot(v, pole)) * pole);
}
Vec3 Unstretch(const Vec3& v, const Vec3& pole) noexcept {
  return v - (((PolarStretch / (1.0 + PolarStretch)) * Dot(v, pole)) * pole);
}

// The Earth's view of Jupiter at tj: the line of sight and the sky's axes through the disk's
// centre, west and Jupiter's north.
struct SkyAxes {
  Vec3 sight;  // unit, from the Earth toward Jupiter
  Vec3 west;
  Vec3 north;
  double distanceKm = 0;

  // A point r (km from Jupiter's centre) in equatorial radii, scaled to Jupiter's distance.
  [[nodiscard]] std::array<double, 2> Project(const Vec3& r) const noexcept {
    const double scale = distanceKm / ((distanceKm + Dot(r, sight)) * JupiterEquatorialRadiusKm);
    return {Dot(r, west) * scale, Dot(r, north) * scale};
  }
};

}  // namespace

std::string_view TrackStateName(TrackState state) noexcept {
  switch (state) {
    case TrackState::Visible:
      return "visible";
    case TrackState::Transit:
      return "transit";
    case TrackState::Behind:
      return "behind";
    case TrackState::Eclipsed:
      return "eclipsed";
  }
  return "visible";
}

MoonPlace PlaceMoon(const SlowBodyTrack& track, int moon, double utcSeconds,
                    const EventModel& model) noexcept {
  const double t = TtFromUtcSeconds(utcSeconds);
  // The state from the very lines the search finds the contacts on.
  const MoonGeometry geometry(track, moon, model.shadow);
  const GeometrySample seen = geometry.FromEarth(t, model.seenAndLitDisk);
  const GeometrySample lit = geometry.FromSun(t);
  const bool behind = seen.g < 0 && seen.along > 0;
  const bool transit = seen.g < 0 && seen.along < 0 && (!model.seenAndLitDisk || seen.facing > 0);
  const bool eclipsed = !behind && lit.g < 0 && lit.along > 0;
  const bool shadowOnDisk = lit.g < 0 && lit.along < 0 && (!model.seenAndLitDisk || lit.facing > 0);

  // The system as the Earth sees it, light times as MoonGeometry takes them.
  const Vec3 earth = track.EarthPosition(t);
  const double tau = JupiterLightTime(track, earth, t);
  const double tj = t - tau;
  const StateVector jupiter = track.Jupiter(tj);
  const StateVector m = track.Moon(moon, tj);
  const Vec3 pole = JupiterPole(std::round(tj));
  const Vec3 toJupiter = jupiter.position - earth;
  SkyAxes axes;
  axes.sight = Unit(toJupiter);
  axes.north = Unit(pole - (Dot(pole, axes.sight) * axes.sight));
  axes.west = Cross(axes.sight, axes.north);
  axes.distanceKm = Norm(toJupiter) * KmPerAu;

  const double dt =
      MoonLightTimeOffset(jupiter.position + m.position, jupiter.velocity + m.velocity, earth, tau);
  const Vec3 r = m.position - (dt * m.velocity) - (dt * jupiter.velocity);
  MoonPlace place;
  const auto [x, y] = axes.Project(KmPerAu * r);
  place.x = x;
  place.y = y;
  place.state = behind     ? TrackState::Behind
                : transit  ? TrackState::Transit
                : eclipsed ? TrackState::Eclipsed
                           : TrackState::Visible;
  if (shadowOnDisk) {
    // Where the sunlight grazing the moon, which cast the shadow upstream of Jupiter, first
    // meets the spheroid (as FromSun takes it).
    const Vec3 sunward = Unit(jupiter.position - track.SunPosition(tj));
    const double delta = Dot(m.position, sunward) * LightDaysPerAu;
    const Vec3 rel = m.position + (delta * (m.velocity + jupiter.velocity));
    const Vec3 moonAt = jupiter.position + rel;
    const double sunTau = Norm(moonAt - track.SunPosition(tj + delta)) * LightDaysPerAu;
    const Vec3 sun = track.SunPosition(tj + delta - sunTau);
    const Vec3 r1 = Stretch(KmPerAu * rel, pole);
    const Vec3 u = Unit(Stretch(moonAt - sun, pole));
    const Vec3 offset = r1 - (Dot(r1, u) * u);
    const double a = JupiterEquatorialRadiusKm;
    const double distance = Norm(offset);
    const double depth = distance < a ? std::sqrt((a * a) - (distance * distance)) : 0.0;
    const auto [sx, sy] = axes.Project(Unstretch(offset - (depth * u), pole));
    place.shadowX = sx;
    place.shadowY = sy;
  }
  return place;
}

std::vector<ChartSample> SampleChart(const SlowBodyTrack& track, std::int64_t fromUtc,
                                     std::int64_t toUtc, std::int64_t stepSeconds,
                                     const EventModel& model) {
  std::vector<ChartSample> samples;
  if (stepSeconds <= 0 || toUtc <= fromUtc) {
    return samples;
  }
  samples.reserve(static_cast<std::size_t>((toUtc - fromUtc + stepSeconds - 1) / stepSeconds));
  for (std::int64_t utc = fromUtc; utc < toUtc; utc += stepSeconds) {
    ChartSample sample;
    sample.utcSeconds = static_cast<double>(utc);
    for (int moon = 0; moon < 4; ++moon) {
      sample.moons.at(static_cast<std::size_t>(moon)) =
          PlaceMoon(track, moon, sample.utcSeconds, model);
    }
    samples.push_back(sample);
  }
  return samples;
}

}  // namespace jovilabe::events
