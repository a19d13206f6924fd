#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/event_formats.hpp"
#include "events/observer_sky.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

// The domain that makes the events' UIDs unique to this program.
inline constexpr std::string_view CalendarUidDomain = "jovilabe.github.io";

// An iCalendar (RFC 5545) calendar with one VEVENT per event, its DTSTART the event's moment in
// UTC and no duration; a UID from the moon, the event and its UTC second, so that the same
// event keeps its UID from one listing to the next; DTSTAMP the moment the list is made
// (stampUtc, seconds since 1970); a SUMMARY such as "Io transit start ±0.6 min" and a
// DESCRIPTION in words, with the altitudes when a site is known, and the site as GEO. Lines
// end in CRLF. version goes into PRODID. Nothing if the iCalendar library fails to write it.
std::optional<std::string> EventsCalendar(std::span<const ListedEvent> list,
                                          const std::optional<events::ObserverSite>& site,
                                          std::int64_t stampUtc, std::string_view version);

// The same for the Red Spot's transits.
std::optional<std::string> TransitsCalendar(std::span<const ListedTransit> list,
                                            const std::optional<events::ObserverSite>& site,
                                            std::int64_t stampUtc, std::string_view version);

// "1-transit_start-20160102T130107Z@jovilabe.github.io".
std::string EventUid(const events::SatelliteEvent& event);

// "grs-184-20121001T043912Z@jovilabe.github.io".
std::string TransitUid(const ListedTransit& transit);

}  // namespace jovilabe::cli
