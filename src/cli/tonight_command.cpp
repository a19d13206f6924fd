#include <cmath>

#include "cli/civil_time.hpp"
#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "clock/time_zone.hpp"
#include "cli/night_report.hpp"
#include "events/event_listing.hpp"
#include "events/night_plan.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

std::string RunTonight(const TonightOptions& options, const CommandInput& input) {
  const std::optional<events::ObserverSite>& site = input.site;
  NeedSiteFor(site, "tonight");
  std::optional<double> longitude;
  if (input.siteOptions.redSpotLongitude) {
    longitude =
        RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  }
  const ChosenZone chosen(options.zone, input.surroundings);
  const ZoneRules zone = chosen.Rules();
  std::int64_t now = input.surroundings.nowUtc;
  if (options.date) {
    // Another night: the one that follows noon at the site on that date (local mean solar
    // time, whatever zone the times are shown in).
    const std::optional<DateTimeFields> day = ParseLocalMoment(*options.date);
    if (!day || options.date->size() != 10) {
      throw BadInput{"--date: " + Quote(*options.date) +
                     " is not a date that exists (use YYYY-MM-DD)"};
    }
    now = CivilSeconds(day->Year, day->Month, day->Day, 12, 0, 0) -
          std::llround(site->longitudeDeg * 240.0);
  }
  if (now < events::EarliestUtcSeconds || now > events::LatestUtcSeconds) {
    throw BadInput{std::string(options.date ? "--date" : "tonight") +
                   ": the forecast covers the years 1000 to 3000"};
  }
  const events::SeeingLimits& limits = options.limits.limits;
  const events::SiteSky sky(*site, static_cast<double>(now - (2 * SecondsPerDay)),
                            static_cast<double>(now + (4 * SecondsPerDay)));
  NightReport report;
  report.site = *site;
  report.limits = limits;
  report.plan = events::PlanNight(sky, static_cast<double>(now), limits);
  report.nowUtc = now;
  report.fromNow = !options.date;
  if (report.plan.darkness != events::NightPlan::Darkness::NoNight) {
    const auto from = static_cast<std::int64_t>(std::ceil(report.plan.startUtc));
    const auto to = static_cast<std::int64_t>(std::floor(report.plan.endUtc)) + 1;
    const events::ListingOptions observable{site, limits, true};
    report.events = events::ListEvents(from, to, {}, observable);
    if (longitude) {
      report.redSpotLongitude = longitude;
      report.transits = events::ListTransits(from, to, *longitude, 1.0, observable);
    }
  }
  return options.format == "json" ? NightReportJson(report, zone) : NightReportText(report, zone);
}

}  // namespace jovilabe::cli
