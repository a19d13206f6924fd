#include "events/satellite_events.hpp"

#include <algorithm>
#include <cmath>

#include "events/event_search.hpp"
#include "events/time_conversion.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {

namespace {

constexpr std::array<std::string_view, 8> Names{
    "transit_start",     "transit_end",      "shadow_start",          "shadow_end",
    "eclipse_disappear", "eclipse_reappear", "occultation_disappear", "occultation_reappear"};

}  // namespace

std::string_view EventName(EventKind kind) noexcept {
  return Names.at(static_cast<std::size_t>(kind));
}

std::optional<EventKind> EventKindFromName(std::string_view name) noexcept {
  for (const EventKind kind : AllEventKinds) {
    if (EventName(kind) == name) {
      return kind;
    }
  }
  return std::nullopt;
}

ForecastSpan MakeForecastSpan(std::int64_t fromUtc, std::int64_t toUtc) noexcept {
  ForecastSpan span;
  span.fromUtc = std::clamp(fromUtc, EarliestUtcSeconds, LatestUtcSeconds);
  span.toUtc = std::clamp(toUtc, EarliestUtcSeconds, LatestUtcSeconds + 1);
  span.firstTt = TtFromUtcSeconds(static_cast<double>(span.fromUtc) - 0.5);
  span.lastTt = TtFromUtcSeconds(static_cast<double>(span.toUtc) - 0.5);
  return span;
}

std::optional<std::int64_t> ForecastSpan::SecondOf(double tt) const noexcept {
  const auto utc = static_cast<std::int64_t>(std::llround(UtcSecondsFromTt(tt)));
  if (utc < fromUtc || utc >= toUtc) {
    return std::nullopt;
  }
  return utc;
}

double EventSearchMarginDays() noexcept {
  return OrbitalPeriodDays(3) / 3.0 + 2.0;
}

std::vector<SatelliteEvent> FindEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                       const SearchOptions& options) {
  const ForecastSpan span = MakeForecastSpan(fromUtc, toUtc);
  if (span.Empty()) {
    return {};
  }
  const double margin = EventSearchMarginDays();
  return FindEvents(SlowBodyTrack(span.firstTt - margin, span.lastTt + margin, options.theory),
                    fromUtc, toUtc, options);
}

std::vector<SatelliteEvent> FindEvents(const SlowBodyTrack& track, std::int64_t fromUtc,
                                       std::int64_t toUtc, const SearchOptions& options) {
  const ForecastSpan span = MakeForecastSpan(fromUtc, toUtc);
  std::vector<SatelliteEvent> events;
  if (span.Empty()) {
    return events;
  }
  const double first = span.firstTt;
  const double last = span.lastTt;

  for (int moon = 0; moon < 4; ++moon) {
    if (!options.moons.at(static_cast<std::size_t>(moon))) {
      continue;
    }
    for (const FoundEvent& found : SearchMoonEvents(track, moon, first, last)) {
      const bool visible = found.visible;
      if (!visible && !options.includeHidden) {
        continue;
      }
      const std::optional<std::int64_t> second = span.SecondOf(found.tt);
      if (!second) {
        continue;
      }
      const std::int64_t utc = *second;
      // Outside the leap-second table the clock's own offset from TT is uncertain too.
      const double clockMinutes = BarSigmas * DeltaTSigmaSeconds(static_cast<double>(utc)) / 60.0;
      const double uncertainty =
          std::hypot(UncertaintyMinutes(found, track.Theory()), clockMinutes);
      events.push_back(
          {found.moon, found.kind, found.tt, utc, uncertainty, visible, track.Theory()});
    }
  }
  // Each moon's events come in the order of their TT instants (SearchMoonEvents's own order,
  // which the search's tests hold it to); the list interleaves the moons and orders by the
  // listed second, a moon's number and the kind breaking ties within one second.
  std::sort(events.begin(), events.end(), [](const SatelliteEvent& a, const SatelliteEvent& b) {
    if (a.utcSeconds != b.utcSeconds) {
      return a.utcSeconds < b.utcSeconds;
    }
    if (a.moon != b.moon) {
      return a.moon < b.moon;
    }
    return a.kind < b.kind;
  });
  return events;
}

}  // namespace jovilabe::events
