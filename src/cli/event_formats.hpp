#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/civil_time.hpp"
#include "cli/zone.hpp"
#include "events/event_listing.hpp"

namespace jovilabe::cli {

// "Io", "Europa", "Ganymede", "Callisto" for moons 1 to 4; "?" for any other number.
std::string_view MoonName(int moon) noexcept;

// The event's name in words: "transit start", "occultation reappear".
std::string EventWords(events::EventKind kind);

// The uncertainty as shown to people: "±0.6 min", one decimal.
std::string UncertaintyText(double minutes);

// An altitude as shown to people: "23.4°", "-6.0°".
std::string DegreesText(double degrees);

// "Jupiter  23.4°", "Sun -12.0°": the body and its altitude, the numbers lined up.
std::string AltitudeCell(std::string_view body, double degrees);

// The listings the formats write, from the core.
using events::ListedEvent;
using events::ListedTransit;
using events::SiteView;

// The window of a search, for the line that says it found nothing.
struct EventSpan {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC
  std::int64_t toUtc = 0;
  bool includeHidden = false;
  bool observableOnly = false;
};

// A moment rounded to the minute and broken down in local time, with the zone's abbreviation.
struct ShownMinute {
  CivilTime local;
  std::string zone;
};
ShownMinute ShowMinute(std::int64_t utcSeconds, const ZoneRules& zone);

// Rows of cells written in columns two spaces apart, each column as wide as its widest cell;
// right-aligned where asked. Trailing empty cells leave no trailing blanks.
std::string AlignedRows(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned);

// "2016-01-02  08:01  EST" of a moment rounded to the minute, as the lists show it.
std::string MinuteMomentText(std::int64_t utcSeconds, const ZoneRules& zone);

// One line per event in the order given, in aligned columns: local date, time to the nearest
// minute, zone abbreviation, moon, event, uncertainty; with a site, Jupiter's and the Sun's
// altitudes and "observable"; "(hidden)" for an event that cannot be seen from the Earth.
// Nothing found gives a single line saying so.
std::string EventsText(std::span<const ListedEvent> list, const ZoneRules& zone,
                       const EventSpan& span);

// A header row, then one row per event: utc, local, zone, moon, moon_name, event (EventName),
// uncertainty_min, visible; with a site also jupiter_altitude_deg, jupiter_azimuth_deg,
// sun_altitude_deg and observable. Times to the second.
std::string EventsCsv(std::span<const ListedEvent> list, const ZoneRules& zone, bool withSite);

// An array of objects with the fields of EventsCsv's columns.
std::string EventsJson(std::span<const ListedEvent> list, const ZoneRules& zone);

// The Red Spot's transits in the same three forms: time, System II longitude, uncertainty and,
// with a site, the altitudes and "observable".
std::string TransitsText(std::span<const ListedTransit> list, const ZoneRules& zone,
                         const EventSpan& span);
std::string TransitsCsv(std::span<const ListedTransit> list, const ZoneRules& zone, bool withSite);
std::string TransitsJson(std::span<const ListedTransit> list, const ZoneRules& zone);

}  // namespace jovilabe::cli
