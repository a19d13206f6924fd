#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "events/observer_sky.hpp"
#include "events/satellite_events.hpp"
#include "io/event_formats.hpp"
#include "io/mutual_formats.hpp"

namespace jovilabe::io {

// The domain that makes the events' UIDs unique to this program.
inline constexpr std::string_view CalendarUidDomain = "jovilabe.github.io";

// An iCalendar (RFC 5545) calendar written as the list comes, lines ending in CRLF, all times
// in UTC. Each passage of a moon is one VEVENT from its first to its last contact (DTSTART,
// DTEND): a transit, a shadow transit, and the stretch the moon is out of sight, behind the
// disk or in the shadow or both one after the other; the contacts listed, each with its time
// and ±, in the DESCRIPTION. A contact whose passage is not whole in the list (its partner
// lies outside the span, or is not shown) is a VEVENT of its own with DURATION:PT0S. UIDs are
// made of the moon, the passage (or the contact) and the first contact's UTC second, so an
// export made again gives the same UIDs. The search must give every event, hidden ones too:
// the span's filters choose what is written.
std::unique_ptr<ListWriter<jovilabe::Event>> EventsCalendarWriter(std::ostream& out,
                                                                  const EventSpan& span,
                                                                  const CalendarContext& context);

// The Red Spot's transits, each an instant (DURATION:PT0S).
std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsCalendarWriter(
    std::ostream& out, const EventSpan& span, const CalendarContext& context);

// A night's events, mutual events and transits in one calendar, each list already filtered
// and in time order; a VEVENT libical cannot write sets out's badbit.
void WriteNightCalendar(std::ostream& out, std::span<const jovilabe::Event> events,
                        std::span<const jovilabe::MutualEvent> mutual,
                        std::span<const jovilabe::RedSpotTransit> transits,
                        const CalendarContext& context);
void WriteNightCalendar(std::ostream& out, std::span<const ListedEvent> events,
                        std::span<const ListedMutual> mutual,
                        std::span<const ListedTransit> transits, const CalendarContext& context);

// "1-transit_start-20160102T130107Z@jovilabe.github.io": a contact on its own.
std::string EventUid(const jovilabe::Event& event);
std::string EventUid(const events::SatelliteEvent& event);

// "1-transit-20160102T130107Z@jovilabe.github.io": a passage, named by its first contact.
std::string PassageUid(const jovilabe::Event& first);
std::string PassageUid(const events::SatelliteEvent& first);

// "grs-184-20121001T043912Z@jovilabe.github.io".
std::string TransitUid(const jovilabe::RedSpotTransit& transit);
std::string TransitUid(const ListedTransit& transit);

}  // namespace jovilabe::io
