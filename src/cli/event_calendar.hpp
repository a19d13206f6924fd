#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "events/satellite_events.hpp"

namespace jovilabe::cli {

// The domain that makes the events' UIDs unique to this program.
inline constexpr std::string_view CalendarUidDomain = "jovilabe.github.io";

// An iCalendar (RFC 5545) calendar with one VEVENT per event, its DTSTART the event's moment in
// UTC and no duration; a UID from the moon, the event and its UTC second, so that the same
// event keeps its UID from one listing to the next; DTSTAMP the moment the list is made
// (stampUtc, seconds since 1970); a SUMMARY such as "Io transit start ±0.6 min" and a
// DESCRIPTION in words. Lines end in CRLF. version goes into PRODID. Nothing if the iCalendar
// library fails to write it.
std::optional<std::string> EventsCalendar(std::span<const events::SatelliteEvent> list,
                                          std::int64_t stampUtc, std::string_view version);

// "1-transit_start-20160102T130107Z@jovilabe.github.io".
std::string EventUid(const events::SatelliteEvent& event);

}  // namespace jovilabe::cli
