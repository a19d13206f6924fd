#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "events/light_curve.hpp"

namespace jovilabe::events {

// One point of an observer's light curve.
struct ObservedPoint {
  double utc = 0;               // seconds since 1970, UTC
  double flux = 0;              // in any unit: the fit scales it
  std::optional<double> sigma;  // its standard error, in the flux's unit
};

struct ObservedCurve {
  std::vector<ObservedPoint> points;  // in time order
};

// Which predicted light the observations are of.
enum class FluxOf : std::uint8_t {
  Pair,    // both moons in the aperture, unresolved (as a video of the pair measures it)
  Target,  // the target alone
};

struct FitOptions {
  FluxOf flux = FluxOf::Pair;
  // How far from the prediction the observed minimum is looked for, seconds; none: four times
  // the event's error bar, at least ten minutes.
  std::optional<double> searchSeconds;
  // The observer's site: an occultation's curve as seen from it (CurveOptions::site), the
  // event the one found from it.
  std::optional<ObserverSite> site;
};

// Why a curve was not fitted.
enum class FitProblem : std::uint8_t {
  None,
  TooFewPoints,       // fewer than eight points, or all at one time
  OutsideEvent,       // no point falls between the event's contacts (searched either side)
  MinimumNotCovered,  // the fitted minimum lies outside the observations, or at their edge
  NoDip,              // the light does not fall where the event takes it
  AtSearchEdge,       // the best shift is the farthest the search looks: no minimum near
  DipInNoise,         // the fitted depth is not 3 sigma above none: noise, not the event
};

// The least depth, in its own sigmas, that a fit must find to give a timing.
inline constexpr double LeastDepthSigmas = 3.0;

// The fit of the predicted curve, flux(t) = (a + b (t - tMid)) (1 - d D(t - shift)), D the
// predicted light lost: a shift, a depth scale and a linear baseline free; its 1-sigma from the
// covariance of all four (from the given errors, else from the residuals' scatter).
struct FitResult {
  FitProblem problem = FitProblem::None;
  double predictedMaxUtc = 0;  // the greatest phase, unrounded, seconds since 1970
  double observedMaxUtc = 0;   // predicted + shift
  double shiftSeconds = 0;     // O - C
  double sigmaSeconds = 0;
  double depthRatio = 0;  // observed depth over predicted: c / a
  double depthRatioSigma = 0;
  double baseline = 0;        // a: the light outside the event at tMid
  double slopePerSecond = 0;  // b over a: the baseline's slope, per second
  double midUtc = 0;          // tMid
  double rms = 0;             // the residuals' rms over the baseline (flux units / a)
  double chi2 = 0;            // sum of (residual / sigma)^2, sigma the given ones, else rms
  int degreesOfFreedom = 0;
  bool sigmasGiven = false;   // every point carried its error
  std::vector<double> model;  // the fitted flux at each point
};

// The fit of an observed curve to the event's predicted one.
FitResult FitLightCurve(const SlowBodyTrack& track, const MutualEvent& event,
                        const ObservedCurve& observed, const FitOptions& options);
// The same on its own track, of the event's theory.
FitResult FitLightCurve(const MutualEvent& event, const ObservedCurve& observed,
                        const FitOptions& options);

}  // namespace jovilabe::events
