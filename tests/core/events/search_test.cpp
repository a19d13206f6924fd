// The bracketing search: complete, exact, and honest about what can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {
namespace {

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Jan2016 = 1'451'606'400;  // 2016-01-01 00:00 UTC
constexpr double Second = 1.0 / 86400.0;

// The same contacts on the geometric disk, where the plain scan can follow them.
const EventModel GeometricDisk{ShadowModel::Cylinder, false};

TEST(Search, FindsWhatAMinuteByMinuteScanFinds) {
  const double first = TtFromUtcSeconds(static_cast<double>(Jan2016));
  const double last = first + 45.0;
  const SlowBodyTrack track(first - 10, last + 10);
  for (int moon = 0; moon < 4; ++moon) {
    const std::vector<FoundEvent> smart = SearchMoonEvents(track, moon, first, last, GeometricDisk);
    const std::vector<FoundEvent> scan =
        ScanMoonEvents(track, moon, first, last, 1.0 / 1440.0, GeometricDisk);
    ASSERT_FALSE(scan.empty()) << moon;
    EXPECT_EQ(smart.size(), scan.size()) << moon;
    for (const FoundEvent& s : scan) {
      const auto match = std::find_if(smart.begin(), smart.end(), [&](const FoundEvent& f) {
        return f.kind == s.kind && std::abs(f.tt - s.tt) <= Second;
      });
      EXPECT_NE(match, smart.end())
          << "moon " << moon + 1 << " " << EventName(s.kind) << " at " << s.tt;
    }
  }
}

TEST(Search, GrazingCallistoShadowTransit) {
  // On 2013-07-20 the centre of Callisto's shadow only grazes Jupiter's south limb for a few
  // minutes: a passage a step of ten minutes would step over.
  const double first = TtFromUtcSeconds(1'374'278'400.0);  // 2013-07-20 00:00 UTC
  const double last = first + 1.0;
  const SlowBodyTrack track(first - 10, last + 10);
  std::vector<FoundEvent> shadow;
  for (const FoundEvent& f : SearchMoonEvents(track, 3, first, last, GeometricDisk)) {
    if (f.kind == EventKind::ShadowStart || f.kind == EventKind::ShadowEnd) {
      shadow.push_back(f);
    }
  }
  ASSERT_EQ(shadow.size(), 2U);
  EXPECT_EQ(shadow[0].kind, EventKind::ShadowStart);
  EXPECT_EQ(shadow[1].kind, EventKind::ShadowEnd);
  const double minutes = (shadow[1].tt - shadow[0].tt) * 1440.0;
  EXPECT_GT(minutes, 1.0);
  EXPECT_LT(minutes, 25.0);  // about 20 minutes in the complete theory
  EXPECT_LT(shadow[0].depthKm, 200.0);
  // Near its closest approach a graze runs on a parabola: the depth is half the curvature
  // times the square of half the passage.
  for (const FoundEvent& contact : shadow) {
    const double halfMinutes = minutes / 2.0;
    EXPECT_NEAR(0.5 * contact.curvatureKmPerMin2 * halfMinutes * halfMinutes, contact.depthKm,
                0.1 * contact.depthKm);
  }

  // A scan fine enough to see it agrees to the second.
  const std::vector<FoundEvent> fine =
      ScanMoonEvents(track, 3, shadow[0].tt - 0.01, shadow[1].tt + 0.01, 5 * Second, GeometricDisk);
  ASSERT_GE(fine.size(), 2U);
  const auto shadowOf = [&](EventKind kind) {
    return std::find_if(fine.begin(), fine.end(),
                        [&](const FoundEvent& f) { return f.kind == kind; });
  };
  ASSERT_NE(shadowOf(EventKind::ShadowStart), fine.end());
  ASSERT_NE(shadowOf(EventKind::ShadowEnd), fine.end());
  EXPECT_NEAR(shadowOf(EventKind::ShadowStart)->tt, shadow[0].tt, Second);
  EXPECT_NEAR(shadowOf(EventKind::ShadowEnd)->tt, shadow[1].tt, Second);

  // A grazing contact's time is far less sure than a central one's.
  const double grazingBar = UncertaintyMinutes(shadow[0], MoonTheory::L12);
  const std::vector<FoundEvent> central =
      SearchMoonEvents(track, 3, first + 8.0, first + 26.0, GeometricDisk);
  ASSERT_FALSE(central.empty());
  double narrowest = 1e9;
  for (const FoundEvent& f : central) {
    narrowest = std::min(narrowest, UncertaintyMinutes(f, MoonTheory::L12));
  }
  EXPECT_GT(grazingBar, 2.5 * narrowest);
  // The shadow dips deeper than the across-track error, so the passage itself is sure; its
  // contacts are not, by more than a minute.
  const double year = 2000.0 + (shadow[0].tt / 365.25);
  EXPECT_GT(shadow[0].depthKm, BarSigmas * PositionUncertainty(3, year).acrossKm);
  EXPECT_GT(grazingBar, 1.0);
  EXPECT_LT(grazingBar, minutes / 2.0);
}

TEST(FindEvents, SplitIntervalsAddUp) {
  const std::int64_t from = Jan2016 + 12345;
  const std::int64_t to = from + (10 * Day);
  const std::vector<SatelliteEvent> whole = FindEvents(from, to);
  ASSERT_GT(whole.size(), 10U);
  // Split in the middle of an event's duration and exactly on an event's second.
  for (const std::int64_t split :
       {whole[5].utcSeconds, whole[5].utcSeconds + 1, from + (5 * Day) + 7}) {
    std::vector<SatelliteEvent> joined = FindEvents(from, split);
    const std::vector<SatelliteEvent> second = FindEvents(split, to);
    for (const SatelliteEvent& e : joined) {
      EXPECT_LT(e.utcSeconds, split);
    }
    for (const SatelliteEvent& e : second) {
      EXPECT_GE(e.utcSeconds, split);
    }
    joined.insert(joined.end(), second.begin(), second.end());
    ASSERT_EQ(joined.size(), whole.size()) << split;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(joined[i].utcSeconds, whole[i].utcSeconds);
      EXPECT_EQ(joined[i].kind, whole[i].kind);
      EXPECT_EQ(joined[i].moon, whole[i].moon);
    }
  }
}

// A list that starts at an event's own listed second (the window's clock moved to it, then
// "From the window's time") starts with that event, whether its moment falls before or after
// the second's middle; one that ends at that second leaves it out.
TEST(FindEvents, SpanFromAnEventsOwnSecondHoldsIt) {
  SearchOptions all;
  all.includeHidden = true;
  const std::vector<SatelliteEvent> list = FindEvents(Jan2016, Jan2016 + (10 * Day), all);
  ASSERT_GT(list.size(), 60U);
  int early = 0;  // events whose moment lies before their listed second
  for (const SatelliteEvent& e : list) {
    const std::vector<SatelliteEvent> from = FindEvents(e.utcSeconds, e.utcSeconds + 1, all);
    const auto same = [&](const SatelliteEvent& f) { return f.moon == e.moon && f.kind == e.kind; };
    EXPECT_EQ(std::count_if(from.begin(), from.end(), same), 1)
        << e.moon << " " << EventName(e.kind) << " at " << e.utcSeconds;
    const std::vector<SatelliteEvent> before = FindEvents(e.utcSeconds - 60, e.utcSeconds, all);
    EXPECT_EQ(std::count_if(before.begin(), before.end(), same), 0) << e.utcSeconds;
    if (UtcSecondsFromTt(e.tt) < static_cast<double>(e.utcSeconds)) {
      ++early;
    }
  }
  // Both halves of the second are among them.
  EXPECT_GT(early, 10);
  EXPECT_LT(early, static_cast<int>(list.size()) - 10);
}

TEST(FindEvents, StartingInsideATransitGivesOnlyItsEnd) {
  const std::vector<SatelliteEvent> list = FindEvents(Jan2016, Jan2016 + (3 * Day));
  const auto start = std::find_if(list.begin(), list.end(), [](const SatelliteEvent& e) {
    return e.moon == 1 && e.kind == EventKind::TransitStart;
  });
  ASSERT_NE(start, list.end());
  const auto end = std::find_if(start, list.end(), [](const SatelliteEvent& e) {
    return e.moon == 1 && e.kind == EventKind::TransitEnd;
  });
  ASSERT_NE(end, list.end());
  const std::int64_t middle = (start->utcSeconds + end->utcSeconds) / 2;
  SearchOptions io;
  io.moons = {true, false, false, false};
  const std::vector<SatelliteEvent> after = FindEvents(middle, middle + Day, io);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().kind, EventKind::TransitEnd);
  EXPECT_EQ(after.front().utcSeconds, end->utcSeconds);
  for (const SatelliteEvent& e : after) {
    EXPECT_EQ(e.moon, 1);
  }
}

TEST(FindEvents, HiddenEventsAreMarkedAndLeftOutByDefault) {
  const std::int64_t to = Jan2016 + (31 * Day);
  const std::vector<SatelliteEvent> shown = FindEvents(Jan2016, to);
  SearchOptions all;
  all.includeHidden = true;
  const std::vector<SatelliteEvent> everything = FindEvents(Jan2016, to, all);
  std::vector<SatelliteEvent> visible;
  int hidden = 0;
  for (const SatelliteEvent& e : everything) {
    if (e.visible) {
      visible.push_back(e);
      continue;
    }
    ++hidden;
    // Only a moon can be hidden: a transit or its shadow on the disk is always in view.
    EXPECT_TRUE(e.kind == EventKind::EclipseDisappear || e.kind == EventKind::EclipseReappear ||
                e.kind == EventKind::OccultationDisappear ||
                e.kind == EventKind::OccultationReappear)
        << EventName(e.kind);
  }
  // Before opposition Io goes into eclipse and comes out from behind the disk: it goes behind
  // the disk while eclipsed, and leaves the shadow while occulted, unseen.
  EXPECT_GE(hidden, 20);
  ASSERT_EQ(visible.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(visible[i].utcSeconds, shown[i].utcSeconds);
    EXPECT_TRUE(shown[i].visible);
  }
}

TEST(FindEvents, ListIsOrderedAndItsYearsBounded) {
  // The span's ends are the whole days inside the moons' theory.
  EXPECT_EQ(EarliestUtcSeconds, CivilSeconds(1130, 4, 5, 0, 0, 0));
  EXPECT_EQ(LatestUtcSeconds, CivilSeconds(2762, 9, 26, 23, 59, 59));
  const double before =
      ChebyshevArgument(TtFromUtcSeconds(static_cast<double>(EarliestUtcSeconds)));
  const double after = ChebyshevArgument(TtFromUtcSeconds(static_cast<double>(LatestUtcSeconds)));
  EXPECT_GT(before, -1.0);
  EXPECT_LT(before, -0.99999);
  EXPECT_LT(after, 1.0);
  EXPECT_GT(after, 0.99999);
  // The first and last days the theory is taken for, and beyond them nothing.
  const std::vector<SatelliteEvent> first =
      FindEvents(EarliestUtcSeconds, EarliestUtcSeconds + (3 * Day));
  const std::vector<SatelliteEvent> last =
      FindEvents(LatestUtcSeconds - (3 * Day), LatestUtcSeconds + 1);
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(last.empty());
  EXPECT_TRUE(FindEvents(EarliestUtcSeconds - (10 * Day), EarliestUtcSeconds).empty());
  EXPECT_TRUE(FindEvents(LatestUtcSeconds + 1, LatestUtcSeconds + (10 * Day)).empty());
  EXPECT_TRUE(FindEvents(Jan2016, Jan2016).empty());
  EXPECT_TRUE(FindEvents(Jan2016 + Day, Jan2016).empty());
  // Far from the present the clock's own uncertainty widens every bar: Delta T is known to
  // 40 s in 1130 and forecast to 13 minutes in 2762.
  for (const SatelliteEvent& e : first) {
    EXPECT_GT(e.uncertaintyMinutes, 1.0);
  }
  for (const SatelliteEvent& e : last) {
    EXPECT_GT(e.uncertaintyMinutes, 2.5);
  }
  for (const auto* list : {&first, &last}) {
    EXPECT_TRUE(std::is_sorted(list->begin(), list->end(), [](const auto& a, const auto& b) {
      return a.utcSeconds < b.utcSeconds;
    }));
    for (const SatelliteEvent& e : *list) {
      EXPECT_GT(e.uncertaintyMinutes, 0.0);
      EXPECT_TRUE(std::isfinite(e.uncertaintyMinutes));
    }
  }
}

}  // namespace
}  // namespace jovilabe::events
