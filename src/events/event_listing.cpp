#include "events/event_listing.hpp"

#include <algorithm>

#include "events/time_conversion.hpp"

namespace jovilabe::events {

namespace {

// The shared track and sky when they cover the span, else ones built for it.
std::shared_ptr<const ListingSky> SkyFor(const std::shared_ptr<const ListingSky>& shared,
                                         const std::optional<ObserverSite>& site,
                                         std::int64_t fromUtc, std::int64_t toUtc,
                                         MoonTheory theory) {
  if (shared && shared->Covers(fromUtc, toUtc) && shared->Track().Theory() == theory) {
    return shared;
  }
  return std::make_shared<const ListingSky>(site, fromUtc, toUtc, theory);
}

std::optional<SiteView> ViewFrom(const ListingSky& sky, std::int64_t utcSeconds,
                                 const SeeingLimits& limits) {
  if (!sky.Sky()) {
    return std::nullopt;
  }
  const SkyAtMoment at = SkyAt(*sky.Sky(), static_cast<double>(utcSeconds));
  return SiteView{at, IsObservable(at, limits)};
}

bool CanWatch(const std::optional<SiteView>& site, bool seenFromEarth) noexcept {
  return events::CanWatch(site && site->observable, seenFromEarth);
}

}  // namespace

bool CanWatch(bool skyAllows, bool seenFromEarth) noexcept {
  return skyAllows && seenFromEarth;
}

bool IsObservable(const ListedEvent& listed) noexcept {
  return CanWatch(listed.site, listed.event.visible);
}

bool IsObservable(const ListedTransit& listed) noexcept {
  return CanWatch(listed.site, true);
}

bool IsSlight(const MutualEvent& event) noexcept {
  return event.found.depth.fluxDrop < SlightLightLost && !event.possible && !event.umbralPossible;
}

bool IsObservable(const ListedMutual& listed) noexcept {
  return CanWatch(listed.site, listed.event.visible);
}

ListingSky::ListingSky(const std::optional<ObserverSite>& site, std::int64_t fromUtc,
                       std::int64_t toUtc, MoonTheory theory)
    : fromUtc_(std::clamp(fromUtc, EarliestUtcSeconds, LatestUtcSeconds)),
      toUtc_(std::clamp(toUtc, fromUtc_, LatestUtcSeconds + 1)) {
  // The moons' search looks furthest past the span; the sky needs a day each side.
  const ForecastSpan span = MakeForecastSpan(fromUtc_, toUtc_);
  const double margin = EventSearchMarginDays();
  track_ =
      std::make_shared<const SlowBodyTrack>(span.firstTt - margin, span.lastTt + margin, theory);
  if (site) {
    sky_.emplace(*site, track_, static_cast<double>(fromUtc_), static_cast<double>(toUtc_));
  }
}

bool ListingSky::Covers(std::int64_t fromUtc, std::int64_t toUtc) const noexcept {
  return std::max(fromUtc, EarliestUtcSeconds) >= fromUtc_ &&
         std::min(toUtc, LatestUtcSeconds + 1) <= toUtc_;
}

std::vector<ListedEvent> ListEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                    const SearchOptions& search, const ListingOptions& options) {
  const std::shared_ptr<const ListingSky> sky =
      SkyFor(options.shared, options.site, fromUtc, toUtc, options.theory);
  std::vector<ListedEvent> list;
  for (const SatelliteEvent& event : FindEvents(sky->Track(), fromUtc, toUtc, search)) {
    ListedEvent listed{event, ViewFrom(*sky, event.utcSeconds, options.limits)};
    if (options.observableOnly && !IsObservable(listed)) {
      continue;
    }
    list.push_back(listed);
  }
  return list;
}

std::vector<ListedMutual> ListMutualEvents(const MutualQuery& query) {
  MutualListOptions options;
  options.includeHidden = query.includeHidden;
  options.site = query.site;
  if (!query.moons.empty()) {
    options.moons = {false, false, false, false};
    for (const int moon : query.moons) {
      if (moon >= 1 && moon <= 4) {
        options.moons.at(static_cast<std::size_t>(moon - 1)) = true;
      }
    }
  }
  // An event under way at the start belongs in the list, so the search begins earlier.
  const std::int64_t searchFrom =
      std::max(query.fromUtc - UnderWaySearchSeconds, EarliestUtcSeconds);
  const std::shared_ptr<const ListingSky> sky =
      SkyFor(query.shared, query.site, searchFrom, query.toUtc, query.theory);
  std::vector<ListedMutual> list;
  for (MutualEvent& event : FindMutualEvents(sky->Track(), searchFrom, query.toUtc, options)) {
    if (event.maxUtc < query.fromUtc) {
      if (!event.endUtc || *event.endUtc <= query.fromUtc) {
        continue;
      }
      event.inProgress = true;
    }
    if (!query.includeSlight && IsSlight(event)) {
      continue;
    }
    ListedMutual listed{event, ViewFrom(*sky, event.maxUtc, query.limits), {}, std::nullopt};
    if (query.observableOnly && !IsObservable(listed)) {
      continue;
    }
    listed.around = SurroundingsOf(sky->Track(), event.found);
    if (sky->Sky()) {
      listed.whole = SkySpanOf(*sky->Sky(), event, query.limits);
    }
    list.push_back(std::move(listed));
  }
  return list;
}

std::vector<ListedTransit> ListTransits(std::int64_t fromUtc, std::int64_t toUtc,
                                        double longitudeDeg, double uncertaintyDeg,
                                        const ListingOptions& options) {
  const std::shared_ptr<const ListingSky> sky =
      SkyFor(options.shared, options.site, fromUtc, toUtc, options.theory);
  std::vector<ListedTransit> list;
  for (const MeridianTransit& transit :
       FindMeridianTransits(sky->Track(), fromUtc, toUtc, longitudeDeg, uncertaintyDeg)) {
    ListedTransit listed{transit, longitudeDeg, ViewFrom(*sky, transit.utcSeconds, options.limits)};
    if (options.observableOnly && !IsObservable(listed)) {
      continue;
    }
    list.push_back(listed);
  }
  return list;
}

void ListEventsInParts(std::int64_t fromUtc, std::int64_t toUtc, const SearchOptions& search,
                       const ListingOptions& options,
                       const std::function<bool(std::span<const ListedEvent>)>& take) {
  for (std::int64_t from = fromUtc; from < toUtc; from += ListingPartSeconds) {
    const std::int64_t to = toUtc - from > ListingPartSeconds ? from + ListingPartSeconds : toUtc;
    if (!take(ListEvents(from, to, search, options))) {
      return;
    }
  }
}

void ListTransitsInParts(std::int64_t fromUtc, std::int64_t toUtc, double longitudeDeg,
                         double uncertaintyDeg, const ListingOptions& options,
                         const std::function<bool(std::span<const ListedTransit>)>& take) {
  for (std::int64_t from = fromUtc; from < toUtc; from += ListingPartSeconds) {
    const std::int64_t to = toUtc - from > ListingPartSeconds ? from + ListingPartSeconds : toUtc;
    if (!take(ListTransits(from, to, longitudeDeg, uncertaintyDeg, options))) {
      return;
    }
  }
}

}  // namespace jovilabe::events
