#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "events/mutual_listing.hpp"
#include "events/mutual_observability.hpp"
#include "events/observer_sky.hpp"
#include "events/red_spot.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::events {

// What an observer at a site has of a listed moment.
struct SiteView {
  SkyAtMoment sky;
  bool observable = false;  // the site's sky allows it (IsObservable): Jupiter up, the sky dark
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

// Whether the site can watch it: its sky allows (SiteView::observable) and the Earth sees it (an
// event behind Jupiter or in its shadow, or a mutual event whose target is, cannot be watched
// from anywhere). False without a site. What `--observable` keeps and the window counts.
bool IsObservable(const ListedEvent& listed) noexcept;
bool IsObservable(const ListedTransit& listed) noexcept;
// The one rule of the three kinds of listed moment, for records that carry the two facts.
bool CanWatch(bool skyAllows, bool seenFromEarth) noexcept;

// What the listings of one request share, built once: the bodies' track over the request's
// span with the margin every search looks past it, and the site's sky on that track when a
// site is given. Nothing in it changes once built, so listings on several threads share it.
class ListingSky {
 public:
  // Covers fromUtc <= time < toUtc (seconds since 1970, UTC), held to the forecast's years,
  // with the moons of `theory`.
  ListingSky(const std::optional<ObserverSite>& site, std::int64_t fromUtc, std::int64_t toUtc,
             MoonTheory theory = DefaultMoonTheory);

  [[nodiscard]] bool Covers(std::int64_t fromUtc, std::int64_t toUtc) const noexcept;
  [[nodiscard]] const SlowBodyTrack& Track() const noexcept { return *track_; }
  // The site's sky; none without a site.
  [[nodiscard]] const std::optional<SiteSky>& Sky() const noexcept { return sky_; }

 private:
  std::int64_t fromUtc_;
  std::int64_t toUtc_;
  std::shared_ptr<const SlowBodyTrack> track_;
  std::optional<SiteSky> sky_;
};

// Whose sky a listing is judged in, and what of it is kept.
struct ListingOptions {
  std::optional<ObserverSite> site;  // none: no altitudes, nothing judged observable
  SeeingLimits limits;
  bool observableOnly = false;  // keep only what the site can see (needs a site)
  // The track and sky to list with, built for the site above over a span that holds the
  // listing's; none (or one that falls short, or on another theory): the listing builds its
  // own over its span.
  std::shared_ptr<const ListingSky> shared = nullptr;
  MoonTheory theory = DefaultMoonTheory;  // the moons' theory
};

// The events of the search with fromUtc <= time < toUtc (UTC seconds since 1970), each with
// the site's sky at its moment when a site is given; with observableOnly, only the events the
// Earth sees and the site can observe.
std::vector<ListedEvent> ListEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                    const SearchOptions& search, const ListingOptions& options);

// A mutual event as listed, with the site's view of its greatest phase when a site is known.
struct ListedMutual {
  MutualEvent event;
  std::optional<SiteView> site;
  MutualSurroundings around;           // at the greatest phase
  std::optional<MutualSkySpan> whole;  // the site's sky over the whole event, with a site
};

bool IsObservable(const ListedMutual& listed) noexcept;

// What a listing of the mutual events takes.
struct MutualQuery {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC: events under way here or with
                             // their greatest phase from here ...
  std::int64_t toUtc = 0;    // ... to before here
  std::vector<int> moons;    // 1..4; events with either moon chosen; empty: all
  bool includeHidden = false;
  bool observableOnly = false;  // only what the site sees: the target visible, Jupiter up
                                // and the sky dark at the greatest phase
  SeeingLimits limits;
  std::optional<ObserverSite> site;
  std::shared_ptr<const ListingSky> shared = nullptr;  // as ListingOptions takes it
  bool includeSlight = false;                          // also the passages IsSlight leaves out
  MoonTheory theory = DefaultMoonTheory;               // the moons' theory
};

// A passage that takes less than this part of the target's light at its greatest phase, its
// contact not in doubt, is no event a photometer can time: 1 %, the scatter of a good video
// light curve (the Astronomical Almanac's tables leave out drops under 3 %).
inline constexpr double SlightLightLost = 0.01;

// Whether a mutual event is such a passage, left out of the list unless asked for.
bool IsSlight(const MutualEvent& event) noexcept;

// How far before a mutual listing's start the search looks for events under way: a day, where
// the longest of a season ends less than two hours after its greatest phase.
inline constexpr std::int64_t UnderWaySearchSeconds = 86'400;

// The mutual events the query asks for, each with the site's view of its greatest phase when a
// site is given: those whose greatest phase falls in the span and, first, those under way at
// its start (greatest phase before it, last contact after it; marked inProgress).
std::vector<ListedMutual> ListMutualEvents(const MutualQuery& query);

// The Red Spot's transits of a System II longitude (degrees, known to within uncertaintyDeg)
// over the same kind of span, joined with the site's sky in the same way.
std::vector<ListedTransit> ListTransits(std::int64_t fromUtc, std::int64_t toUtc,
                                        double longitudeDeg, double uncertaintyDeg,
                                        const ListingOptions& options);

// How much of a long span ListEventsInParts and ListTransitsInParts search at a time, seconds:
// a year, so a century is written as it is found while the margins each part's search needs
// add little.
inline constexpr std::int64_t ListingPartSeconds = 366 * 86'400;

// The same lists for a span of any length, found one part after the other and handed to take
// in time order, each part as soon as it is found; take returns false to stop. Splitting the
// span at whole seconds gives the events the whole span gives.
void ListEventsInParts(std::int64_t fromUtc, std::int64_t toUtc, const SearchOptions& search,
                       const ListingOptions& options,
                       const std::function<bool(std::span<const ListedEvent>)>& take);
void ListTransitsInParts(std::int64_t fromUtc, std::int64_t toUtc, double longitudeDeg,
                         double uncertaintyDeg, const ListingOptions& options,
                         const std::function<bool(std::span<const ListedTransit>)>& take);

}  // namespace jovilabe::events
