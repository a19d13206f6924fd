#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "events/event_listing.hpp"
#include "events/observer_sky.hpp"
#include "io/calendar_component.hpp"
#include "io/event_formats.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

using events::ListedMutual;

// The mutual events are written from the library's public record (jovilabe::MutualEvent), as
// the command line lists them; the core's listings the window and the night's report hold
// convert to it (io/public_records.hpp). The words the window shows of a core record keep an
// overload of their own.

// "occults 2 Europa", "eclipses 3 Ganymede": what the actor does.
std::string MutualActionWords(const jovilabe::MutualEvent& event);
std::string MutualActionWords(const events::FoundMutual& event);

// "1 Io occults 2 Europa", "4 Callisto eclipses 3 Ganymede".
std::string MutualWords(const jovilabe::MutualEvent& event);
std::string MutualWords(const events::FoundMutual& event);

// "59 % 0.97 mag": the target's own light lost at the greatest phase, in per cent and
// magnitudes ("100 % total" where it loses all of it). The figure the field quotes for an
// eclipse.
std::string TargetDropText(const jovilabe::MutualEvent& event);
std::string TargetDropText(const events::FoundMutual& event);

// "38 % 0.52 mag": the two moons' combined light lost, what a photometer measuring both sees.
// The figure the field quotes for an occultation.
std::string PairDropText(const jovilabe::MutualEvent& event);
std::string PairDropText(const events::FoundMutual& event);

// "target" or "pair": which of the two the field quotes.
const char* QuotedDropName(jovilabe::QuotedDrop quoted) noexcept;

// The part of the event the site can observe (Jupiter high enough, the Sun low enough), times
// to the minute in the zone: "all of it", "from 21:14 to the end", "from the start to 05:02",
// "from 21:14 to 21:40", "none of it"; "at its closest approach" or "not at its closest
// approach" for a passage without contacts. The public record's from its whole-event sky.
std::string ObservablePartText(const jovilabe::MutualEvent& event,
                               const jovilabe::WholeEventSky& sky, const ZoneRules& zone);
std::string ObservablePartText(const events::MutualEvent& event, const events::MutualSkySpan& sky,
                               const ZoneRules& zone);

// The same as values, for a front end that words it in its own language.
struct ObservablePart {
  enum class Kind : std::uint8_t {
    AtClosest,     // a passage without contacts, observable at its closest approach
    NotAtClosest,  // one not observable then
    None,
    All,
    Part,  // from `from` (or the start) to `until` (or the end)
  };
  Kind kind = Kind::None;
  std::string from;   // "21:14" in the zone; empty: from the start
  std::string until;  // empty: to the end
};
ObservablePart ObservablePartOf(const events::MutualEvent& event, const events::MutualSkySpan& sky,
                                const ZoneRules& zone);

// "Io 3.2″, Ganymede 8.0″": the other moons within 10″ of the target; "none".
std::string NeighboursText(std::span<const jovilabe::Neighbour> neighbours);
std::string NeighboursText(const events::MutualSurroundings& around);
// "first minimum of a double event", "second minimum of a double event" for a passage with
// more than one least separation; empty for one with a single one.
std::string MinimumWords(const jovilabe::MutualEvent& event);
std::string MinimumWords(const events::FoundMutual& event);

// "bar longer than the passage (positions)" / "(clock)" where the bar is; empty otherwise.
std::string LongBarWords(const jovilabe::MutualEvent& event);

// The mutual events' writers write the list as given: the search has kept what the query asks
// for (the query's includeHidden and observableOnly).

// A header line naming the columns, then one line per event in them: the greatest phase's
// local date, the contacts to the
// minute ("03:09–03:16", "no contact" for a passage that may miss), the greatest phase to the
// second, the zone, the event in words, the magnitude, the drop of the pair's combined light,
// the error bar; with a site, Jupiter's and the Sun's altitudes and "observable"; then "in
// progress" (under way at the list's start), "possible", "on Jupiter's disk" and "(hidden)"
// where they apply. Nothing found gives one line saying so, of the span. The columns are as
// wide as their widest cells, so the lines are written at Finish.
std::unique_ptr<ListWriter<jovilabe::MutualEvent>> MutualTextWriter(std::ostream& out,
                                                                    const ZoneRules& zone,
                                                                    const EventSpan& span);

// A header row, then one row per event with the fields of the JSON (empty for null).
std::unique_ptr<ListWriter<jovilabe::MutualEvent>> MutualCsvWriter(std::ostream& out,
                                                                   const ZoneRules& zone,
                                                                   bool withSite);

// An array of objects: kind ("occultation" or "eclipse"), actor and target (moon numbers),
// actor_name, target_name, start_utc, max_utc, end_utc, umbral_start_utc, umbral_end_utc
// (null where there is none), impact, magnitude_pct, flux_drop_pct, magnitude_drop,
// relative_speed_km_s, uncertainty_min, visible, on_disk, possible, umbral_possible,
// in_progress, the same moments in local
// time with the zone, and the altitudes at the greatest phase with a site; then
// target_magnitude_drop (null where all the light is lost), pair_flux_drop_pct, quoted_drop
// ("target" or "pair"), limb_distance_arcsec, neighbours (moon, moon_name, distance_arcsec of
// each other moon within 10″), sun_elongation_deg and, with a site, jupiter_altitude_start_deg,
// jupiter_altitude_end_deg (null without contacts), observable_from_utc, observable_until_utc
// and their local times (null when no part is observable) and observable_fraction. The CSV
// gives the neighbours as io_distance_arcsec ... callisto_distance_arcsec, empty for the
// target and for a moon further than 10″.
std::unique_ptr<ListWriter<jovilabe::MutualEvent>> MutualJsonWriter(std::ostream& out,
                                                                    const ZoneRules& zone);

// An iCalendar with one VEVENT per event from its first contact to its last (a passage that
// may miss: at its closest approach, without an end), as the moons' calendars write them
// otherwise.
std::unique_ptr<ListWriter<jovilabe::MutualEvent>> MutualCalendarWriter(
    std::ostream& out, const CalendarContext& context);

// The text of a whole list at once (the window's listing: the core's records).
std::string MutualText(std::span<const jovilabe::MutualEvent> list, const ZoneRules& zone,
                       const EventSpan& span);
std::string MutualText(std::span<const ListedMutual> list, const ZoneRules& zone,
                       const EventSpan& span);

// One event's VEVENT as the calendar writes it.
CalendarEntry MutualCalendarEntry(const jovilabe::MutualEvent& event);
CalendarEntry MutualCalendarEntry(const ListedMutual& listed);

// "mutual-1o2-20270115T031240Z@jovilabe.github.io", from the pair, the kind and the
// greatest phase.
std::string MutualUid(const jovilabe::MutualEvent& event);

}  // namespace jovilabe::io
