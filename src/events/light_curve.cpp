#include "events/light_curve.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "events/hermite.hpp"
#include "events/solar_system.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {

namespace {

constexpr double SecondsPerDay = 86400.0;
// The theory's states every five minutes: the cubic between them is off by well under a metre
// (the search's grid of 2.6 hours is off by some 30 km, and the error goes as the step's
// fourth power).
constexpr double NodeSeconds = 300.0;

std::size_t Index(int moon) noexcept {
  return static_cast<std::size_t>(moon);
}

}  // namespace

double TargetShareOfPair(int actor, int target) noexcept {
  const auto brightness = [](int moon) {
    const double r = MoonRadiusKm.at(Index(moon));
    return MoonAlbedo.at(Index(moon)) * r * r;
  };
  return brightness(target) / (brightness(actor) + brightness(target));
}

double LightLostAt(const PairSnapshot& p, MutualKind kind) noexcept {
  const double r = p.targetRadiusKm;
  if (kind == MutualKind::Occultation) {
    return std::clamp(
        CircleOverlapArea(p.coreRadiusKm, r, p.separationKm) / (std::numbers::pi * r * r), 0.0,
        1.0);
  }
  return QuickEclipseFluxDrop(p.separationKm, p.coreRadiusKm, p.outerRadiusKm, r);
}

PassageGeometry::PassageGeometry(const SlowBodyTrack& track, MutualKind kind, int actor, int target,
                                 double firstTt, double lastTt, const SiteOffset* site)
    : track_(track),
      kind_(kind),
      actor_(actor),
      target_(target),
      site_(kind == MutualKind::Occultation ? site : nullptr),
      // The nodes on whole multiples of the step, one before the span: the same passage found
      // by two searches (whose contacts differ in the last bits) gives the same curve.
      first_((NodeSeconds / SecondsPerDay) *
             (std::floor(firstTt / (NodeSeconds / SecondsPerDay)) - 1.0)),
      step_(NodeSeconds / SecondsPerDay) {
  std::array<bool, 4> which{};
  which.at(Index(actor)) = true;
  which.at(Index(target)) = true;
  const auto count = static_cast<std::size_t>(std::ceil((lastTt - first_) / step_)) + 2;
  nodes_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    nodes_.push_back(ViewMoons(track, first_ + (step_ * static_cast<double>(i)), which, site_));
  }
}

PairSnapshot PassageGeometry::At(double tt) const noexcept {
  // The cell by the Earth's time; the moons between its nodes by the time their light left.
  const double cell = std::floor((tt - first_) / step_);
  const auto i =
      static_cast<std::size_t>(std::clamp(cell, 0.0, static_cast<double>(nodes_.size() - 2)));
  const MoonsView& a = nodes_[i];
  const MoonsView& b = nodes_[i + 1];
  MoonsView view = ViewFrame(track_, tt, site_);
  const double h = b.tj - a.tj;
  const double s = (view.tj - a.tj) / h;
  for (const int moon : {actor_, target_}) {
    view.moons.at(Index(moon)) =
        HermiteState(a.moons.at(Index(moon)), b.moons.at(Index(moon)), h, s);
  }
  return MeasurePair(track_, view, kind_, actor_, target_);
}

LightCurve PredictLightCurve(const SlowBodyTrack& track, const MutualEvent& event,
                             const CurveOptions& options) {
  LightCurve curve;
  curve.event = event;
  curve.around = SurroundingsOf(track, event.found);
  curve.stepSeconds = options.stepSeconds;
  const FoundMutual& found = event.found;
  const int actor = found.actor - 1;
  const int target = found.target - 1;
  curve.targetShare = TargetShareOfPair(actor, target);

  const double max = static_cast<double>(event.maxUtc);
  const bool touches = found.startTt && found.endTt;
  const double start = touches ? UtcSecondsFromTt(*found.startTt) : max;
  const double end = touches ? UtcSecondsFromTt(*found.endTt) : max;
  const double margin =
      touches ? std::max(options.minMarginSeconds, options.marginFraction * (end - start)) : 300.0;
  const double from = options.fromUtc.value_or(start - margin);
  const double to = std::max(from, options.toUtc.value_or(end + margin));
  const double step = options.stepSeconds;
  const auto first = static_cast<std::int64_t>(std::floor((from - max) / step));
  const auto last = static_cast<std::int64_t>(std::ceil((to - max) / step));
  curve.samples.reserve(static_cast<std::size_t>(last - first + 1));

  // Outside the contacts no light is lost: the geometry is only needed between them.
  std::optional<SiteOffset> site;
  std::optional<PassageGeometry> geometry;
  if (touches) {
    if (options.site && found.kind == MutualKind::Occultation) {
      site.emplace(*options.site, *found.startTt - 1.0, *found.endTt + 1.0);
    }
    geometry.emplace(track, found.kind, actor, target, *found.startTt, *found.endTt,
                     site ? &*site : nullptr);
  }
  // TT - UTC is the same over the curve unless a leap second falls in it.
  const double offsetFirst = TtFromUtcSeconds(max + (static_cast<double>(first) * step)) -
                             ((max + (static_cast<double>(first) * step)) / SecondsPerDay);
  const double offsetLast = TtFromUtcSeconds(max + (static_cast<double>(last) * step)) -
                            ((max + (static_cast<double>(last) * step)) / SecondsPerDay);
  const bool steady = std::abs(offsetFirst - offsetLast) * SecondsPerDay < 1e-6;
  for (std::int64_t k = first; k <= last; ++k) {
    CurveSample sample;
    sample.secondsFromMax = static_cast<double>(k) * step;
    sample.utc = max + sample.secondsFromMax;
    const double tt =
        steady ? (sample.utc / SecondsPerDay) + offsetFirst : TtFromUtcSeconds(sample.utc);
    if (geometry && tt > *found.startTt && tt < *found.endTt) {
      const double lost = LightLostAt(geometry->At(tt), found.kind);
      sample.fluxTarget = 1.0 - lost;
      sample.fluxPair = 1.0 - (curve.targetShare * lost);
    }
    curve.samples.push_back(sample);
  }
  return curve;
}

LightCurve PredictLightCurve(const MutualEvent& event, const CurveOptions& options) {
  const double centre = event.found.maxTt;
  double before = 1.0;
  double after = 1.0;
  if (options.fromUtc) {
    before = std::max(before, centre - TtFromUtcSeconds(*options.fromUtc) + 1.0);
  }
  if (options.toUtc) {
    after = std::max(after, TtFromUtcSeconds(*options.toUtc) - centre + 1.0);
  }
  const SlowBodyTrack track(centre - before - 1.0, centre + after + 1.0, event.theory);
  return PredictLightCurve(track, event, options);
}

std::vector<CurveSample> CurveMinima(const LightCurve& curve, double minDrop) {
  std::vector<CurveSample> minima;
  const std::vector<CurveSample>& s = curve.samples;
  std::size_t i = 0;
  while (i < s.size()) {
    // A run of equal values (a total phase's flat floor) counts as one point, at its middle.
    std::size_t j = i;
    while (j + 1 < s.size() && s[j + 1].fluxTarget == s[i].fluxTarget) {
      ++j;
    }
    const double f = s[i].fluxTarget;
    const bool lowerThanBefore = i == 0 || s[i - 1].fluxTarget > f;
    const bool lowerThanAfter = j + 1 == s.size() || s[j + 1].fluxTarget > f;
    if (lowerThanBefore && lowerThanAfter && i > 0 && j + 1 < s.size()) {
      // Its prominence: the highest light either side before the curve falls lower still.
      double left = f;
      for (std::size_t k = i; k-- > 0 && s[k].fluxTarget >= f;) {
        left = std::max(left, s[k].fluxTarget);
      }
      double right = f;
      for (std::size_t k = j + 1; k < s.size() && s[k].fluxTarget >= f; ++k) {
        right = std::max(right, s[k].fluxTarget);
      }
      if (std::min(left, right) - f >= minDrop) {
        minima.push_back(s[(i + j) / 2]);
      }
    }
    i = j + 1;
  }
  return minima;
}

}  // namespace jovilabe::events
