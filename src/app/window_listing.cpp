#include "window_listing.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>

#include "events/event_listing.hpp"
#include "events/satellite_events.hpp"
#include "io/night_report.hpp"
#include "io/public_records.hpp"

namespace jovilabe {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

WindowListing ListForWindow(std::int64_t fromUtc, int days, const ListSettings& settings) {
  WindowListing listing;
  const int span = std::clamp(days, MinListDays, MaxListDays);
  listing.fromUtc = std::clamp(fromUtc, events::EarliestUtcSeconds, events::LatestUtcSeconds);
  listing.toUtc = std::min(listing.fromUtc + (span * SecondsPerDay), events::LatestUtcSeconds + 1);

  // Everything the filters may ask for: all four moons, the hidden events too, on one track
  // and one sky that also hold the night's days. The mutual events' search, as long as the
  // rest over a year, runs beside it on a thread of its own where one can be had; the two
  // share the track and the sky, which nothing changes once built, and ERFA's leap-second
  // table, which the core guards (jovilabe_threads_tests runs them so under the sanitizer).
  const std::int64_t nightFrom = listing.fromUtc - (2 * SecondsPerDay);
  const std::int64_t nightTo = listing.fromUtc + (4 * SecondsPerDay);
  const auto shared = std::make_shared<const events::ListingSky>(settings.site, nightFrom,
                                                                 std::max(listing.toUtc, nightTo));
  events::MutualQuery mutual;
  mutual.fromUtc = listing.fromUtc;
  mutual.toUtc = listing.toUtc;
  mutual.includeHidden = true;
  mutual.includeSlight = true;
  mutual.limits = settings.limits;
  mutual.site = settings.site;
  mutual.shared = shared;
  std::future<std::vector<io::ListedMutual>> mutuals =
      std::async(std::launch::async | std::launch::deferred,
                 [mutual] { return events::ListMutualEvents(mutual); });
  events::SearchOptions search;
  search.includeHidden = true;
  const events::ListingOptions options{settings.site, settings.limits, false, shared};
  listing.events = events::ListEvents(listing.fromUtc, listing.toUtc, search, options);
  if (settings.redSpotLongitude) {
    listing.transits =
        events::ListTransits(listing.fromUtc, listing.toUtc, *settings.redSpotLongitude,
                             RedSpotLongitudeUncertainty, options);
  }
  listing.mutuals = mutuals.get();
  // The night as `tonight` plans it, over the days it looks at.
  if (shared->Sky()) {
    listing.night =
        events::PlanNight(*shared->Sky(), static_cast<double>(listing.fromUtc), settings.limits);
  }
  return listing;
}

std::string NightHeaderText(const WindowListing& listing, const ListSettings& settings,
                            const io::ZoneRules& zone) {
  if (!settings.site || !listing.night) {
    return {};
  }
  io::NightReport report;
  report.site = *io::PublicSite(settings.site);
  report.limits = {settings.limits.minJupiterAltitudeDeg, settings.limits.maxSunAltitudeDeg};
  report.plan = io::PublicNight(*listing.night);
  report.nowUtc = listing.fromUtc;
  report.fromNow = true;
  report.chosenMoment = true;
  // The lines `tonight` writes above its list.
  std::string text;
  for (const std::string& line : io::NightHeaderLines(report, zone)) {
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}

ListZone::ListZone(const std::optional<std::string>& name) {
  if (name) {
    if (std::optional<io::ZoneRules> named = io::ZoneRules::Named(*name)) {
      rules_ = *named;
      return;
    }
    found_ = false;
  }
  rules_ = io::ZoneRules::Process();
}

}  // namespace jovilabe
