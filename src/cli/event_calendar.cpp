#include "cli/event_calendar.hpp"

#include <libical/ical.h>

#include <array>
#include <cstdio>
#include <memory>

#include "cli/civil_time.hpp"
#include "cli/event_formats.hpp"

namespace jovilabe::cli {

namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct BufferFree {
  void operator()(char* buffer) const noexcept { icalmemory_free_buffer(buffer); }
};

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

// "20160102T130107Z".
std::string BasicUtcText(std::int64_t utcSeconds) {
  std::string text = IsoUtcText(utcSeconds);
  std::erase(text, '-');
  std::erase(text, ':');
  return text;
}

std::string Description(const events::SatelliteEvent& event) {
  const std::string moon{MoonName(event.moon)};
  std::string text;
  switch (event.kind) {
    case events::EventKind::TransitStart:
      text = moon + "'s centre enters Jupiter's disk, in front of the planet.";
      break;
    case events::EventKind::TransitEnd:
      text = moon + "'s centre leaves Jupiter's disk, ending its transit.";
      break;
    case events::EventKind::ShadowStart:
      text = "The centre of " + moon + "'s shadow enters Jupiter's disk.";
      break;
    case events::EventKind::ShadowEnd:
      text = "The centre of " + moon + "'s shadow leaves Jupiter's disk.";
      break;
    case events::EventKind::EclipseDisappear:
      text = moon + "'s centre enters Jupiter's shadow.";
      break;
    case events::EventKind::EclipseReappear:
      text = moon + "'s centre leaves Jupiter's shadow.";
      break;
    case events::EventKind::OccultationDisappear:
      text = moon + "'s centre goes behind Jupiter's limb.";
      break;
    case events::EventKind::OccultationReappear:
      text = moon + "'s centre comes out from behind Jupiter's limb.";
      break;
  }
  text += " The time is uncertain by " + UncertaintyText(event.uncertaintyMinutes) + ".";
  if (!event.visible) {
    text += " It cannot be seen from the Earth.";
  }
  return text;
}

}  // namespace

std::string EventUid(const events::SatelliteEvent& event) {
  return std::to_string(event.moon) + "-" + std::string(events::EventName(event.kind)) + "-" +
         BasicUtcText(event.utcSeconds) + "@" + std::string(CalendarUidDomain);
}

namespace {

Component NewCalendar(std::string_view version) {
  Component calendar(icalcomponent_new_vcalendar());
  const std::string prodid = "-//Jovilabe//Jovilabe " + std::string(version) + "//EN";
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(prodid.c_str()));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  return calendar;
}

std::string SiteWords(const std::optional<SiteView>& site) {
  if (!site) {
    return "";
  }
  return " From the site Jupiter stands " + DegreesText(site->sky.jupiter.altitudeDeg) +
         " high and the Sun at " + DegreesText(site->sky.sunAltitudeDeg) +
         (site->observable ? ": observable." : ": not observable.");
}

void AddEvent(icalcomponent* calendar, const std::string& uid, const icaltimetype& stamp,
              std::int64_t utcSeconds, const std::string& summary, const std::string& description,
              const std::optional<events::ObserverSite>& site) {
  icalcomponent* vevent = icalcomponent_new_vevent();
  icalcomponent_add_property(vevent, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(vevent, icalproperty_new_dtstart(UtcTime(utcSeconds)));
  icalcomponent_add_property(vevent, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(vevent, icalproperty_new_description(description.c_str()));
  if (site) {
    icalgeotype geo{};
    geo.lat = site->latitudeDeg;
    geo.lon = site->longitudeDeg;
    icalcomponent_add_property(vevent, icalproperty_new_geo(geo));
  }
  // A moment to watch, not time taken: calendars show it without marking the hour busy.
  icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  icalcomponent_add_component(calendar, vevent);
}

std::optional<std::string> Written(const Component& calendar) {
  const std::unique_ptr<char, BufferFree> text(icalcomponent_as_ical_string_r(calendar.get()));
  if (!text) {
    return std::nullopt;
  }
  return std::string(text.get());
}

}  // namespace

std::string TransitUid(const ListedTransit& transit) {
  std::array<char, 32> longitude{};
  std::snprintf(longitude.data(), longitude.size(), "%g", transit.longitudeDeg);
  return "grs-" + std::string(longitude.data()) + "-" + BasicUtcText(transit.transit.utcSeconds) +
         "@" + std::string(CalendarUidDomain);
}

std::optional<std::string> EventsCalendar(std::span<const ListedEvent> list,
                                          const std::optional<events::ObserverSite>& site,
                                          std::int64_t stampUtc, std::string_view version) {
  const Component calendar = NewCalendar(version);
  const icaltimetype stamp = UtcTime(stampUtc);
  for (const ListedEvent& listed : list) {
    const events::SatelliteEvent& event = listed.event;
    std::string summary = std::string(MoonName(event.moon)) + " " + EventWords(event.kind) + " " +
                          UncertaintyText(event.uncertaintyMinutes);
    if (!event.visible) {
      summary += " (hidden)";
    }
    AddEvent(calendar.get(), EventUid(event), stamp, event.utcSeconds, summary,
             Description(event) + SiteWords(listed.site), site);
  }
  return Written(calendar);
}

std::optional<std::string> TransitsCalendar(std::span<const ListedTransit> list,
                                            const std::optional<events::ObserverSite>& site,
                                            std::int64_t stampUtc, std::string_view version) {
  const Component calendar = NewCalendar(version);
  const icaltimetype stamp = UtcTime(stampUtc);
  for (const ListedTransit& listed : list) {
    const std::string bar = UncertaintyText(listed.transit.uncertaintyMinutes);
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(),
                  "The Great Red Spot, taken at System II longitude %g°, crosses the central "
                  "meridian of Jupiter's disk. The time is uncertain by %s.",
                  listed.longitudeDeg, bar.c_str());
    AddEvent(calendar.get(), TransitUid(listed), stamp, listed.transit.utcSeconds,
             "Red Spot transit " + bar, text.data() + SiteWords(listed.site), site);
  }
  return Written(calendar);
}

}  // namespace jovilabe::cli
