#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "events/observer_sky.hpp"
#include "events/red_spot.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::events {

// What an observer at a site has of a listed moment.
struct SiteView {
  SkyAtMoment sky;
  bool observable = false;
};

// An event as listed, with the site's view of it when a site is known.
struct ListedEvent {
  SatelliteEvent event;
  std::optional<SiteView> site;
};

// A transit of the Red Spot across the central meridian as listed.
struct ListedTransit {
  MeridianTransit transit;
  double longitudeDeg = 0;  // the spot's System II longitude the transit is of
  std::optional<SiteView> site;
};

// Whose sky a listing is judged in, and what of it is kept.
struct ListingOptions {
  std::optional<ObserverSite> site;  // none: no altitudes, nothing judged observable
  SeeingLimits limits;
  bool observableOnly = false;  // keep only what the site can see (needs a site)
};

// The events of the search with fromUtc <= time < toUtc (UTC seconds since 1970), each with
// the site's sky at its moment when a site is given; with observableOnly, only the events the
// Earth sees and the site can observe.
std::vector<ListedEvent> ListEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                    const SearchOptions& search, const ListingOptions& options);

// The Red Spot's transits of a System II longitude (degrees, known to within uncertaintyDeg)
// over the same kind of span, joined with the site's sky in the same way.
std::vector<ListedTransit> ListTransits(std::int64_t fromUtc, std::int64_t toUtc,
                                        double longitudeDeg, double uncertaintyDeg,
                                        const ListingOptions& options);

}  // namespace jovilabe::events
