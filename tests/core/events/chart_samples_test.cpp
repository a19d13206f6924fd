// The chart's samples against the list of events: a moon's state changes where, and only where,
// the list has that moon's contact; the offsets put the contacts on the limb.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "events/chart_samples.hpp"
#include "events/event_search.hpp"
#include "events/jupiter_figure.hpp"
#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

constexpr std::int64_t From = 1'798'761'600 + 1'234;  // 2027-01-01 00:20:34 UTC
constexpr std::int64_t Days = 12;
constexpr std::int64_t To = From + (Days * 86'400);

SlowBodyTrack TrackFor(std::int64_t from, std::int64_t to) {
  const double margin = EventSearchMarginDays();
  return {TtFromUtcSeconds(static_cast<double>(from)) - margin,
          TtFromUtcSeconds(static_cast<double>(to)) + margin};
}

std::vector<SatelliteEvent> AllEvents(std::int64_t from, std::int64_t to) {
  SearchOptions all;
  all.includeHidden = true;
  return FindEvents(from, to, all);
}

// Which of a moon's two flags an event turns: its state (a transit, behind, eclipsed) or its
// shadow on the disk.
bool MovesShadow(EventKind kind) {
  return kind == EventKind::ShadowStart || kind == EventKind::ShadowEnd;
}

TEST(ChartSamples, StateChangesFallOnListedContacts) {
  const SlowBodyTrack track = TrackFor(From, To);
  const std::vector<SatelliteEvent> events = AllEvents(From, To);
  ASSERT_GT(events.size(), 80U);
  constexpr std::int64_t Step = 60;
  const std::vector<ChartSample> samples = SampleChart(track, From, To, Step);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>((To - From) / Step));
  std::vector<bool> matched(events.size(), false);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    for (int moon = 0; moon < 4; ++moon) {
      const MoonPlace& a = samples[i - 1].moons.at(static_cast<std::size_t>(moon));
      const MoonPlace& b = samples[i].moons.at(static_cast<std::size_t>(moon));
      for (const bool shadow : {false, true}) {
        const bool changed = shadow ? a.ShadowOnDisk() != b.ShadowOnDisk() : a.state != b.state;
        if (!changed) {
          continue;
        }
        // A listed contact of this moon between the two samples.
        bool found = false;
        for (std::size_t e = 0; e < events.size(); ++e) {
          const SatelliteEvent& event = events[e];
          if (event.moon == moon + 1 && MovesShadow(event.kind) == shadow &&
              static_cast<double>(event.utcSeconds) >= samples[i - 1].utcSeconds - 1 &&
              static_cast<double>(event.utcSeconds) <= samples[i].utcSeconds + 1) {
            found = true;
            matched[e] = true;
          }
        }
        EXPECT_TRUE(found) << "moon " << moon + 1 << (shadow ? " shadow" : " state")
                           << " changes near " << samples[i].utcSeconds << " with no event";
      }
    }
  }
  // And each listed contact changes a state between the samples around it, but for an eclipse
  // of a moon behind the disk (hidden: it stays behind).
  for (std::size_t e = 0; e < events.size(); ++e) {
    const bool inside = events[e].utcSeconds >= From + Step && events[e].utcSeconds < To - Step;
    const bool eclipse = events[e].kind == EventKind::EclipseDisappear ||
                         events[e].kind == EventKind::EclipseReappear;
    if (eclipse && !events[e].visible) {
      continue;
    }
    EXPECT_TRUE(matched[e] || !inside)
        << "moon " << events[e].moon << ' ' << EventName(events[e].kind) << " at "
        << events[e].utcSeconds << " changes nothing";
  }
}

TEST(ChartSamples, StatesTurnWithinSecondsOfEachContact) {
  const SlowBodyTrack track = TrackFor(From, To);
  for (const SatelliteEvent& event : AllEvents(From, To)) {
    const int moon = event.moon - 1;
    const double t = static_cast<double>(event.utcSeconds);
    const MoonPlace before = PlaceMoon(track, moon, t - 3);
    const MoonPlace after = PlaceMoon(track, moon, t + 3);
    const MoonPlace at = PlaceMoon(track, moon, t);
    const std::string what = std::string(EventName(event.kind)) + " of moon " +
                             std::to_string(event.moon) + " at " + std::to_string(t);
    switch (event.kind) {
      case EventKind::TransitStart:
        EXPECT_NE(before.state, TrackState::Transit) << what;
        EXPECT_EQ(after.state, TrackState::Transit) << what;
        break;
      case EventKind::TransitEnd:
        EXPECT_EQ(before.state, TrackState::Transit) << what;
        EXPECT_NE(after.state, TrackState::Transit) << what;
        break;
      case EventKind::OccultationDisappear:
        EXPECT_EQ(after.state, TrackState::Behind) << what;
        EXPECT_NE(before.state, TrackState::Behind) << what;
        break;
      case EventKind::OccultationReappear:
        EXPECT_EQ(before.state, TrackState::Behind) << what;
        EXPECT_NE(after.state, TrackState::Behind) << what;
        break;
      case EventKind::EclipseDisappear:
        // Seen, it goes dark; behind the disk, nothing shows.
        if (event.visible) {
          EXPECT_EQ(before.state, TrackState::Visible) << what;
          EXPECT_EQ(after.state, TrackState::Eclipsed) << what;
        } else {
          EXPECT_EQ(after.state, TrackState::Behind) << what;
        }
        break;
      case EventKind::EclipseReappear:
        if (event.visible) {
          EXPECT_EQ(before.state, TrackState::Eclipsed) << what;
          EXPECT_EQ(after.state, TrackState::Visible) << what;
        } else {
          EXPECT_EQ(before.state, TrackState::Behind) << what;
        }
        break;
      case EventKind::ShadowStart:
        EXPECT_FALSE(before.ShadowOnDisk()) << what;
        EXPECT_TRUE(after.ShadowOnDisk()) << what;
        break;
      case EventKind::ShadowEnd:
        EXPECT_TRUE(before.ShadowOnDisk()) << what;
        EXPECT_FALSE(after.ShadowOnDisk()) << what;
        break;
    }
    // Seen from the Earth the contacts with the limb lie on it: the transits enter on the
    // east side (x < 0) and leave on the west, the occultations the other way round.
    const double limb = std::hypot(at.x, at.y * JupiterEquatorialRadiusKm / JupiterPolarRadiusKm);
    switch (event.kind) {
      case EventKind::TransitStart:
      case EventKind::OccultationReappear:
        EXPECT_LT(at.x, 0) << what;
        EXPECT_NEAR(limb, 1.0, 0.02) << what;
        break;
      case EventKind::TransitEnd:
      case EventKind::OccultationDisappear:
        EXPECT_GT(at.x, 0) << what;
        EXPECT_NEAR(limb, 1.0, 0.02) << what;
        break;
      default:
        break;
    }
    // A shadow on the disk lies on it.
    if (after.ShadowOnDisk()) {
      EXPECT_LE(std::hypot(*after.shadowX, *after.shadowY), 1.0) << what;
    }
  }
}

TEST(ChartSamples, OffsetsSwingWithinEachOrbit) {
  // Over Callisto's period each moon reaches its greatest elongation on both sides: about 5.9,
  // 9.4, 15.0 and 26.4 radii (less by the plane's tilt, never more).
  const std::int64_t to = From + (17 * 86'400);
  const SlowBodyTrack track = TrackFor(From, to);
  const std::vector<ChartSample> samples = SampleChart(track, From, to, 1800);
  constexpr std::array<double, 4> Elongation{5.9, 9.4, 15.0, 26.4};
  for (std::size_t moon = 0; moon < 4; ++moon) {
    double east = 0;
    double west = 0;
    for (const ChartSample& sample : samples) {
      east = std::min(east, sample.moons.at(moon).x);
      west = std::max(west, sample.moons.at(moon).x);
      EXPECT_LT(std::abs(sample.moons.at(moon).y), 0.07 * Elongation.at(moon));
    }
    EXPECT_NEAR(west, Elongation.at(moon), 0.08 * Elongation.at(moon)) << moon;
    EXPECT_NEAR(-east, Elongation.at(moon), 0.08 * Elongation.at(moon)) << moon;
  }
}

}  // namespace
}  // namespace jovilabe::events
