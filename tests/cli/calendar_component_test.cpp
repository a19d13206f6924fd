// The VCALENDAR and VEVENTs that the events', transits' and mutual passages' calendars are
// made of, written out whole.
#include "io/calendar_component.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace jovilabe::cli {
namespace {

constexpr std::int64_t Stamp = 1'451'739'667;  // 2016-01-02 13:01:07 UTC

jovilabe::Site Seoul() {
  jovilabe::Site site;
  site.latitudeDeg = 37.5;
  site.longitudeDeg = 127.0;
  return site;
}

std::string EventText(const io::CalendarEntry& entry, const std::optional<jovilabe::Site>& site) {
  const io::Component vevent = io::NewWatchEvent(entry, io::UtcTime(Stamp), site);
  return io::Written(vevent.get()).value_or("(not written)");
}

TEST(CalendarComponent, AWatchEventFromStartToEndAtTheSite) {
  const io::CalendarEntry entry{"1-transit-20160102T130207Z@jovilabe.github.io", Stamp + 60,
                                Stamp + 660, "Io transit ±0.6 min", "Io crosses the disk."};
  EXPECT_EQ(EventText(entry, Seoul()),
            "BEGIN:VEVENT\r\n"
            "UID:1-transit-20160102T130207Z@jovilabe.github.io\r\n"
            "DTSTAMP:20160102T130107Z\r\n"
            "DTSTART:20160102T130207Z\r\n"
            "DTEND:20160102T131207Z\r\n"
            "SUMMARY:Io transit ±0.6 min\r\n"
            "DESCRIPTION:Io crosses the disk.\r\n"
            "GEO:37.500000;127.000000\r\n"
            "TRANSP:TRANSPARENT\r\n"
            "END:VEVENT\r\n");
}

TEST(CalendarComponent, AnEventWithoutAnEndIsAnInstant) {
  const io::CalendarEntry entry{"u@jovilabe.github.io", Stamp, std::nullopt, "s", "d"};
  const std::string head =
      "BEGIN:VEVENT\r\n"
      "UID:u@jovilabe.github.io\r\n"
      "DTSTAMP:20160102T130107Z\r\n"
      "DTSTART:20160102T130107Z\r\n";
  const std::string tail =
      "SUMMARY:s\r\n"
      "DESCRIPTION:d\r\n"
      "TRANSP:TRANSPARENT\r\n"
      "END:VEVENT\r\n";
  EXPECT_EQ(EventText(entry, std::nullopt), head + "DURATION:PT0S\r\n" + tail);
}

TEST(CalendarComponent, TheCalendarNamesTheProgramAndItsVersion) {
  const io::Component calendar = io::NewCalendar("1.2.3");
  EXPECT_EQ(io::Written(calendar.get()).value_or("(not written)"),
            "BEGIN:VCALENDAR\r\n"
            "PRODID:-//Jovilabe//Jovilabe 1.2.3//EN\r\n"
            "VERSION:2.0\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "END:VCALENDAR\r\n");
}

TEST(CalendarComponent, UidTimesAreBasicUtc) {
  EXPECT_EQ(io::BasicUtcText(Stamp), "20160102T130107Z");
  EXPECT_EQ(io::BasicUtcText(0), "19700101T000000Z");
}

}  // namespace
}  // namespace jovilabe::cli
