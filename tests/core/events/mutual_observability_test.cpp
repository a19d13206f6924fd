// The mutual events' two depths, the target's surroundings and what of the whole event a site
// observes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/event_listing.hpp"
#include "events/mutual_observability.hpp"

namespace jovilabe::events {
namespace {

struct DropCase {
  const char* name;
  double fluxDrop;
  std::optional<double> magnitudes;  // none: all the light lost
};

class TargetDrop : public testing::TestWithParam<DropCase> {};

TEST_P(TargetDrop, InMagnitudesUntilAllTheLightIsLost) {
  const DropCase& c = GetParam();
  const std::optional<double> drop = TargetMagnitudeDrop(c.fluxDrop);
  ASSERT_EQ(drop.has_value(), c.magnitudes.has_value());
  if (drop) {
    EXPECT_NEAR(*drop, *c.magnitudes, 1e-9);
  }
}

// -2.5 log10(1 - f); the threshold is what shows as 100.0 % lost.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetDrop,
    testing::Values(DropCase{"none", 0.0, 0.0}, DropCase{"half", 0.5, 2.5 * std::log10(2.0)},
                    DropCase{"ninety_percent", 0.9, 2.5},
                    DropCase{"just_above_the_total", 1.0 - 0.0006, -2.5 * std::log10(0.0006)},
                    DropCase{"just_below_the_total", 1.0 - 0.0004, std::nullopt},
                    DropCase{"total", 1.0, std::nullopt}),
    [](const testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST(PairDrop, IsTheTargetsShareOfTheCombinedLight) {
  // Io (0.63 x 1821.6^2) and Callisto (0.17 x 2410.3^2): Io is 2.1 times as bright.
  const double io = 0.63 * 1821.6 * 1821.6;
  const double callisto = 0.17 * 2410.3 * 2410.3;
  EXPECT_NEAR(PairFluxDrop(3, 0, 1.0), io / (io + callisto), 1e-12);
  EXPECT_NEAR(PairFluxDrop(0, 3, 0.5), 0.5 * callisto / (io + callisto), 1e-12);
  // The magnitudes of the pair's drop are those of the same fraction.
  EXPECT_NEAR(-2.5 * std::log10(1.0 - PairFluxDrop(1, 2, 0.4)), CombinedMagnitudeDrop(1, 2, 0.4),
              1e-12);
  EXPECT_EQ(QuotedDropOf(MutualKind::Eclipse), QuotedDrop::Target);
  EXPECT_EQ(QuotedDropOf(MutualKind::Occultation), QuotedDrop::Pair);
}

// The season's midst from Seoul: every event with its surroundings and its sky.
std::vector<ListedMutual> Season() {
  MutualQuery query;
  query.fromUtc = 1'790'000'000;  // 2026-09-21
  query.toUtc = query.fromUtc + (200 * 86'400);
  query.includeHidden = true;
  query.site = ObserverSite{37.57, 126.98, 38.0};
  return ListMutualEvents(query);
}

TEST(MutualSurroundings, AgreeWithWhereTheTargetIs) {
  const std::vector<ListedMutual> season = Season();
  ASSERT_GT(season.size(), 100U);
  int onDisk = 0;
  for (const ListedMutual& m : season) {
    const MutualEvent& e = m.event;
    const std::string name = std::to_string(e.maxUtc);
    // In front of the disk, or behind it, the target is inside the limb; seen, off the disk,
    // outside it. Jupiter's disk is under 25" in radius.
    if (e.onDisk) {
      ++onDisk;
      EXPECT_LT(m.around.limbDistanceArcsec, 0) << name;
      EXPECT_GT(m.around.limbDistanceArcsec, -25) << name;
    } else if (e.visible) {
      EXPECT_GT(m.around.limbDistanceArcsec, -0.5) << name;  // a moon in the shadow's edge
    }
    // An occultation's actor overlaps the target: it is always a neighbour, the nearest.
    if (e.found.kind == MutualKind::Occultation && e.startUtc) {
      ASSERT_FALSE(m.around.neighbours.empty()) << name;
      EXPECT_EQ(m.around.neighbours.front().moon, e.found.actor) << name;
      EXPECT_LT(m.around.neighbours.front().distanceArcsec, 2.5) << name;
    }
    for (std::size_t i = 0; i < m.around.neighbours.size(); ++i) {
      EXPECT_NE(m.around.neighbours[i].moon, e.found.target) << name;
      EXPECT_LT(m.around.neighbours[i].distanceArcsec, NeighbourArcsec) << name;
      if (i > 0) {
        EXPECT_GE(m.around.neighbours[i].distanceArcsec, m.around.neighbours[i - 1].distanceArcsec);
      }
    }
    EXPECT_GE(m.around.sunElongationDeg, 0);
    EXPECT_LE(m.around.sunElongationDeg, 180);
  }
  EXPECT_GT(onDisk, 0);
}

// The stretch observable begins and ends where the sky's judgement changes, to the second,
// or at the contacts; the fraction is its share of the duration where there is one stretch.
TEST(MutualSkySpan, EdgesAreWhereTheSkyChanges) {
  const std::vector<ListedMutual> season = Season();
  const ObserverSite seoul{37.57, 126.98, 38.0};
  const SiteSky sky(seoul, 1'790'000'000.0 - 86'400, 1'790'000'000.0 + (201 * 86'400));
  const SeeingLimits limits;
  const auto observable = [&](std::int64_t t) {
    return IsObservable(SkyAt(sky, static_cast<double>(t)), limits);
  };
  int whole = 0;
  int part = 0;
  int none = 0;
  for (const ListedMutual& m : season) {
    ASSERT_TRUE(m.whole.has_value());
    const MutualEvent& e = m.event;
    const MutualSkySpan& w = *m.whole;
    const std::string name = std::to_string(e.maxUtc);
    if (!e.startUtc || !e.endUtc) {
      continue;
    }
    ASSERT_TRUE(w.jupiterAltitudeStartDeg && w.jupiterAltitudeEndDeg) << name;
    EXPECT_NEAR(*w.jupiterAltitudeStartDeg,
                sky.Jupiter(static_cast<double>(*e.startUtc)).altitudeDeg, 1e-9);
    EXPECT_EQ(m.site->observable, observable(e.maxUtc)) << name;
    if (!w.observableFromUtc) {
      ++none;
      EXPECT_EQ(w.observableFraction, 0.0) << name;
      EXPECT_FALSE(observable(*e.startUtc) || observable(e.maxUtc) || observable(*e.endUtc));
      continue;
    }
    const std::int64_t from = *w.observableFromUtc;
    const std::int64_t until = *w.observableUntilUtc;
    ASSERT_LE(*e.startUtc, from) << name;
    ASSERT_LE(from, until) << name;
    ASSERT_LE(until, *e.endUtc) << name;
    EXPECT_TRUE(observable(from) && observable(until)) << name;
    EXPECT_TRUE(from == *e.startUtc || !observable(from - 1)) << name;
    EXPECT_TRUE(until == *e.endUtc || !observable(until + 1)) << name;
    if (from == *e.startUtc && until == *e.endUtc) {
      ++whole;
      EXPECT_EQ(w.observableFraction, 1.0) << name;
    } else {
      ++part;
      EXPECT_NEAR(w.observableFraction,
                  static_cast<double>(until - from) / static_cast<double>(*e.endUtc - *e.startUtc),
                  1e-9)
          << name;
    }
  }
  // The season holds all three.
  EXPECT_GT(whole, 0);
  EXPECT_GT(part, 0);
  EXPECT_GT(none, 0);
}

}  // namespace
}  // namespace jovilabe::events
