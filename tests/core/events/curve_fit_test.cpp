// The fit of an observed light curve to the predicted one, on synthetic curves: the program's
// own, shifted, with noise and a sloping baseline; its 1-sigma over many draws; the curves it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/curve_fit.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

std::optional<MutualEvent> Listed(MutualKind kind, int actor, int target, std::int64_t near,
                                  const std::optional<ObserverSite>& site = std::nullopt) {
  MutualListOptions options;
  options.site = site;
  for (const MutualEvent& e : FindMutualEvents(near - 3600, near + 3600, options)) {
    if (e.found.kind == kind && e.found.actor == actor && e.found.target == target) {
      return e;
    }
  }
  return std::nullopt;
}

// The event's predicted curve as an observer would record it: `shift` seconds late, every
// `step` seconds, the baseline `level` (1 + slope t), Gaussian noise of `noise` of the level;
// with a site, as seen from it.
ObservedCurve Synthetic(const MutualEvent& event, double shift, double noise, unsigned seed,
                        double slope = 0.0, FluxOf flux = FluxOf::Pair, bool withSigma = false,
                        const std::optional<ObserverSite>& site = std::nullopt) {
  CurveOptions options;
  options.site = site;
  const LightCurve truth = PredictLightCurve(event, options);
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0.0, noise);
  ObservedCurve observed;
  for (const CurveSample& s : truth.samples) {
    const double level = 2.5 * (1.0 + (slope * s.secondsFromMax));
    const double f = flux == FluxOf::Pair ? s.fluxPair : s.fluxTarget;
    ObservedPoint point{s.utc + shift, level * (f + gauss(random)), std::nullopt};
    if (withSigma) {
      point.sigma = level * noise;
    }
    observed.points.push_back(point);
  }
  return observed;
}

struct FitCase {
  const char* name;
  MutualKind kind;
  int actor;
  int target;
  std::int64_t near;
  double tolerance;  // seconds: how near the shift must come with 2 % noise
};

class FitOfOwnCurve : public testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    const FitCase& c = GetParam();
    event_ = Listed(c.kind, c.actor, c.target, c.near);
    ASSERT_TRUE(event_.has_value());
  }
  std::optional<MutualEvent> event_;
};

TEST_P(FitOfOwnCurve, ShiftRecovered) {
  const FitResult fit = FitLightCurve(*event_, Synthetic(*event_, 20.0, 0.02, 11), {});
  ASSERT_EQ(fit.problem, FitProblem::None);
  EXPECT_NEAR(fit.shiftSeconds, 20.0, GetParam().tolerance);
  EXPECT_NEAR(fit.observedMaxUtc - fit.predictedMaxUtc, fit.shiftSeconds, 1e-6);
  EXPECT_GT(fit.sigmaSeconds, 0.0);
  EXPECT_LT(fit.sigmaSeconds, GetParam().tolerance);
  EXPECT_NEAR(fit.depthRatio, 1.0, 5.0 * fit.depthRatioSigma + 0.01);
  EXPECT_NEAR(fit.rms, 0.02, 0.002);
  EXPECT_NEAR(fit.baseline, 2.5, 0.02);
}

TEST_P(FitOfOwnCurve, SlopingBaselineStillFits) {
  // The light rising by a tenth over the curve, and the target observed alone.
  const LightCurve truth = PredictLightCurve(*event_);
  const double slope = 0.1 / (truth.samples.back().utc - truth.samples.front().utc);
  const ObservedCurve observed = Synthetic(*event_, -35.0, 0.02, 5, slope, FluxOf::Target);
  FitOptions options;
  options.flux = FluxOf::Target;
  const FitResult fit = FitLightCurve(*event_, observed, options);
  ASSERT_EQ(fit.problem, FitProblem::None);
  EXPECT_NEAR(fit.shiftSeconds, -35.0, std::min(GetParam().tolerance, 3.0 * fit.sigmaSeconds))
      << fit.sigmaSeconds;
  EXPECT_NEAR(fit.slopePerSecond, slope, 0.1 * slope);
  EXPECT_NEAR(fit.depthRatio, 1.0, 3.0 * fit.depthRatioSigma + 0.02);
}

TEST_P(FitOfOwnCurve, GivenErrorsGiveChiSquareNearItsDegreesOfFreedom) {
  const FitResult fit =
      FitLightCurve(*event_, Synthetic(*event_, 20.0, 0.02, 3, 0.0, FluxOf::Pair, true), {});
  ASSERT_EQ(fit.problem, FitProblem::None);
  EXPECT_TRUE(fit.sigmasGiven);
  const double dof = fit.degreesOfFreedom;
  // chi-square's own spread is sqrt(2 dof).
  EXPECT_NEAR(fit.chi2, dof, 4.0 * std::sqrt(2.0 * dof));
}

INSTANTIATE_TEST_SUITE_P(
    Season, FitOfOwnCurve,
    testing::Values(FitCase{"eclipse_1e2_20261003", MutualKind::Eclipse, 1, 2,
                            CivilSeconds(2026, 10, 3, 18, 34, 58), 1.0},
                    FitCase{"total_3o2_20260929", MutualKind::Occultation, 3, 2,
                            CivilSeconds(2026, 9, 29, 19, 48, 17), 1.0},
                    // Slow and shallow (6 % of the pair's light): some 10 s at 1 sigma.
                    FitCase{"double_1e3_20270302", MutualKind::Eclipse, 1, 3,
                            CivilSeconds(2027, 3, 2, 16, 46, 37), 30.0}),
    [](const testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

TEST(FitOfOwnCurve, SiteCurveShiftRecoveredFromTheSite) {
  // Europa occults Callisto, seen from Seoul some 2 s before the Earth's centre sees it.
  const ObserverSite seoul{37.57, 126.98, 38.0};
  const std::int64_t near = CivilSeconds(2026, 10, 14, 15, 19, 12);
  const std::optional<MutualEvent> topocentric = Listed(MutualKind::Occultation, 2, 4, near, seoul);
  const std::optional<MutualEvent> geocentric = Listed(MutualKind::Occultation, 2, 4, near);
  ASSERT_TRUE(topocentric && geocentric);
  ASSERT_TRUE(topocentric->found.topocentric);
  const double siteShift = (topocentric->found.maxTt - geocentric->found.maxTt) * 86400.0;
  ASSERT_GT(std::abs(siteShift), 2.0);

  // Slow (half an hour) and shallow: noise low enough for a 1 sigma of some 0.05 s.
  const ObservedCurve observed =
      Synthetic(*topocentric, 20.0, 0.0002, 7, 0.0, FluxOf::Pair, false, seoul);
  FitOptions fromSeoul;
  fromSeoul.site = seoul;
  const FitResult fit = FitLightCurve(*topocentric, observed, fromSeoul);
  ASSERT_EQ(fit.problem, FitProblem::None);
  EXPECT_NEAR(fit.shiftSeconds, 20.0, 0.2) << fit.sigmaSeconds;
  EXPECT_NEAR(fit.predictedMaxUtc, UtcSecondsFromTt(topocentric->found.maxTt), 1e-6);
  // The same observations against the Earth's centre: O-C off by the site's shift.
  const FitResult central = FitLightCurve(*geocentric, observed, {});
  ASSERT_EQ(central.problem, FitProblem::None);
  EXPECT_NEAR(fit.shiftSeconds - central.shiftSeconds, -siteShift, 0.2);
}

TEST(FitOfOwnCurve, OneSigmaIsHonestOverManyDraws) {
  // The true shift falls within the stated 1 sigma about 68 % of the time: 300 draws, a band
  // of some 2.5 binomial standard deviations (2.7 points) either side.
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Eclipse, 1, 2, CivilSeconds(2026, 10, 3, 18, 34, 58));
  ASSERT_TRUE(event.has_value());
  const SlowBodyTrack track(event->found.maxTt - 2, event->found.maxTt + 2);
  constexpr int Draws = 300;
  int inside = 0;
  for (int draw = 0; draw < Draws; ++draw) {
    const FitResult fit = FitLightCurve(
        track, *event, Synthetic(*event, 20.0, 0.02, 1000U + static_cast<unsigned>(draw)), {});
    ASSERT_EQ(fit.problem, FitProblem::None);
    inside += std::abs(fit.shiftSeconds - 20.0) <= fit.sigmaSeconds ? 1 : 0;
  }
  const double share = static_cast<double>(inside) / Draws;
  EXPECT_GT(share, 0.61);
  EXPECT_LT(share, 0.76);
}

TEST(FitRefusal, CurvesThatCannotBeFitted) {
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Eclipse, 1, 2, CivilSeconds(2026, 10, 3, 18, 34, 58));
  ASSERT_TRUE(event.has_value());
  const ObservedCurve whole = Synthetic(*event, 0.0, 0.01, 2);
  const double max = static_cast<double>(event->maxUtc);

  ObservedCurve beforeMinimum;
  ObservedCurve outside;
  ObservedCurve level;
  for (const ObservedPoint& o : whole.points) {
    if (o.utc < max - 40.0) {
      beforeMinimum.points.push_back(o);
    }
    level.points.push_back({o.utc, 2.5, std::nullopt});
  }
  for (int i = 0; i < 100; ++i) {
    outside.points.push_back({max + 7200.0 + i, 1.0, std::nullopt});
  }
  ObservedCurve few;
  few.points.assign(whole.points.begin(), whole.points.begin() + 5);

  EXPECT_EQ(FitLightCurve(*event, beforeMinimum, {}).problem, FitProblem::MinimumNotCovered);
  EXPECT_EQ(FitLightCurve(*event, outside, {}).problem, FitProblem::OutsideEvent);
  // A level curve gives no timing, whichever refusal finds it first.
  EXPECT_NE(FitLightCurve(*event, level, {}).problem, FitProblem::None);
  EXPECT_EQ(FitLightCurve(*event, few, {}).problem, FitProblem::TooFewPoints);
}

// Noise with no event in it fits a shallow dip somewhere in the search more often than not;
// none of those fits is a timing.
TEST(FitRefusal, NoiseAloneGivesNoTiming) {
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Eclipse, 1, 2, CivilSeconds(2026, 10, 3, 18, 34, 58));
  ASSERT_TRUE(event.has_value());
  const double max = static_cast<double>(event->maxUtc);
  int refusedAsNoise = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(1.0, 0.01);
    ObservedCurve noise;
    for (int i = -300; i < 300; ++i) {
      noise.points.push_back({max + i, gauss(random), std::nullopt});
    }
    const FitResult fit = FitLightCurve(*event, noise, {});
    EXPECT_NE(fit.problem, FitProblem::None) << fit.shiftSeconds << " s, depth " << fit.depthRatio;
    refusedAsNoise += fit.problem == FitProblem::DipInNoise ? 1 : 0;
  }
  // The other refusals alone would let some through.
  EXPECT_GT(refusedAsNoise, 0);
}

}  // namespace
}  // namespace jovilabe::events
