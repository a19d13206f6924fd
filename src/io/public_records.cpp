#include "io/public_records.hpp"

namespace jovilabe::io {

std::optional<jovilabe::SiteView> PublicView(const std::optional<events::SiteView>& view) {
  if (!view) {
    return std::nullopt;
  }
  return jovilabe::SiteView{{view->sky.jupiter.altitudeDeg, view->sky.jupiter.azimuthDeg},
                            view->sky.sunAltitudeDeg,
                            view->observable};
}

jovilabe::Event PublicEvent(const events::ListedEvent& listed) {
  const events::SatelliteEvent& e = listed.event;
  return {
      e.moon,
      static_cast<jovilabe::EventKind>(e.kind),
      jovilabe::Time{std::chrono::seconds{e.utcSeconds}},
      e.uncertaintyMinutes,
      e.visible,
      PublicView(listed.site),
      e.theory == events::MoonTheory::L12 ? jovilabe::Theory::L12 : jovilabe::Theory::L12Jup365};
}

jovilabe::RedSpotTransit PublicTransit(const events::ListedTransit& listed) {
  return {jovilabe::Time{std::chrono::seconds{listed.transit.utcSeconds}}, listed.longitudeDeg,
          listed.transit.uncertaintyMinutes, PublicView(listed.site)};
}

std::vector<jovilabe::Event> PublicEvents(std::span<const events::ListedEvent> list) {
  std::vector<jovilabe::Event> events;
  events.reserve(list.size());
  for (const events::ListedEvent& listed : list) {
    events.push_back(PublicEvent(listed));
  }
  return events;
}

std::vector<jovilabe::RedSpotTransit> PublicTransits(std::span<const events::ListedTransit> list) {
  std::vector<jovilabe::RedSpotTransit> transits;
  transits.reserve(list.size());
  for (const events::ListedTransit& listed : list) {
    transits.push_back(PublicTransit(listed));
  }
  return transits;
}

}  // namespace jovilabe::io
