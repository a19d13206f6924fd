#include "cli/command_time.hpp"

#include <ostream>
#include <string>

#include "cli/commands.hpp"
#include "io/civil_time.hpp"
#include "io/messages.hpp"
#include "io/moment_text.hpp"
#include "io/site_config.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

io::ZoneRules ChooseZone(const ZoneOptions& options, const CommandInput& input) {
  if (options.utc) {
    return io::ZoneRules::Utc();
  }
  if (options.zone) {
    std::optional<io::ZoneRules> named = io::ZoneRules::Named(*options.zone);
    if (!named) {
      // The same words as a zone the configuration or site --save is given.
      throw io::BadInput{"--tz " + io::Quote(*options.zone) + ": " +
                         io::CheckSiteValue("tz", *options.zone)};
    }
    return *named;
  }
  const std::optional<std::string>& tz = input.surroundings.tz;
  if (std::optional<io::ZoneRules> process = io::ZoneRules::FromTzVariable(tz)) {
    return *process;
  }
  if (tz) {
    input.err << "jovilabe: TZ is " << io::Quote(*tz)
              << ", which is neither a zone of the tz database nor a POSIX TZ rule: times are "
                 "in UTC (give --tz or --utc)\n";
  } else {
    input.err << "jovilabe: /etc/localtime names no zone of the tz database: times are in UTC "
                 "(give --tz, or set TZ to a zone's name)\n";
  }
  return io::ZoneRules::Utc();
}

std::int64_t UtcOfLocal(const DateTimeFields& local, const io::ZoneRules& zone) {
  return zone.FromLocal(io::SecondsFromFields(local));
}

std::string ForecastYearsText() {
  const auto date = [](jovilabe::Time time) {
    return io::DateText(io::CivilFromSeconds(time.time_since_epoch().count()));
  };
  return date(jovilabe::EarliestTime()) + " to " + date(jovilabe::LatestTime());
}

jovilabe::Span QuerySpan(std::int64_t fromUtc, std::int64_t toUtc) {
  return {jovilabe::Time{std::chrono::seconds{fromUtc}},
          jovilabe::Time{std::chrono::seconds{toUtc}}};
}

void CheckForecastYears(std::int64_t from, std::int64_t to, std::string_view options) {
  if (from < jovilabe::EarliestTime().time_since_epoch().count() ||
      to > jovilabe::LatestTime().time_since_epoch().count() + 1) {
    throw io::BadInput{std::string(options) + ": the forecast covers " + ForecastYearsText() +
                       " (UTC), and " + io::IsoUtcText(from) + " to " + io::IsoUtcText(to) +
                       " lies beyond it"};
  }
}

std::int64_t UtcOfMoment(std::string_view text, std::string_view option,
                         const io::ZoneRules& zone) {
  const io::MomentText moment = io::ReadMoment(text);
  const std::string named = (option.empty() ? "" : std::string(option) + ": ") + io::Quote(text);
  if (moment.problem == io::MomentText::Problem::Form) {
    throw io::BadInput{named +
                       " is not a date and time this program reads (use YYYY-MM-DD, "
                       "\"YYYY-MM-DD HH:MM[:SS]\" or 2027-01-10T18:00+01:00)"};
  }
  if (moment.problem == io::MomentText::Problem::NoSuchMoment) {
    throw io::BadInput{named + " is a date or time of day that does not exist"};
  }
  const DateTimeFields& f = moment.fields;
  if (moment.offsetSeconds) {
    return io::SecondsFromFields(f) - *moment.offsetSeconds;
  }
  return UtcOfLocal(f, zone);
}

std::pair<std::int64_t, std::int64_t> Span(const SpanOptions& options, const io::ZoneRules& zone,
                                           std::int64_t nowUtc) {
  const std::int64_t from = options.from ? UtcOfMoment(*options.from, "--from", zone) : nowUtc;
  std::int64_t to = from + (std::int64_t{options.days} * SecondsPerDay);
  if (options.until) {
    to = UtcOfMoment(*options.until, "--until", zone);
    if (to <= from) {
      throw io::BadInput{"--until: " + io::Quote(*options.until) +
                         " is not after the span's start, " + io::IsoUtcText(from)};
    }
    if (to - from > std::int64_t{MaxDays} * SecondsPerDay) {
      throw io::BadInput{"--until: " + io::Quote(*options.until) +
                         " is more than 36525 days (a century) after the span's start"};
    }
  }
  CheckForecastYears(from, to, options.until ? "--from, --until" : "--from, --days");
  return {from, to};
}

}  // namespace jovilabe::cli
