#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "events/event_search.hpp"
#include "events/solar_system.hpp"

namespace jovilabe::events {

// Where a moon stands against Jupiter as the Earth sees it.
enum class TrackState : std::uint8_t {
  Visible,   // off the disk and sunlit
  Transit,   // in front of the disk (on its part both sunlit and in view, as the events count)
  Behind,    // occulted by the disk
  Eclipsed,  // in Jupiter's shadow, not behind the disk
};

// "visible", "transit", "behind", "eclipsed".
std::string_view TrackStateName(TrackState state) noexcept;

// One moon at one moment. Offsets are from the disk's centre in Jupiter's equatorial radii as
// seen from the Earth, x toward the west and y toward Jupiter's north, scaled to Jupiter's
// distance (so that the limb lies at 1 on the equator).
struct MoonPlace {
  double x = 0;
  double y = 0;
  TrackState state = TrackState::Visible;
  // The moon's shadow where it falls on the disk (on the part both sunlit and in view); none
  // while it falls elsewhere.
  std::optional<double> shadowX;
  std::optional<double> shadowY;
  [[nodiscard]] bool ShadowOnDisk() const noexcept { return shadowX.has_value(); }
};

// The four moons at one UTC moment.
struct ChartSample {
  double utcSeconds = 0;  // seconds since 1970, UTC
  std::array<MoonPlace, 4> moons{};
};

// Moon 0 Io ... 3 Callisto at a UTC moment, by the geometry the event search uses (the same
// light times, limb, shadow and disk the contacts are found on), so that its state changes
// where the list of events has that moon's contact. The track covers the moment.
MoonPlace PlaceMoon(const SlowBodyTrack& track, int moon, double utcSeconds,
                    const EventModel& model = {}) noexcept;

// The four moons every stepSeconds from fromUtc while before toUtc.
std::vector<ChartSample> SampleChart(const SlowBodyTrack& track, std::int64_t fromUtc,
                                     std::int64_t toUtc, std::int64_t stepSeconds,
                                     const EventModel& model = {});

}  // namespace jovilabe::events
