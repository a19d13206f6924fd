#include <cmath>
#include <memory>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "clock/time_zone.hpp"
#include "events/event_listing.hpp"
#include "events/night_plan.hpp"
#include "io/civil_time.hpp"
#include "io/messages.hpp"
#include "io/moment_text.hpp"
#include "io/night_report.hpp"
#include "io/public_records.hpp"
#include "io/writers.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

void RunTonight(const TonightOptions& options, const CommandInput& input, std::ostream& out) {
  const std::optional<events::ObserverSite> site = io::CoreSite(input.site);
  io::NeedSiteFor(site, "tonight");
  std::optional<double> longitude;
  if (input.siteOptions.redSpotLongitude) {
    longitude =
        io::RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  }
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  std::int64_t now = input.surroundings.nowUtc;
  if (options.date) {
    // Another night: the one that follows noon at the site on that date (local mean solar
    // time, whatever zone the times are shown in).
    const io::MomentText day = io::ReadMoment(*options.date);
    if (day.problem == io::MomentText::Problem::Form || day.hasTime) {
      throw io::BadInput{"--date: " + io::Quote(*options.date) +
                         " is not a date this program reads (use YYYY-MM-DD)"};
    }
    if (day.problem == io::MomentText::Problem::NoSuchMoment) {
      throw io::BadInput{"--date: " + io::Quote(*options.date) + " is a date that does not exist"};
    }
    const DateTimeFields& f = day.fields;
    // The date itself must lie in the forecast; its noon at the site may not (at 180° W the
    // noon of the last date is past the last moment, and its night is refused below).
    const std::int64_t midnight = CivilSeconds(f.Year, f.Month, f.Day, 0, 0, 0);
    if (midnight < events::EarliestUtcSeconds || midnight > events::LatestUtcSeconds) {
      throw io::BadInput{"--date: the forecast covers " + std::string(events::ForecastSpanText)};
    }
    now = CivilSeconds(f.Year, f.Month, f.Day, 12, 0, 0) - std::llround(site->longitudeDeg * 240.0);
  } else if (now < events::EarliestUtcSeconds || now > events::LatestUtcSeconds) {
    throw io::BadInput{"tonight: the forecast covers " + std::string(events::ForecastSpanText)};
  }
  const events::SeeingLimits limits = io::CoreLimits(options.limits.limits);
  const events::MoonTheory theory = io::CoreTheory(TheoryOf(options.theory));
  const events::SiteSky sky(*site, static_cast<double>(now - (2 * SecondsPerDay)),
                            static_cast<double>(now + (4 * SecondsPerDay)), theory);
  io::NightReport report;
  report.theory = theory;
  report.site = *site;
  report.limits = limits;
  report.plan = events::PlanNight(sky, static_cast<double>(now), limits);
  report.nowUtc = now;
  report.fromNow = !options.date;
  // A night that begins after the forecast's last moment has nothing to list: refused, as a
  // date past the end is.
  if (report.plan.darkness != events::NightPlan::Darkness::NoNight &&
      report.plan.startUtc > static_cast<double>(events::LatestUtcSeconds + 1)) {
    throw io::BadInput{(options.date ? "--date: the night of " + *options.date
                                     : std::string("tonight: the night")) +
                       " begins at " +
                       io::MinuteMomentText(std::llround(report.plan.startUtc), zone) +
                       ", after the forecast's end (its last second is " +
                       io::IsoUtcText(events::LatestUtcSeconds) + ")"};
  }
  io::EventSpan listed{now, now, false, true};  // the night's list: observable only
  if (report.plan.darkness != events::NightPlan::Darkness::NoNight) {
    const auto from = static_cast<std::int64_t>(std::ceil(report.plan.startUtc));
    auto to = static_cast<std::int64_t>(std::floor(report.plan.endUtc)) + 1;
    // A night past the forecast's last moment is listed up to it, and says so.
    if (to > events::LatestUtcSeconds + 1) {
      to = events::LatestUtcSeconds + 1;
      report.forecastEndsUtc = to;
    }
    listed.fromUtc = from;
    listed.toUtc = to;
    // One track and one sky for the night's three lists.
    const auto shared = std::make_shared<const events::ListingSky>(site, from, to, theory);
    const events::ListingOptions observable{site, limits, true, shared, theory};
    report.events = events::ListEvents(from, to, {}, observable);
    events::MutualQuery mutual{from, to, {}, false, true, limits, site};
    mutual.includeSlight = options.allMutual;
    mutual.theory = theory;
    mutual.shared = shared;
    report.mutualEvents = events::ListMutualEvents(mutual);
    report.mutualRowSkies = io::MutualRowSkies(report.mutualEvents, sky);
    if (longitude) {
      report.redSpotLongitude = longitude;
      report.transits = events::ListTransits(from, to, *longitude, 1.0, observable);
    }
  }
  io::WriteNightReport(options.output.format, out, report,
                       {zone, input.site, listed, input.surroundings});
}

}  // namespace jovilabe::cli
