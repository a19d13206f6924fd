// The predicted light curves of mutual events: their minimum on the listed greatest phase and
// their depth the listed light lost, for a graze, a total occultation, an eclipse and a
// passage with two minima; the level outside the contacts; an event at a span's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/light_curve.hpp"
#include "events/mutual_listing.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

// The listed event of the kind and pair whose greatest phase is within an hour of `near`.
std::optional<MutualEvent> Listed(MutualKind kind, int actor, int target, std::int64_t near,
                                  const std::optional<ObserverSite>& site = std::nullopt) {
  MutualListOptions options;
  options.includeHidden = true;
  options.site = site;
  options.theory = MoonTheory::L12;  // the cases' times and depths are L1.2's
  for (const MutualEvent& e : FindMutualEvents(near - 3600, near + 3600, options)) {
    if (e.found.kind == kind && e.found.actor == actor && e.found.target == target) {
      return e;
    }
  }
  return std::nullopt;
}

const CurveSample& Deepest(const LightCurve& curve) {
  return *std::min_element(
      curve.samples.begin(), curve.samples.end(),
      [](const CurveSample& a, const CurveSample& b) { return a.fluxTarget < b.fluxTarget; });
}

// Events of this season (greatest phases as `jovilabe mutual --utc` lists them).
struct CurveCase {
  const char* name;
  MutualKind kind;
  int actor;
  int target;
  std::int64_t near;
  std::size_t minima;  // how many the curve shows
};

class PredictedCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(PredictedCurve, MinimumAtGreatestPhaseAndDepthAsListed) {
  const CurveCase& c = GetParam();
  const std::optional<MutualEvent> event = Listed(c.kind, c.actor, c.target, c.near);
  ASSERT_TRUE(event.has_value());
  const LightCurve curve = PredictLightCurve(*event);
  ASSERT_FALSE(curve.samples.empty());

  // Whole steps from the listed greatest phase, from before the first contact to after the
  // last, at 1 outside them.
  const double start = UtcSecondsFromTt(*event->found.startTt);
  const double end = UtcSecondsFromTt(*event->found.endTt);
  EXPECT_LT(curve.samples.front().utc, start - 59.0);
  EXPECT_GT(curve.samples.back().utc, end + 59.0);
  for (std::size_t i = 0; i < curve.samples.size(); ++i) {
    const CurveSample& s = curve.samples[i];
    EXPECT_EQ(s.secondsFromMax, std::round(s.secondsFromMax));
    EXPECT_EQ(s.utc, static_cast<double>(event->maxUtc) + s.secondsFromMax);
    if (i > 0) {
      EXPECT_EQ(s.secondsFromMax - curve.samples[i - 1].secondsFromMax, 1.0);
    }
    if (s.utc < start - 0.5 || s.utc > end + 0.5) {
      EXPECT_EQ(s.fluxTarget, 1.0) << s.secondsFromMax;
      EXPECT_EQ(s.fluxPair, 1.0) << s.secondsFromMax;
    } else if (s.utc > start + 2.0 && s.utc < end - 2.0) {
      EXPECT_LT(s.fluxTarget, 1.0) << s.secondsFromMax;
    }
    EXPECT_GE(s.fluxTarget, 0.0);
    EXPECT_LE(s.fluxPair, 1.0);
    EXPECT_GE(s.fluxPair, s.fluxTarget);
  }

  // The deepest point: on the greatest phase within a second (a flat floor: centred on it),
  // as deep as the listed light lost, and the pair's drop in magnitudes as listed.
  const CurveSample& deepest = Deepest(curve);
  const double floor = deepest.fluxTarget;
  std::vector<double> atFloor;
  for (const CurveSample& s : curve.samples) {
    if (s.fluxTarget <= floor + 1e-9) {
      atFloor.push_back(s.secondsFromMax);
    }
  }
  EXPECT_NEAR(0.5 * (atFloor.front() + atFloor.back()), 0.0, 1.0);
  EXPECT_NEAR(1.0 - floor, event->found.depth.fluxDrop, 1e-4);
  const double pairDrop = -2.5 * std::log10(Deepest(curve).fluxPair);
  EXPECT_NEAR(pairDrop, event->found.depth.magnitudeDrop, 1e-3);

  const std::vector<CurveSample> minima = CurveMinima(curve);
  ASSERT_EQ(minima.size(), c.minima);
  EXPECT_TRUE(std::any_of(minima.begin(), minima.end(),
                          [](const CurveSample& m) { return std::abs(m.secondsFromMax) <= 1.0; }));
}

INSTANTIATE_TEST_SUITE_P(Season, PredictedCurve,
                         testing::Values(
                             // 2 % of Europa's light, impact 0.935.
                             CurveCase{"graze_1o2_20260818", MutualKind::Occultation, 1, 2,
                                       CivilSeconds(2026, 8, 18, 16, 36, 48), 1},
                             // Ganymede hides Europa whole for some two minutes: a flat floor at 0.
                             CurveCase{"total_3o2_20260929", MutualKind::Occultation, 3, 2,
                                       CivilSeconds(2026, 9, 29, 19, 48, 17), 1},
                             // 59 % of Europa's light, through the penumbra into the umbra.
                             CurveCase{"eclipse_1e2_20261003", MutualKind::Eclipse, 1, 2,
                                       CivilSeconds(2026, 10, 3, 18, 34, 58), 1},
                             // Io's shadow on Ganymede, 16:12-18:40 UTC: the umbra touched twice in
                             // one passage through the penumbra.
                             CurveCase{"double_1e3_20270302", MutualKind::Eclipse, 1, 3,
                                       CivilSeconds(2027, 3, 2, 16, 46, 37), 2}),
                         [](const testing::TestParamInfo<CurveCase>& row) {
                           return std::string(row.param.name);
                         });

// The moment of a curve's least target flux: the middle of its floor.
double MinimumUtc(const LightCurve& curve) {
  const double floor = Deepest(curve).fluxTarget;
  double first = 0;
  double last = 0;
  bool seen = false;
  for (const CurveSample& s : curve.samples) {
    if (s.fluxTarget <= floor + 1e-12) {
      first = seen ? first : s.utc;
      last = s.utc;
      seen = true;
    }
  }
  return 0.5 * (first + last);
}

TEST(PredictedCurve, OccultationSeenFromTheSite) {
  // Europa occults Callisto, seen from Seoul some 2 s before the Earth's centre sees it.
  const ObserverSite seoul{37.57, 126.98, 38.0};
  const std::int64_t near = CivilSeconds(2026, 10, 14, 15, 19, 12);
  const std::optional<MutualEvent> topocentric = Listed(MutualKind::Occultation, 2, 4, near, seoul);
  const std::optional<MutualEvent> geocentric = Listed(MutualKind::Occultation, 2, 4, near);
  ASSERT_TRUE(topocentric && geocentric);
  ASSERT_TRUE(topocentric->found.topocentric);
  const double siteShift = (topocentric->found.maxTt - geocentric->found.maxTt) * 86400.0;
  ASSERT_GT(std::abs(siteShift), 2.0);

  CurveOptions fromSeoul;
  fromSeoul.site = seoul;
  fromSeoul.stepSeconds = 0.1;
  const LightCurve site = PredictLightCurve(*topocentric, fromSeoul);
  CurveOptions central;
  central.stepSeconds = 0.1;
  const LightCurve centre = PredictLightCurve(*geocentric, central);
  // On the site's listed greatest phase, and moved from the centre's by the listed shift.
  const double siteMin = MinimumUtc(site);
  EXPECT_NEAR(siteMin, static_cast<double>(topocentric->maxUtc), 1.0);
  EXPECT_NEAR(siteMin, UtcSecondsFromTt(topocentric->found.maxTt), 0.2);
  EXPECT_NEAR(siteMin - MinimumUtc(centre), siteShift, 0.2);
  EXPECT_NEAR(1.0 - Deepest(site).fluxTarget, topocentric->found.depth.fluxDrop, 1e-4);
  // The light goes at the site's first contact and comes back at its last, not the centre's.
  const double start = UtcSecondsFromTt(*topocentric->found.startTt);
  const double end = UtcSecondsFromTt(*topocentric->found.endTt);
  for (const CurveSample& s : site.samples) {
    if (s.utc < start - 0.05 || s.utc > end + 0.05) {
      EXPECT_EQ(s.fluxTarget, 1.0) << s.secondsFromMax;
    } else if (s.utc > start + 1.0 && s.utc < end - 1.0) {
      EXPECT_LT(s.fluxTarget, 1.0) << s.secondsFromMax;
    }
  }
}

TEST(PredictedCurve, EclipseTheSameFromTheSite) {
  const ObserverSite seoul{37.57, 126.98, 38.0};
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Eclipse, 1, 2, CivilSeconds(2026, 10, 3, 18, 34, 58), seoul);
  ASSERT_TRUE(event.has_value());
  EXPECT_FALSE(event->found.topocentric);
  CurveOptions fromSeoul;
  fromSeoul.site = seoul;
  const LightCurve site = PredictLightCurve(*event, fromSeoul);
  const LightCurve centre = PredictLightCurve(*event);
  ASSERT_EQ(site.samples.size(), centre.samples.size());
  for (std::size_t i = 0; i < site.samples.size(); ++i) {
    EXPECT_EQ(site.samples[i].utc, centre.samples[i].utc);
    EXPECT_EQ(site.samples[i].fluxTarget, centre.samples[i].fluxTarget);
  }
}

TEST(PredictedCurve, TwoMinimaOfOnePassageBothInsideItsContacts) {
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Eclipse, 1, 3, CivilSeconds(2027, 3, 2, 16, 46, 37));
  ASSERT_TRUE(event.has_value());
  const LightCurve curve = PredictLightCurve(*event);
  const std::vector<CurveSample> minima = CurveMinima(curve);
  ASSERT_EQ(minima.size(), 2U);
  const double start = UtcSecondsFromTt(*event->found.startTt);
  const double end = UtcSecondsFromTt(*event->found.endTt);
  EXPECT_NEAR(start, static_cast<double>(CivilSeconds(2027, 3, 2, 16, 12, 0)), 120.0);
  EXPECT_NEAR(end, static_cast<double>(CivilSeconds(2027, 3, 2, 18, 40, 0)), 120.0);
  for (const CurveSample& m : minima) {
    EXPECT_GT(m.utc, start);
    EXPECT_LT(m.utc, end);
  }
  // The light comes back up between them, and the later one is the shallower.
  const double between = 0.5 * (minima[0].utc + minima[1].utc);
  const auto mid = std::find_if(curve.samples.begin(), curve.samples.end(),
                                [&](const CurveSample& s) { return s.utc >= between; });
  ASSERT_NE(mid, curve.samples.end());
  EXPECT_GT(mid->fluxTarget, std::max(minima[0].fluxTarget, minima[1].fluxTarget));
  EXPECT_LT(minima[0].fluxTarget, minima[1].fluxTarget);
  EXPECT_GT(minima[1].utc - minima[0].utc, 600.0);
}

TEST(PredictedCurve, EventAtTheSpansEdgeHasItsWholeCurve) {
  // Listed from a span that ends one second after its greatest phase, the eclipse of
  // 2026-10-03 has the same curve as from a span that holds it whole.
  const std::int64_t max = CivilSeconds(2026, 10, 3, 18, 34, 58);
  MutualListOptions alone;  // the greatest phase above is L1.2's
  alone.theory = MoonTheory::L12;
  const std::vector<MutualEvent> edge = FindMutualEvents(max - 1800, max + 1, alone);
  const auto found = std::find_if(edge.begin(), edge.end(), [](const MutualEvent& e) {
    return e.found.kind == MutualKind::Eclipse && e.found.actor == 1 && e.found.target == 2;
  });
  ASSERT_NE(found, edge.end());
  ASSERT_EQ(found->maxUtc, max);
  const std::optional<MutualEvent> whole = Listed(MutualKind::Eclipse, 1, 2, max);
  ASSERT_TRUE(whole.has_value());
  const LightCurve a = PredictLightCurve(*found);
  const LightCurve b = PredictLightCurve(*whole);
  ASSERT_EQ(a.samples.size(), b.samples.size());
  EXPECT_GT(a.samples.back().utc, static_cast<double>(max) + 120.0);
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    EXPECT_EQ(a.samples[i].utc, b.samples[i].utc);
    EXPECT_NEAR(a.samples[i].fluxTarget, b.samples[i].fluxTarget, 1e-9);
  }
}

// The same passage found by searches over other spans (a day about it, the week it falls in,
// the window's list from noon) has contacts that differ in their last bits; its curve is the
// same to the bit, so that the events window writes what `curve` writes for it.
struct SameCurveCase {
  std::string name;
  MutualKind kind;
  int actor;
  int target;
  std::int64_t near;  // within minutes of its greatest phase on L1.2, UTC
  std::optional<ObserverSite> site;
  MoonTheory theory;
};

class SameCurve : public ::testing::TestWithParam<SameCurveCase> {};

TEST_P(SameCurve, FromEverySpan) {
  const SameCurveCase& c = GetParam();
  MutualListOptions options;
  options.includeHidden = true;
  options.site = c.site;
  options.theory = c.theory;
  std::vector<LightCurve> curves;
  std::optional<std::int64_t> max;  // the first search's greatest phase, the others' too
  for (const auto& [from, to] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {c.near - 43'200, c.near + 43'200},
           {c.near - (3 * 86'400) - 1234, c.near + (4 * 86'400)},
           {c.near - (7 * 3600), c.near + (17 * 3600) + 59}}) {
    for (const MutualEvent& e : FindMutualEvents(from, to, options)) {
      if (e.found.kind == c.kind && e.found.actor == c.actor && e.found.target == c.target &&
          std::abs(e.maxUtc - c.near) < 600 && e.maxUtc == max.value_or(e.maxUtc)) {
        max = e.maxUtc;
        CurveOptions curve;
        curve.site = c.site;
        curves.push_back(PredictLightCurve(e, curve));
      }
    }
  }
  ASSERT_EQ(curves.size(), 3U);
  for (std::size_t k = 1; k < curves.size(); ++k) {
    ASSERT_EQ(curves[k].samples.size(), curves[0].samples.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < curves[0].samples.size(); ++i) {
      const CurveSample& a = curves[0].samples[i];
      const CurveSample& b = curves[k].samples[i];
      differ += a.utc != b.utc || a.fluxTarget != b.fluxTarget || a.fluxPair != b.fluxPair ? 1 : 0;
    }
    EXPECT_EQ(differ, 0U) << "span " << k;
  }
  // Not a curve at 1 everywhere: the test would then hold of anything.
  EXPECT_LT(Deepest(curves[0]).fluxTarget, 0.95);
}

INSTANTIATE_TEST_SUITE_P(
    PredictedCurve, SameCurve,
    ::testing::Values(
        // Io's shadow on Ganymede, 2027-03-02, the second minimum of a double event.
        SameCurveCase{"DoubleEventsSecondMinimum", MutualKind::Eclipse, 1, 3,
                      CivilSeconds(2027, 3, 2, 18, 5, 0), std::nullopt, MoonTheory::L12},
        SameCurveCase{"DoubleEventsSecondMinimumCorrected", MutualKind::Eclipse, 1, 3,
                      CivilSeconds(2027, 3, 2, 18, 5, 0), std::nullopt, MoonTheory::L12Jup365},
        // Ganymede's shadow on Io, 2026-12-24.
        SameCurveCase{"EclipseCorrected", MutualKind::Eclipse, 3, 1,
                      CivilSeconds(2026, 12, 24, 18, 2, 0), std::nullopt, MoonTheory::L12Jup365},
        // Europa occults Ganymede, 2026-12-27, seen from Seoul.
        SameCurveCase{"OccultationSeenFromASite", MutualKind::Occultation, 2, 3,
                      CivilSeconds(2026, 12, 27, 11, 53, 0), ObserverSite{37.57, 126.98, 38},
                      MoonTheory::L12}),
    [](const testing::TestParamInfo<SameCurveCase>& row) { return row.param.name; });

TEST(PredictedCurve, StepAndSpanAsAsked) {
  const std::optional<MutualEvent> event =
      Listed(MutualKind::Occultation, 3, 2, CivilSeconds(2026, 9, 29, 19, 48, 17));
  ASSERT_TRUE(event.has_value());
  CurveOptions options;
  options.stepSeconds = 0.5;
  options.fromUtc = static_cast<double>(event->maxUtc) - 30.25;
  options.toUtc = static_cast<double>(event->maxUtc) + 10.0;
  const LightCurve curve = PredictLightCurve(*event, options);
  ASSERT_EQ(curve.samples.size(), 82U);  // -30.5 ... +10 by halves
  EXPECT_EQ(curve.samples.front().secondsFromMax, -30.5);
  EXPECT_EQ(curve.samples.back().secondsFromMax, 10.0);
  // Totality lasts longer than a minute: all of this is dark.
  for (const CurveSample& s : curve.samples) {
    EXPECT_EQ(s.fluxTarget, 0.0);
  }
}

TEST(PredictedCurve, PassageThatMayMissStaysLevel) {
  // A near miss listed as possible has no contacts: its curve is flat, ten minutes long.
  MutualEvent event;
  event.found.kind = MutualKind::Occultation;
  event.found.actor = 3;
  event.found.target = 2;
  event.maxUtc = CivilSeconds(2026, 10, 14, 2, 39, 41);
  event.found.maxTt = TtFromUtcSeconds(static_cast<double>(event.maxUtc));
  const LightCurve curve = PredictLightCurve(event);
  ASSERT_EQ(curve.samples.size(), 601U);
  for (const CurveSample& s : curve.samples) {
    EXPECT_EQ(s.fluxTarget, 1.0);
  }
  EXPECT_TRUE(CurveMinima(curve).empty());
}

// Minima of hand-built curves: a flat floor is one minimum at its middle; a wiggle shallower
// than the threshold is none; two dips are two.
struct MinimaCase {
  const char* name;
  std::vector<double> flux;
  std::vector<double> expected;  // secondsFromMax of the minima
};

class Minima : public testing::TestWithParam<MinimaCase> {};

TEST_P(Minima, Found) {
  LightCurve curve;
  for (std::size_t i = 0; i < GetParam().flux.size(); ++i) {
    CurveSample s;
    s.secondsFromMax = static_cast<double>(i);
    s.fluxTarget = GetParam().flux[i];
    curve.samples.push_back(s);
  }
  std::vector<double> found;
  for (const CurveSample& m : CurveMinima(curve, 0.01)) {
    found.push_back(m.secondsFromMax);
  }
  EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Minima,
    testing::Values(MinimaCase{"one_dip", {1, 0.9, 0.5, 0.9, 1}, {2}},
                    MinimaCase{"flat_floor", {1, 0.5, 0, 0, 0, 0.5, 1}, {3}},
                    MinimaCase{"two_dips", {1, 0.6, 0.8, 0.7, 1}, {1, 3}},
                    MinimaCase{"wiggle_below_threshold", {1, 0.6, 0.605, 0.6001, 1}, {1}},
                    MinimaCase{"level", {1, 1, 1}, {}},
                    MinimaCase{"falling_to_the_end", {1, 0.8, 0.5}, {}}),
    [](const testing::TestParamInfo<MinimaCase>& row) { return std::string(row.param.name); });

TEST(QuickEclipseFluxDrop, AgreesWithTheListedOne) {
  // Callisto's, Io's and Ganymede's shadows on the others, from outside the penumbra through
  // the centre (umbra, antumbra, penumbra only).
  struct Shadow {
    double umbra, penumbra, target;
  };
  for (const Shadow& sh : {Shadow{1700.0, 3100.0, 2631.2}, Shadow{-150.0, 3700.0, 1560.8},
                           Shadow{2500.0, 2760.0, 1821.6}, Shadow{900.0, 2300.0, 2410.3}}) {
    for (double s = 0; s < sh.penumbra + sh.target + 100.0; s += 7.3) {
      EXPECT_NEAR(QuickEclipseFluxDrop(s, sh.umbra, sh.penumbra, sh.target),
                  EclipseFluxDrop(s, sh.umbra, sh.penumbra, sh.target), 2e-5)
          << s;
    }
  }
}

}  // namespace
}  // namespace jovilabe::events
