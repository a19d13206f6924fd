#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "events/moon_theory.hpp"

namespace jovilabe::events {

class SlowBodyTrack;

// The eight contacts of a Galilean moon's centre with Jupiter's limb (seen from the Earth) or
// with Jupiter's shadow and the shadow's limb on the disk (seen from the Sun).
enum class EventKind : std::uint8_t {
  TransitStart,          // the moon's centre enters the disk, in front of Jupiter
  TransitEnd,            // ... and leaves it
  ShadowStart,           // the centre of the moon's shadow enters the disk
  ShadowEnd,             // ... and leaves it
  EclipseDisappear,      // the moon's centre enters Jupiter's shadow
  EclipseReappear,       // ... and leaves it
  OccultationDisappear,  // the moon's centre goes behind the limb
  OccultationReappear,   // ... and comes out again
};

inline constexpr std::array<EventKind, 8> AllEventKinds{
    EventKind::TransitStart,         EventKind::TransitEnd,
    EventKind::ShadowStart,          EventKind::ShadowEnd,
    EventKind::EclipseDisappear,     EventKind::EclipseReappear,
    EventKind::OccultationDisappear, EventKind::OccultationReappear};

// "transit_start", "transit_end", "shadow_start", "shadow_end", "eclipse_disappear",
// "eclipse_reappear", "occultation_disappear", "occultation_reappear".
std::string_view EventName(EventKind kind) noexcept;
// The inverse of EventName; nothing for any other text.
std::optional<EventKind> EventKindFromName(std::string_view name) noexcept;

// The moons' names, Io first: MoonNames[moon - 1].
inline constexpr std::array<std::string_view, 4> MoonNames{"Io", "Europa", "Ganymede", "Callisto"};

// One event as the Earth sees it (light time included).
struct SatelliteEvent {
  int moon = 1;  // 1 Io, 2 Europa, 3 Ganymede, 4 Callisto
  EventKind kind = EventKind::TransitStart;
  double tt = 0;                          // days from J2000.0 (JD 2451545.0), Terrestrial Time
  std::int64_t utcSeconds = 0;            // UTC, seconds since 1970-01-01 00:00, to the second
  double uncertaintyMinutes = 0;          // half-width of the error bar, minutes
  bool visible = true;                    // false: the moon (or its shadow) cannot be seen
                                          // then from the Earth, e.g. it is eclipsed or occulted
  MoonTheory theory = DefaultMoonTheory;  // the moons' theory it was found on
};

struct SearchOptions {
  std::array<bool, 4> moons{true, true, true, true};  // Io first
  bool includeHidden = false;                         // also list events that cannot be seen
  MoonTheory theory = DefaultMoonTheory;              // the moons' theory, where no track is given
};

// The first and last UTC moments FindEvents accepts, seconds since 1970-01-01 00:00 UTC: the
// whole days inside the span of the moons' theory, whose long-period corrections hold from
// JD 2133877.0 to 2730129.1 (1130-04-04 to 2762-09-27) and grow quickly outside.
inline constexpr std::int64_t EarliestUtcSeconds = -26'499'744'000;  // 1130-04-05 00:00
inline constexpr std::int64_t LatestUtcSeconds = 25'016'342'399;     // 2762-09-26 23:59:59
// The same span as the messages name it.
inline constexpr std::string_view ForecastSpanText = "1130-04-05 to 2762-09-26";

// A span of UTC seconds, fromUtc <= time < toUtc, kept to the years above, with its ends in TT
// (days from J2000.0) half a second early, so that a search over them finds every moment that
// rounds to a second inside.
struct ForecastSpan {
  std::int64_t fromUtc = 0;
  std::int64_t toUtc = 0;
  double firstTt = 0;
  double lastTt = 0;

  [[nodiscard]] bool Empty() const noexcept { return toUtc <= fromUtc; }
  // The UTC second a TT moment rounds to, if that second lies in the span.
  [[nodiscard]] std::optional<std::int64_t> SecondOf(double tt) const noexcept;
};
ForecastSpan MakeForecastSpan(std::int64_t fromUtc, std::int64_t toUtc) noexcept;

// Every event of the chosen moons with fromUtc <= time < toUtc (UTC seconds since 1970), in
// time order (ties by moon, then kind). Nothing outside EarliestUtcSeconds..LatestUtcSeconds.
std::vector<SatelliteEvent> FindEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                       const SearchOptions& options = {});

// How far the moons' search looks past the span's ends, days: a third of Callisto's period
// and two days, so that an event near an end is found from the contacts around it.
double EventSearchMarginDays() noexcept;

// FindEvents on a track already built, which covers the span's TT ends with
// EventSearchMarginDays each side.
std::vector<SatelliteEvent> FindEvents(const SlowBodyTrack& track, std::int64_t fromUtc,
                                       std::int64_t toUtc, const SearchOptions& options);

}  // namespace jovilabe::events
