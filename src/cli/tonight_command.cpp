#include <memory>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/civil_time.hpp"
#include "io/messages.hpp"
#include "io/moment_text.hpp"
#include "io/night_report.hpp"
#include "io/writers.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

namespace {

std::int64_t UtcOf(jovilabe::Time time) noexcept {
  return time.time_since_epoch().count();
}

}  // namespace

void RunTonight(const TonightOptions& options, const CommandInput& input, std::ostream& out) {
  io::NeedSiteFor(input.site, "tonight");
  const jovilabe::Site& site = *input.site;
  std::optional<double> longitude;
  if (input.siteOptions.redSpotLongitude) {
    longitude =
        io::RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  }
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const std::int64_t earliest = UtcOf(jovilabe::EarliestTime());
  const std::int64_t latest = UtcOf(jovilabe::LatestTime());
  const std::int64_t now = input.surroundings.nowUtc;
  io::NightReport report;
  report.theory = TheoryOf(options.theory);
  report.site = site;
  report.limits = options.limits.limits;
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
    // The date itself must lie in the forecast; its noon at the site may not (at 180° W the
    // noon of the last date is past the last moment, and its night is refused below).
    const std::int64_t midnight = io::SecondsFromFields(day.fields);
    if (midnight < earliest || midnight > latest) {
      throw io::BadInput{"--date: the forecast covers " + ForecastYearsText()};
    }
    const DateTimeFields& f = day.fields;
    report.plan = jovilabe::PlanNightOfDate(
        site,
        std::chrono::year_month_day{std::chrono::year{f.Year}, std::chrono::month{f.Month},
                                    std::chrono::day{f.Day}},
        report.limits);
    // Planned from the date's noon, which the report does not show.
    report.nowUtc = UtcOf(report.plan.start);
    report.fromNow = false;
  } else {
    if (now < earliest || now > latest) {
      throw io::BadInput{"tonight: the forecast covers " + ForecastYearsText()};
    }
    report.plan =
        jovilabe::PlanNight(site, jovilabe::Time{std::chrono::seconds{now}}, report.limits);
    report.nowUtc = now;
  }
  const bool night = report.plan.darkness != jovilabe::Night::Darkness::NoNight;
  // A night that begins after the forecast's last moment has nothing to list: refused, as a
  // date past the end is.
  if (night && UtcOf(report.plan.listing.from) > latest + 1) {
    throw io::BadInput{(options.date ? "--date: the night of " + *options.date
                                     : std::string("tonight: the night")) +
                       " begins at " + io::MinuteMomentText(UtcOf(report.plan.start), zone) +
                       ", after the forecast's end (its last second is " + io::IsoUtcText(latest) +
                       ")"};
  }
  // The night's list: observable only.
  io::EventSpan listed{report.nowUtc, report.nowUtc, false, true};
  if (night) {
    const std::int64_t from = UtcOf(report.plan.listing.from);
    std::int64_t to = UtcOf(report.plan.listing.to);
    // A night past the forecast's last moment is listed up to it, and says so.
    if (to > latest + 1) {
      to = latest + 1;
      report.forecastEndsUtc = to;
    }
    listed.fromUtc = from;
    listed.toUtc = to;
    jovilabe::Query query;
    query.span = QuerySpan(from, to);
    query.observableOnly = true;
    query.allMutual = options.allMutual;
    query.site = site;
    query.limits = report.limits;
    query.theory = report.theory;
    report.events = jovilabe::Events(query);
    report.mutualEvents = jovilabe::MutualEvents(query);
    for (const jovilabe::MutualEvent& event : report.mutualEvents) {
      report.mutualRowSkies.push_back(jovilabe::SkyAt(site, io::MutualRowTime(event)));
    }
    if (longitude) {
      report.redSpotLongitude = longitude;
      jovilabe::RedSpotQuery transits;
      transits.span = query.span;
      transits.longitudeDeg = *longitude;
      transits.observableOnly = true;
      transits.site = site;
      transits.limits = report.limits;
      report.transits = jovilabe::RedSpotTransits(transits);
    }
  }
  io::WriteNightReport(options.output.format, out, report,
                       {zone, input.site, listed, input.surroundings});
}

}  // namespace jovilabe::cli
