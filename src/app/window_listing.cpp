#include "window_listing.hpp"

#include <algorithm>
#include <cmath>

#include "cli/night_report.hpp"
#include "events/red_spot.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

std::optional<cli::SiteView> ViewFrom(const std::optional<events::SiteSky>& sky,
                                      std::int64_t utcSeconds, const events::SeeingLimits& limits) {
  if (!sky) {
    return std::nullopt;
  }
  const events::SkyAtMoment at = events::SkyAt(*sky, static_cast<double>(utcSeconds));
  return cli::SiteView{at, events::IsObservable(at, limits)};
}

}  // namespace

WindowListing ListForWindow(std::int64_t fromUtc, int days, const ListSettings& settings) {
  WindowListing listing;
  const int span = std::clamp(days, MinListDays, MaxListDays);
  listing.fromUtc = std::clamp(fromUtc, events::EarliestUtcSeconds, events::LatestUtcSeconds);
  listing.toUtc = std::min(listing.fromUtc + (span * SecondsPerDay), events::LatestUtcSeconds + 1);
  const auto from = static_cast<double>(listing.fromUtc);
  const auto to = static_cast<double>(listing.toUtc);

  std::optional<events::SiteSky> sky;
  if (settings.site) {
    sky.emplace(*settings.site, from, to);
  }
  events::SearchOptions search;
  search.includeHidden = true;
  for (const events::SatelliteEvent& event :
       events::FindEvents(listing.fromUtc, listing.toUtc, search)) {
    listing.events.push_back({event, ViewFrom(sky, event.utcSeconds, settings.limits)});
  }
  if (settings.redSpotLongitude) {
    for (const events::MeridianTransit& transit :
         events::FindMeridianTransits(listing.fromUtc, listing.toUtc, *settings.redSpotLongitude,
                                      RedSpotLongitudeUncertainty)) {
      listing.transits.push_back({transit, *settings.redSpotLongitude,
                                  ViewFrom(sky, transit.utcSeconds, settings.limits)});
    }
  }
  // The night as `tonight` plans it, on a sky of its own over the days it looks at.
  if (settings.site) {
    const events::SiteSky nightSky(*settings.site, from - (2.0 * SecondsPerDay),
                                   from + (4.0 * SecondsPerDay));
    listing.night = events::PlanNight(nightSky, from, settings.limits);
  }
  return listing;
}

std::string NightHeaderText(const WindowListing& listing, const ListSettings& settings,
                            const cli::ZoneRules& zone) {
  if (!settings.site || !listing.night) {
    return {};
  }
  cli::NightReport report;
  report.site = *settings.site;
  report.limits = settings.limits;
  report.plan = *listing.night;
  report.nowUtc = listing.fromUtc;
  report.fromNow = true;
  // The report's first block is the night; a blank line starts its list.
  std::string text = cli::NightReportText(report, zone);
  const std::size_t end = text.find("\n\n");
  if (end != std::string::npos) {
    text.resize(end);
  }
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

ListZone::ListZone(const std::optional<std::string>& name) {
  if (!name) {
    return;
  }
  const std::optional<std::string> file = cli::ZoneFile(*name);
  if (!file) {
    found_ = false;
    return;
  }
  scoped_.emplace(*file);
}

}  // namespace jovilabe
