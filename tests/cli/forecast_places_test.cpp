// The moons' places from the forecast's theory, as `at --precise` and the window's choice show
// them: at each contact the search finds, the moon (or its shadow) stands on Jupiter's limb,
// or on the edge of its shadow, within a few seconds of its motion.
#include "events/moon_places.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "events/satellite_events.hpp"

namespace jovilabe::events {
namespace {

// A moon's distance from the edge it crosses at a contact, in equatorial radii (disk stretched
// into the unit circle).
double EdgeDistance(const MoonPlaces& p, const SatelliteEvent& e) {
  const auto i = static_cast<std::size_t>(e.moon - 1);
  switch (e.kind) {
    case EventKind::TransitStart:
    case EventKind::TransitEnd:
    case EventKind::OccultationDisappear:
    case EventKind::OccultationReappear:
      return std::hypot(p.x[i], p.y[i]) - 1.0;
    case EventKind::ShadowStart:
    case EventKind::ShadowEnd:
      return std::hypot(p.x[i] + p.ex[i], p.y[i] + p.ey[i]) - 1.0;
    case EventKind::EclipseDisappear:
    case EventKind::EclipseReappear:
      return std::hypot(p.x[i] - p.ex[i], p.y[i] - p.ey[i]) - 1.0;
  }
  return 1.0;
}

TEST(ForecastPlaces, EveryContactOfAMonthStandsOnItsEdge) {
  // January 2027 (UTC), every kind for every moon, the hidden events too.
  const std::int64_t from = 1798761600;
  const std::vector<SatelliteEvent> found = FindEvents(from, from + 31 * 86400);
  ASSERT_GT(found.size(), 100U);
  std::array<int, AllEventKinds.size()> kinds{};
  for (const SatelliteEvent& e : found) {
    const MoonPlaces p = ComputeMoonPlaces(e.tt);
    // The eclipses are found against the shadow's cone, the offset follows the sunlight as a
    // cylinder: Callisto's umbra is some 0.02 radii narrower at its distance. A transit or a
    // shadow that leaves the disk over its dark limb ends where it crosses the terminator, up
    // to about 0.01 radii inside the limb; the window's own method is off by up to some 0.1.
    const bool eclipse =
        e.kind == EventKind::EclipseDisappear || e.kind == EventKind::EclipseReappear;
    const bool overTheTerminator =
        e.kind == EventKind::TransitEnd || e.kind == EventKind::ShadowEnd ||
        e.kind == EventKind::TransitStart || e.kind == EventKind::ShadowStart;
    EXPECT_NEAR(EdgeDistance(p, e), 0.0,
                eclipse             ? 0.03
                : overTheTerminator ? 0.012
                                    : 0.005)
        << "moon " << e.moon << " " << EventName(e.kind) << " at " << e.utcSeconds;
    ++kinds.at(static_cast<std::size_t>(e.kind));
    // In front while it transits or casts its shadow, behind at an occultation.
    const auto i = static_cast<std::size_t>(e.moon - 1);
    const double frontness = std::cos(p.u[i]);
    if (e.kind == EventKind::TransitStart || e.kind == EventKind::ShadowStart) {
      EXPECT_GT(frontness, 0.0) << e.utcSeconds;
    } else if (e.kind == EventKind::OccultationDisappear) {
      EXPECT_LT(frontness, 0.0) << e.utcSeconds;
    }
  }
  for (const int count : kinds) {
    EXPECT_GT(count, 0);
  }
}

}  // namespace
}  // namespace jovilabe::events
