/*
 * Works out what an observer needs to know about a mutual event: how deep it looks, what stands
 * near the target, and how much of it a site can see. The depth functions turn a lost fraction of
 * the target's light into the pair's share or into magnitudes. SurroundingsOf measures angles from
 * the Earth at the greatest phase. SkySpanOf samples the site's sky from first to last contact,
 * pins each change to the second by bisection, and gathers the observable stretches into the
 * longest one and a total fraction.
 */
#include "events/mutual_observability.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "events/event_geometry.hpp"
#include "events/jupiter_figure.hpp"

namespace jovilabe::events {

namespace {

constexpr double ArcsecPerRad = 180.0 * 3600.0 / std::numbers::pi;
constexpr double DegPerRad = 180.0 / std::numbers::pi;

std::size_t Index(int moon) noexcept {
  return static_cast<std::size_t>(moon);
}

double Brightness(int moon) noexcept {
  const double r = MoonRadiusKm.at(Index(moon));
  return MoonAlbedo.at(Index(moon)) * r * r;
}

// The angle between two directions, radians; atan2 keeps it exact for small angles.
double Angle(const Vec3& a, const Vec3& b) noexcept {
  return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

}  // namespace

double PairFluxDrop(int actor, int target, double fluxDrop) noexcept {
  // With Io (actor) and Europa (target) the share is about 0.44, so half of Europa's light lost
  // takes about 0.22 of the pair's.
  const double share = Brightness(target) / (Brightness(actor) + Brightness(target));
  return std::clamp(fluxDrop, 0.0, 1.0) * share;
}

std::optional<double> TargetMagnitudeDrop(double fluxDrop) noexcept {
  // A tenth of the light left gives 2.5 magnitudes; testing the remainder first keeps zero out of
  // the logarithm.
  const double left = 1.0 - std::clamp(fluxDrop, 0.0, 1.0);
  if (left < TotalRemainder) {
    return std::nullopt;
  }
  return -2.5 * std::log10(left);
}

MutualSurroundings SurroundingsOf(const SlowBodyTrack& track, const FoundMutual& event) {
  MutualSurroundings around;
  const double t = event.maxTt;
  // The moons at Jupiter's light time: their own differ by seconds, some 0.01" at most.
  const MoonsView view = ViewMoons(track, t, {true, true, true, true});
  const auto seen = [&](int moon) {
    return view.jupiter.position + view.moons.at(Index(moon)).position - view.earth.position;
  };
  const int target = event.target - 1;
  const Vec3 toTarget = seen(target);
  for (int moon = 0; moon < 4; ++moon) {
    if (moon == target) {
      continue;
    }
    const double arcsec = ArcsecPerRad * Angle(toTarget, seen(moon));
    if (arcsec < NeighbourArcsec) {
      around.neighbours.push_back({moon + 1, arcsec});
    }
  }
  std::sort(
      around.neighbours.begin(), around.neighbours.end(),
      [](const Neighbour& a, const Neighbour& b) { return a.distanceArcsec < b.distanceArcsec; });

  // The line to the target against the limb, in the space where the disk is round.
  const GeometrySample limb = MoonGeometry(track, target).FromEarth(t, false);
  const double distanceKm = KmPerAu * Norm(toTarget);
  // The offset is tiny beside the distance, so their ratio serves as the angle in radians.
  around.limbDistanceArcsec = ArcsecPerRad * (limb.g * limb.radiusKm) / distanceKm;

  const Vec3 toSun = track.SunPosition(t) - view.earth.position;
  around.sunElongationDeg = DegPerRad * Angle(toSun, view.jupiter.position - view.earth.position);
  return around;
}

MutualSkySpan SkySpanOf(const SiteSky& sky, const MutualEvent& event, const SeeingLimits& limits) {
  MutualSkySpan span;
  // A missing contact falls back to the greatest phase. With both missing, first equals last and
  // the single-moment branch below answers, which also keeps the final division from a zero
  // duration.
  const std::int64_t first = event.startUtc.value_or(event.maxUtc);
  const std::int64_t last = event.endUtc.value_or(event.maxUtc);
  const auto altitude = [&](std::int64_t utc) {
    return sky.Jupiter(static_cast<double>(utc)).altitudeDeg;
  };
  if (event.startUtc) {
    span.jupiterAltitudeStartDeg = altitude(*event.startUtc);
  }
  if (event.endUtc) {
    span.jupiterAltitudeEndDeg = altitude(*event.endUtc);
  }
  const auto observable = [&](std::int64_t utc) {
    return IsObservable(SkyAt(sky, static_cast<double>(utc)), limits);
  };
  if (last <= first) {
    if (observable(first)) {
      span.observableFromUtc = first;
      span.observableUntilUtc = first;
      span.observableFraction = 1.0;
    }
    return span;
  }
  // Between two samples that differ, the second where it changes: a is judged `was`, b not.
  const auto change = [&](std::int64_t a, std::int64_t b, bool was) {
    while (b - a > 1) {
      const std::int64_t mid = a + ((b - a) / 2);
      (observable(mid) == was ? a : b) = mid;
    }
    return was ? a : b;  // the last observable second, or the first
  };
  std::int64_t total = 0;
  std::int64_t bestLength = -1;
  std::optional<std::int64_t> runFrom;
  std::int64_t previous = first;
  bool was = observable(first);
  if (was) {
    runFrom = first;
  }
  // Needs an open run, which `was` being true guarantees. The strict comparison keeps the earlier
  // of two equally long runs, and bestLength starting at -1 lets a run of zero length count.
  const auto close = [&](std::int64_t until) {
    total += until - *runFrom;
    if (until - *runFrom > bestLength) {
      bestLength = until - *runFrom;
      span.observableFromUtc = runFrom;
      span.observableUntilUtc = until;
    }
    runFrom.reset();
  };
  // Steps are cut short at last, so the end is always sampled: a 150-second event is judged at 0,
  // 60, 120 and 150.
  for (std::int64_t t = std::min(first + SkySampleSeconds, last);;
       t = std::min(t + SkySampleSeconds, last)) {
    const bool now = observable(t);
    if (now != was) {
      const std::int64_t at = change(previous, t, was);
      if (was) {
        close(at);
      } else {
        runFrom = at;
      }
      was = now;
    }
    previous = t;
    if (t == last) {
      break;
    }
  }
  // A run still open at the last contact has no change to end it.
  if (runFrom) {
    close(last);
  }
  span.observableFraction = static_cast<double>(total) / static_cast<double>(last - first);
  return span;
}

}  // namespace jovilabe::events
