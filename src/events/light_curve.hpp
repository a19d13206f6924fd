#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "events/mutual_listing.hpp"
#include "events/mutual_observability.hpp"

namespace jovilabe::events {

// The target's share of the two moons' combined light (brightness in proportion to albedo times
// radius squared, as CombinedMagnitudeDrop takes it); moons 0..3.
double TargetShareOfPair(int actor, int target) noexcept;

// The part of the target's light lost at one moment of the pair's geometry: the two disks'
// overlap for an occultation, the penumbra integrated over the Sun's disk for an eclipse;
// uniform disks, as DepthOf's fluxDrop.
double LightLostAt(const PairSnapshot& snapshot, MutualKind kind) noexcept;

// One pair's geometry through one passage, firstTt..lastTt (days from J2000.0, TT): the moons'
// states from the theory every few minutes, interpolated between (to well under a metre), so
// that a curve sampled every second costs the pair's geometry alone; the nodes fall on fixed
// moments, so that the geometry at a moment does not depend on where the span begins. With a
// site, an occultation is seen from it (as the search sees it, ViewMoons).
class PassageGeometry {
 public:
  // actor and target 0..3; the track covers the span with a day's margin, and the site (kept
  // by the caller while this lives) the span itself.
  PassageGeometry(const SlowBodyTrack& track, MutualKind kind, int actor, int target,
                  double firstTt, double lastTt, const SiteOffset* site = nullptr);
  [[nodiscard]] PairSnapshot At(double tt) const noexcept;
  [[nodiscard]] MutualKind Kind() const noexcept { return kind_; }

 private:
  const SlowBodyTrack& track_;
  MutualKind kind_;
  int actor_;
  int target_;
  const SiteOffset* site_;
  double first_;
  double step_;
  std::vector<MoonsView> nodes_;
};

// One moment of a predicted light curve.
struct CurveSample {
  double utc = 0;             // seconds since 1970, UTC
  double secondsFromMax = 0;  // from the listed greatest phase
  double fluxTarget = 1;      // the target's light over its light outside the event
  double fluxPair = 1;        // the two moons' combined light over theirs outside it
};

struct CurveOptions {
  double stepSeconds = 1.0;
  // Time before the first contact and after the last: at least minMarginSeconds, else this
  // part of the event's length, so that the curve shows its level either side.
  double marginFraction = 0.25;
  double minMarginSeconds = 60.0;
  // Instead of the margins: the curve from this to that UTC moment (seconds since 1970).
  std::optional<double> fromUtc;
  std::optional<double> toUtc;
  // An occultation seen from this site rather than the Earth's centre (an eclipse is the same
  // from everywhere). The event must be the one found from the same site
  // (MutualListOptions::site), whose contacts and greatest phase the curve is cut and centred
  // on.
  std::optional<ObserverSite> site;
};

// A mutual event's predicted light curve: samples every stepSeconds on the listed greatest
// phase's second (secondsFromMax a whole number of steps), from before the first contact to
// after the last. A passage without contacts (listed as possible) stays at 1, over ten minutes
// about its closest approach.
struct LightCurve {
  MutualEvent event;
  MutualSurroundings around;  // where the target stands at the greatest phase
  double targetShare = 0;     // the target's part of the pair's light
  double stepSeconds = 1;
  std::vector<CurveSample> samples;
};

LightCurve PredictLightCurve(const SlowBodyTrack& track, const MutualEvent& event,
                             const CurveOptions& options = {});

// The same on its own track, of the event's theory.
LightCurve PredictLightCurve(const MutualEvent& event, const CurveOptions& options = {});

// The moments where a curve's target flux is least, in time order: every local minimum deeper
// than minDrop below its neighbouring maxima (a passage through the umbra twice shows two).
std::vector<CurveSample> CurveMinima(const LightCurve& curve, double minDrop = 1e-4);

}  // namespace jovilabe::events
