#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "jovilabe/jovilabe.hpp"

namespace jovilabe::io {

struct ComponentFree {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
// A libical component owned by the one who made it.
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A date-time in UTC; utcSeconds: seconds since 1970.
icaltimetype UtcTime(std::int64_t utcSeconds) noexcept;

// "20160102T130107Z", the UTC second that makes a UID unique.
std::string BasicUtcText(std::int64_t utcSeconds);

// An empty VCALENDAR with this program's PRODID (carrying its version), VERSION and CALSCALE.
Component NewCalendar(std::string_view version);

// The component as text, lines ending in CRLF; none when libical cannot write it.
std::optional<std::string> Written(icalcomponent* component);

// What goes into one VEVENT; times in seconds since 1970, UTC.
struct CalendarEntry {
  std::string uid;
  std::int64_t startUtc = 0;
  std::optional<std::int64_t> endUtc;  // DTEND when given, else DURATION:PT0S: an instant, which
                                       // calendars would otherwise show as an hour or a day
  std::string summary;
  std::string description;
};

// A VEVENT to watch: UID, DTSTAMP, DTSTART, its end, SUMMARY, DESCRIPTION, the site as GEO
// when there is one, and TRANSP:TRANSPARENT.
Component NewWatchEvent(const CalendarEntry& entry, const icaltimetype& stamp,
                        const std::optional<jovilabe::Site>& site);

// What every calendar takes besides its list.
struct CalendarContext {
  std::optional<jovilabe::Site> site;  // written as each event's GEO
  std::int64_t stampUtc = 0;           // DTSTAMP: when the list is made, seconds since 1970
  std::string version;                 // goes into PRODID
};

// Writes a calendar's VEVENTs one at a time between its first and last lines, so that a list
// goes out as it is found and several lists can share one calendar. A component libical cannot
// write sets out's badbit.
class CalendarStream {
 public:
  CalendarStream(std::ostream& out, const CalendarContext& context);
  // An end at or before the start is dropped: the entry is an instant.
  void Add(CalendarEntry entry);
  void Finish();

 private:
  std::ostream& out_;
  CalendarContext context_;
  icaltimetype stamp_;
  std::string footer_;
};

}  // namespace jovilabe::io
