#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "events/event_listing.hpp"
#include "io/civil_time.hpp"
#include "io/zone.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::io {

// "Io", "Europa", "Ganymede", "Callisto" for moons 1 to 4; "?" for any other number.
std::string_view MoonName(int moon) noexcept;

// The event's name in words: "transit start", "occultation reappear".
std::string EventWords(events::EventKind kind);
std::string EventWords(jovilabe::EventKind kind);

// "transit_start": the event's name as CSV and JSON give it.
std::string_view EventName(jovilabe::EventKind kind) noexcept;

// The moons' theory as the outputs name it (the `theory` field and column): "l1.2",
// "l1.2+jup365".
std::string TheoryName(events::MoonTheory theory);
std::string TheoryName(jovilabe::Theory theory);
events::MoonTheory CoreTheory(jovilabe::Theory theory) noexcept;

// A sentence naming the theory, for the calendars' descriptions: "Computed with the moons of
// L1.2 corrected to JPL's JUP365 (l1.2+jup365)."
std::string TheorySentence(events::MoonTheory theory);
std::string TheorySentence(jovilabe::Theory theory);

// The uncertainty as shown to people: "±0.6 min", one decimal; under a tenth of a minute two
// ("±0.03 min"), and never less than 0.01.
std::string UncertaintyText(double minutes);

// The uncertainty for scripts (CSV, JSON), in minutes to a hundredth (about half a second): more
// digits than the figure deserves would only be noise. A bar under half a hundredth (the
// corrected moons give some of a tenth of a second) keeps a thousandth, and at least 0.001, so
// that it never reads as no error at all.
double UncertaintyValue(double minutes) noexcept;

// An altitude as shown to people: "23.4°", "-6.0°".
std::string DegreesText(double degrees);

// "Jupiter  23.4°", "Sun -12.0°": the body and its altitude, the numbers lined up.
std::string AltitudeCell(std::string_view body, double degrees);

// The moons' events and the Red Spot's transits are written from the library's public records
// (jovilabe::Event, jovilabe::RedSpotTransit), as the command line lists them; the core's
// listings the window holds convert to them (io/public_records.hpp).
using events::ListedEvent;
using events::ListedTransit;
using events::SiteView;

// The window of a search and what of it is listed: the span (for the line that says nothing
// was found) and the filters. The search itself finds every event, hidden or not, so that a
// calendar can join a passage's contacts whichever of them are listed.
struct EventSpan {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC
  std::int64_t toUtc = 0;
  bool includeHidden = false;   // also the events that cannot be seen from the Earth
  bool observableOnly = false;  // only what the site can observe
};

// Whether a listing with the span's filters shows the event or the transit.
bool IsShown(const jovilabe::Event& event, const EventSpan& span) noexcept;
bool IsShown(const jovilabe::RedSpotTransit& transit, const EventSpan& span) noexcept;

// Writes a listing to a stream as it is produced: Add with each next run of the list in time
// order (what the span's filters do not show is skipped), then Finish once.
template <class Listed>
class ListWriter {
 public:
  ListWriter() = default;
  virtual ~ListWriter() = default;
  ListWriter(const ListWriter&) = delete;
  ListWriter& operator=(const ListWriter&) = delete;
  virtual void Add(std::span<const Listed> next) = 0;
  virtual void Finish() = 0;
};

// A moment broken down in local time to the nearest minute, with the zone's abbreviation.
struct ShownMinute {
  CivilTime local;
  std::string zone;
};
ShownMinute ShowMinute(std::int64_t utcSeconds, const ZoneRules& zone);

// Rows of cells written in columns two spaces apart, each column as wide as its widest cell;
// right-aligned where asked. Trailing empty cells leave no trailing blanks.
std::string AlignedRows(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned);

// One such row with the columns' widths given (a wider cell pushes the rest along).
std::string AlignedRow(const std::vector<std::string>& row, const std::vector<std::size_t>& widths,
                       const std::vector<bool>& rightAligned);

// "2016-01-02  08:01  EST" of a moment to the nearest local minute, as the lists show it.
std::string MinuteMomentText(std::int64_t utcSeconds, const ZoneRules& zone);

// A CSV field, quoted (with its quotes doubled) when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

// One line per event, in columns: local date, time to the nearest minute, zone abbreviation,
// moon, event, uncertainty; with a site, Jupiter's and the Sun's altitudes and "observable";
// "(hidden)" for an event that cannot be seen from the Earth. The columns' widths are fixed
// before the first line (the zone's from its abbreviations over the span), so the lines can be
// written as they come. Nothing shown gives a single line saying so.
std::unique_ptr<ListWriter<jovilabe::Event>> EventsTextWriter(std::ostream& out,
                                                              const ZoneRules& zone,
                                                              const EventSpan& span, bool withSite);

// A header row, then one row per event: utc, local, zone, moon, moon_name, event (EventName),
// uncertainty_min, visible; with a site also jupiter_altitude_deg, jupiter_azimuth_deg,
// sun_altitude_deg and observable. Times to the second.
std::unique_ptr<ListWriter<jovilabe::Event>> EventsCsvWriter(std::ostream& out,
                                                             const ZoneRules& zone,
                                                             const EventSpan& span, bool withSite);

// An array of objects with the fields of the CSV's columns.
std::unique_ptr<ListWriter<jovilabe::Event>> EventsJsonWriter(std::ostream& out,
                                                              const ZoneRules& zone,
                                                              const EventSpan& span);

// The Red Spot's transits in the same three forms: time, System II longitude, uncertainty and,
// with a site, the altitudes and "observable".
std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsTextWriter(std::ostream& out,
                                                                         const ZoneRules& zone,
                                                                         const EventSpan& span,
                                                                         bool withSite);
std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsCsvWriter(std::ostream& out,
                                                                        const ZoneRules& zone,
                                                                        const EventSpan& span,
                                                                        bool withSite);
std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsJsonWriter(std::ostream& out,
                                                                         const ZoneRules& zone,
                                                                         const EventSpan& span);

// The text of a whole list at once.
std::string EventsText(std::span<const jovilabe::Event> list, const ZoneRules& zone,
                       const EventSpan& span);
std::string TransitsText(std::span<const jovilabe::RedSpotTransit> list, const ZoneRules& zone,
                         const EventSpan& span);
std::string EventsText(std::span<const ListedEvent> list, const ZoneRules& zone,
                       const EventSpan& span);
std::string TransitsText(std::span<const ListedTransit> list, const ZoneRules& zone,
                         const EventSpan& span);

}  // namespace jovilabe::io
