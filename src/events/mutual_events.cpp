#include "events/mutual_events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "events/event_geometry.hpp"
#include "events/jupiter_figure.hpp"
#include "events/light_time.hpp"

namespace jovilabe::events {

namespace {

constexpr double Pi = std::numbers::pi;

std::size_t Index(int moon) noexcept {
  return static_cast<std::size_t>(moon);
}

// The moon's barycentric place as seen from `observer` at the view's moment, its own light
// time less Jupiter's to the Earth (MoonLightTimeOffset) left in `offset`.
Vec3 SeenPlace(const MoonsView& view, int moon, LightTime lightTime, const Vec3& observer,
               double& offset) noexcept {
  const StateVector& m = view.moons.at(Index(moon));
  const Vec3 place = view.jupiter.position + m.position;
  offset = 0;
  if (lightTime == LightTime::Common) {
    return place;
  }
  const Vec3 velocity = view.jupiter.velocity + m.velocity;
  offset = MoonLightTimeOffset(place, velocity, observer, view.tau);
  return place - (offset * velocity);
}

Vec3 Velocity(const MoonsView& view, int moon) noexcept {
  return view.jupiter.velocity + view.moons.at(Index(moon)).velocity;
}

// The target's distance from the line from `source` through the actor, and its rate, for
// places in AU and velocities in AU/day.
void MeasureAcross(const Vec3& source, const Vec3& sourceVelocity, const Vec3& actor,
                   const Vec3& actorVelocity, const Vec3& target, const Vec3& targetVelocity,
                   PairSnapshot& out, double& actorDistanceKm, double& targetAlongKm) noexcept {
  const Vec3 a = KmPerAu * (actor - source);
  const Vec3 b = KmPerAu * (target - source);
  const Vec3 da = KmPerAu * (actorVelocity - sourceVelocity);
  const Vec3 db = KmPerAu * (targetVelocity - sourceVelocity);
  const double la = Norm(a);
  const Vec3 u = (1.0 / la) * a;
  const double bu = Dot(b, u);
  const Vec3 w = b - (bu * u);
  // The line turns as the actor moves across it; w's rate takes both motions.
  const Vec3 du = (1.0 / la) * (da - (Dot(da, u) * u));
  const Vec3 dw = db - ((Dot(db, u) + Dot(b, du)) * u) - (bu * du);
  const double s = Norm(w);
  out.separationKm = s;
  out.rateKmPerDay = s > 0 ? Dot(w, dw) / s : 0.0;
  out.motionKmPerDay = dw - (Dot(dw, u) * u);
  out.speedKmPerDay = Norm(out.motionKmPerDay);
  actorDistanceKm = la;
  targetAlongKm = bu;
}

}  // namespace

double PairSnapshot::CoreContactKm() const noexcept {
  return std::abs(coreRadiusKm) + targetRadiusKm;
}

MoonsView ViewFrame(const SlowBodyTrack& track, double t, const SiteOffset* site) noexcept {
  MoonsView view;
  view.t = t;
  view.earth = track.Earth(t);
  if (site != nullptr) {
    view.site = site->At(t);
  }
  view.tau = JupiterLightTime(track, view.earth.position, t);
  view.tj = t - view.tau;
  view.jupiter = track.Jupiter(view.tj);
  return view;
}

MoonsView ViewMoons(const SlowBodyTrack& track, double t, const std::array<bool, 4>& which,
                    const SiteOffset* site) {
  MoonsView view = ViewFrame(track, t, site);
  for (int moon = 0; moon < 4; ++moon) {
    if (which.at(Index(moon))) {
      view.moons.at(Index(moon)) = track.Moon(moon, view.tj);
    }
  }
  return view;
}

PairSnapshot MeasurePair(const SlowBodyTrack& track, const MoonsView& view, MutualKind kind,
                         int first, int second, LightTime lightTime) noexcept {
  PairSnapshot p;
  double actorDistance = 0;
  double targetAlong = 0;
  if (kind == MutualKind::Occultation) {
    const Vec3 observer = view.earth.position + view.site.position;
    double dtFirst = 0;
    double dtSecond = 0;
    const Vec3 seenFirst = SeenPlace(view, first, lightTime, observer, dtFirst);
    const Vec3 seenSecond = SeenPlace(view, second, lightTime, observer, dtSecond);
    const bool firstNearer = Norm(seenFirst - observer) < Norm(seenSecond - observer);
    p.actor = firstNearer ? first : second;
    p.target = firstNearer ? second : first;
    MeasureAcross(observer, view.earth.velocity + view.site.velocity,
                  firstNearer ? seenFirst : seenSecond, Velocity(view, p.actor),
                  firstNearer ? seenSecond : seenFirst, Velocity(view, p.target), p, actorDistance,
                  targetAlong);
    p.targetRadiusKm = MoonRadiusKm.at(Index(p.target));
    p.coreRadiusKm = MoonRadiusKm.at(Index(p.actor)) * targetAlong / actorDistance;
    p.outerRadiusKm = p.coreRadiusKm;
    return p;
  }

  // Eclipse: the actor is the moon nearer the Sun.
  const Vec3 sunNow = track.SunPosition(view.tj);
  const Vec3 firstPlace = view.jupiter.position + view.moons.at(Index(first)).position;
  const Vec3 secondPlace = view.jupiter.position + view.moons.at(Index(second)).position;
  const bool firstNearer = Norm(firstPlace - sunNow) < Norm(secondPlace - sunNow);
  p.actor = firstNearer ? first : second;
  p.target = firstNearer ? second : first;

  // The target as the Earth sees it; the sunlight that reaches it then passed the actor
  // delta earlier (the light's time between them) and left the Sun earlier still.
  double dtTarget = 0;
  const Vec3 target = SeenPlace(view, p.target, lightTime, view.earth.position, dtTarget);
  const Vec3 actorVelocity = Velocity(view, p.actor);
  const Vec3 actorAtTj = view.jupiter.position + view.moons.at(Index(p.actor)).position;
  double delta = 0;
  Vec3 actor = actorAtTj;
  double sunTime = view.tj;
  if (lightTime == LightTime::PerMoon) {
    for (int i = 0; i < 2; ++i) {
      actor = actorAtTj - ((dtTarget + delta) * actorVelocity);
      delta = Norm(target - actor) * LightDaysPerAu;
    }
    actor = actorAtTj - ((dtTarget + delta) * actorVelocity);
    sunTime = view.tj - dtTarget - delta;
  }
  // The Sun moves some 13 m/s about the barycentre: one round of its light time is plenty.
  const Vec3 sunThen = track.SunPosition(sunTime);
  const double sunTau = Norm(actor - sunThen) * LightDaysPerAu;
  const StateVector sun = track.Sun(sunTime - sunTau);
  MeasureAcross(sun.position, sun.velocity, actor, actorVelocity, target, Velocity(view, p.target),
                p, actorDistance, targetAlong);
  p.targetRadiusKm = MoonRadiusKm.at(Index(p.target));
  // The shadow's cones behind the actor: the umbra narrows and the penumbra widens by the
  // Sun's radius less or plus the actor's, over the Sun's distance, per km behind it.
  const double behind = targetAlong - actorDistance;
  const double radius = MoonRadiusKm.at(Index(p.actor));
  p.coreRadiusKm = radius - (behind * (SunRadiusKm - radius) / actorDistance);
  p.outerRadiusKm = radius + (behind * (SunRadiusKm + radius) / actorDistance);
  return p;
}

namespace {

double LibraryAcos(double c) {
  return std::acos(c);
}

// The arc-cosine to 2e-8 rad at a fifth of the library's cost (Abramowitz and Stegun 4.4.46),
// for curves sampled every second.
double QuickAcos(double c) {
  const double x = std::abs(c);
  const double p =
      1.5707963050 +
      (x *
       (-0.2145988016 +
        (x * (0.0889789874 +
              (x * (-0.0501743046 +
                    (x * (0.0308918810 + (x * (-0.0170881256 +
                                               (x * (0.0066700901 + (x * -0.0012624911)))))))))))));
  const double a = std::sqrt(std::max(0.0, 1.0 - x)) * p;
  return c < 0 ? Pi - a : a;
}

template <double (*Acos)(double)>
double OverlapArea(double r1, double r2, double d) noexcept {
  if (d >= r1 + r2) {
    return 0.0;
  }
  if (d <= std::abs(r1 - r2)) {
    const double r = std::min(r1, r2);
    return Pi * r * r;
  }
  // Rounding can put the cosines a hair outside [-1, 1] at the limits above.
  const double c1 = std::clamp(((d * d) + (r1 * r1) - (r2 * r2)) / (2.0 * d * r1), -1.0, 1.0);
  const double c2 = std::clamp(((d * d) + (r2 * r2) - (r1 * r1)) / (2.0 * d * r2), -1.0, 1.0);
  const double k = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
  return (r1 * r1 * Acos(c1)) + (r2 * r2 * Acos(c2)) - (0.5 * std::sqrt(std::max(0.0, k)));
}

// The length of the circle of radius x about the shadow's axis that lies on the target's disk
// (radius r, its centre s from the axis).
template <double (*Acos)(double)>
double ArcOnDisk(double x, double s, double r) noexcept {
  if (x <= 0 || x >= s + r || x <= s - r) {
    return 0.0;
  }
  if (x <= r - s) {
    return 2.0 * Pi * x;
  }
  const double c = std::clamp(((x * x) + (s * s) - (r * r)) / (2.0 * x * s), -1.0, 1.0);
  return 2.0 * x * Acos(c);
}

template <double (*Acos)(double), int Pieces>
double EclipseDrop(double separationKm, double umbraKm, double penumbraKm,
                   double targetKm) noexcept {
  // Seen from a point x from the axis, the actor's disk and the Sun's take, in the plane at
  // the target, the radii (penumbra +- umbra) / 2 and lie x apart; the light lost there is the
  // part of the Sun's disk covered. The disk's share is integrated over rings about the axis.
  const double sunDisk = 0.5 * (penumbraKm - umbraKm);
  const double actorDisk = 0.5 * (penumbraKm + umbraKm);
  if (sunDisk <= 0 || targetKm <= 0) {
    return 0.0;
  }
  const double s = separationKm;
  const double lo = std::max(0.0, s - targetKm);
  const double hi = std::min(s + targetKm, penumbraKm);
  if (hi <= lo) {
    return 0.0;
  }
  // Breaks where a factor has a kink: the umbra's edge and the disk's near side.
  std::array<double, 4> breaks{lo, std::clamp(std::abs(umbraKm), lo, hi),
                               std::clamp(targetKm - s, lo, hi), hi};
  std::sort(breaks.begin(), breaks.end());
  // Five-point Gauss-Legendre on `Pieces` pieces of each part.
  constexpr std::array<double, 5> Nodes{0.0, -0.5384693101056831, 0.5384693101056831,
                                        -0.9061798459386640, 0.9061798459386640};
  constexpr std::array<double, 5> Weights{0.5688888888888889, 0.4786286704993665,
                                          0.4786286704993665, 0.2369268850561891,
                                          0.2369268850561891};
  const double sunArea = Pi * sunDisk * sunDisk;
  double sum = 0;
  for (std::size_t part = 0; part + 1 < breaks.size(); ++part) {
    const double width = (breaks.at(part + 1) - breaks.at(part)) / Pieces;
    for (int piece = 0; piece < Pieces && width > 0; ++piece) {
      const double mid = breaks.at(part) + ((piece + 0.5) * width);
      for (std::size_t k = 0; k < Nodes.size(); ++k) {
        const double x = mid + (0.5 * width * Nodes.at(k));
        const double hidden = OverlapArea<Acos>(actorDisk, sunDisk, x) / sunArea;
        sum += 0.5 * width * Weights.at(k) * hidden * ArcOnDisk<Acos>(x, s, targetKm);
      }
    }
  }
  return std::clamp(sum / (Pi * targetKm * targetKm), 0.0, 1.0);
}

}  // namespace

double CircleOverlapArea(double r1, double r2, double d) noexcept {
  return OverlapArea<LibraryAcos>(r1, r2, d);
}

double EclipseFluxDrop(double separationKm, double umbraKm, double penumbraKm,
                       double targetKm) noexcept {
  return EclipseDrop<LibraryAcos, 24>(separationKm, umbraKm, penumbraKm, targetKm);
}

double QuickEclipseFluxDrop(double separationKm, double umbraKm, double penumbraKm,
                            double targetKm) noexcept {
  return EclipseDrop<QuickAcos, 12>(separationKm, umbraKm, penumbraKm, targetKm);
}

double CombinedMagnitudeDrop(int actor, int target, double fluxDrop) noexcept {
  const auto brightness = [](int moon) {
    const double r = MoonRadiusKm.at(Index(moon));
    return MoonAlbedo.at(Index(moon)) * r * r;
  };
  const double share = brightness(target) / (brightness(actor) + brightness(target));
  return -2.5 * std::log10(1.0 - (std::clamp(fluxDrop, 0.0, 1.0) * share));
}

PhaseDepth DepthOf(const PairSnapshot& p, MutualKind kind) noexcept {
  PhaseDepth depth;
  const double r = p.targetRadiusKm;
  const double core = std::abs(p.coreRadiusKm);
  const double s = p.separationKm;
  depth.impact = s / (core + r);
  // Along the line of centres the core covers from s - core to r; wholly inside the target
  // it covers its own diameter.
  depth.magnitude = std::clamp(std::min({(core + r - s) / (2.0 * r), core / r, 1.0}), 0.0, 1.0);
  depth.fluxDrop = kind == MutualKind::Occultation
                       ? CircleOverlapArea(core, r, s) / (Pi * r * r)
                       : EclipseFluxDrop(s, p.coreRadiusKm, p.outerRadiusKm, r);
  depth.magnitudeDrop = CombinedMagnitudeDrop(p.actor, p.target, depth.fluxDrop);
  return depth;
}

Contact JudgeContact(double leastSeparationKm, double contactKm, double errorKm) noexcept {
  if (leastSeparationKm <= contactKm) {
    return contactKm - leastSeparationKm < errorKm ? Contact::TouchesBarely : Contact::Clear;
  }
  return leastSeparationKm - contactKm < errorKm ? Contact::MissesBarely : Contact::Misses;
}

Contact JudgeUmbralContact(const PairSnapshot& least, double errorKm) noexcept {
  return JudgeContact(least.separationKm, least.CoreContactKm(), errorKm);
}

TargetPlace PlaceOfTarget(const SlowBodyTrack& track, int target, double tt) noexcept {
  const MoonGeometry geometry(track, target);
  const GeometrySample seen = geometry.FromEarth(tt, false);
  const GeometrySample lit = geometry.FromSun(tt);
  TargetPlace place;
  place.hidden = (seen.g < 0 && seen.along > 0) || (lit.g < 0 && lit.along > 0);
  place.onDisk = seen.g < 0 && seen.along < 0;
  return place;
}

}  // namespace jovilabe::events
