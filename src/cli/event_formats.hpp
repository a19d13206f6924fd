#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/zone.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

// "Io", "Europa", "Ganymede", "Callisto" for moons 1 to 4; "?" for any other number.
std::string_view MoonName(int moon) noexcept;

// The event's name in words: "transit start", "occultation reappear".
std::string EventWords(events::EventKind kind);

// The uncertainty as shown to people: "±0.6 min", one decimal.
std::string UncertaintyText(double minutes);

// The window of a search, for the line that says it found nothing.
struct EventSpan {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC
  std::int64_t toUtc = 0;
  bool includeHidden = false;
};

// One line per event in the order given, in aligned columns: local date, time to the nearest
// minute, zone abbreviation, moon, event, uncertainty, and "(hidden)" for an event that cannot
// be seen. The date, time and abbreviation are those of the rounded minute. Nothing found
// gives a single line saying so.
std::string EventsText(std::span<const events::SatelliteEvent> list, const ZoneRules& zone,
                       const EventSpan& span);

// A header row, then one row per event: utc, local, zone, moon, moon_name, event (EventName),
// uncertainty_min, visible. Times to the second.
std::string EventsCsv(std::span<const events::SatelliteEvent> list, const ZoneRules& zone);

// An array of objects with the fields of EventsCsv's columns.
std::string EventsJson(std::span<const events::SatelliteEvent> list, const ZoneRules& zone);

}  // namespace jovilabe::cli
