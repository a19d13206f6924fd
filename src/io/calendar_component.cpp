#include "io/calendar_component.hpp"

#include <algorithm>

#include "io/civil_time.hpp"

namespace jovilabe::io {

namespace {

struct BufferFree {
  void operator()(char* buffer) const noexcept { icalmemory_free_buffer(buffer); }
};

}  // namespace

icaltimetype UtcTime(std::int64_t utcSeconds) noexcept {
  const CivilTime t = CivilFromSeconds(utcSeconds);
  icaltimetype time = icaltime_null_time();
  time.year = t.year;
  time.month = t.month;
  time.day = t.day;
  time.hour = t.hour;
  time.minute = t.minute;
  time.second = t.second;
  time.is_date = 0;
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

std::string BasicUtcText(std::int64_t utcSeconds) {
  std::string text = IsoUtcText(utcSeconds);
  std::erase(text, '-');
  std::erase(text, ':');
  return text;
}

Component NewCalendar(std::string_view version) {
  Component calendar(icalcomponent_new_vcalendar());
  const std::string prodid = "-//Jovilabe//Jovilabe " + std::string(version) + "//EN";
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(prodid.c_str()));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  return calendar;
}

std::optional<std::string> Written(icalcomponent* component) {
  const std::unique_ptr<char, BufferFree> text(icalcomponent_as_ical_string_r(component));
  if (!text) {
    return std::nullopt;
  }
  return std::string(text.get());
}

Component NewWatchEvent(const CalendarEntry& entry, const icaltimetype& stamp,
                        const std::optional<jovilabe::Site>& site) {
  Component vevent(icalcomponent_new_vevent());
  icalcomponent* e = vevent.get();
  icalcomponent_add_property(e, icalproperty_new_uid(entry.uid.c_str()));
  icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(e, icalproperty_new_dtstart(UtcTime(entry.startUtc)));
  if (entry.endUtc) {
    icalcomponent_add_property(e, icalproperty_new_dtend(UtcTime(*entry.endUtc)));
  } else {
    icalcomponent_add_property(e, icalproperty_new_duration(icaldurationtype_null_duration()));
  }
  icalcomponent_add_property(e, icalproperty_new_summary(entry.summary.c_str()));
  icalcomponent_add_property(e, icalproperty_new_description(entry.description.c_str()));
  if (site) {
    icalgeotype geo{};
    geo.lat = site->latitudeDeg;
    geo.lon = site->longitudeDeg;
    icalcomponent_add_property(e, icalproperty_new_geo(geo));
  }
  // Something to watch, not time taken: calendars show it without marking the hours busy.
  icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return vevent;
}

CalendarStream::CalendarStream(std::ostream& out, const CalendarContext& context)
    : out_(out), context_(context), stamp_(UtcTime(context.stampUtc)) {
  const Component calendar = NewCalendar(context.version);
  std::string text = Written(calendar.get()).value_or("");
  const std::size_t end = text.rfind("END:VCALENDAR");
  if (end == std::string::npos) {
    out_.setstate(std::ios::badbit);
    return;
  }
  footer_ = text.substr(end);
  out_ << text.substr(0, end);
}

void CalendarStream::Add(CalendarEntry entry) {
  if (entry.endUtc && *entry.endUtc <= entry.startUtc) {
    entry.endUtc.reset();
  }
  const Component vevent = NewWatchEvent(entry, stamp_, context_.site);
  const std::optional<std::string> text = Written(vevent.get());
  if (!text) {
    out_.setstate(std::ios::badbit);
    return;
  }
  out_ << *text;
}

void CalendarStream::Finish() {
  out_ << footer_;
}

}  // namespace jovilabe::io
