#include "cli/command_time.hpp"

#include <string>

#include "cli/civil_time.hpp"
#include "cli/messages.hpp"
#include "cli/moment_text.hpp"
#include "clock/time_zone.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

ChosenZone::ChosenZone(const ZoneOptions& options, const Surroundings& surroundings) {
  if (options.zone) {
    const std::optional<std::string> file = ZoneFile(*options.zone, surroundings.zoneInfoDir);
    if (!file) {
      throw BadInput{"--tz: no time zone named " + Quote(*options.zone) +
                     " (use a name of the tz database, such as Europe/Berlin)"};
    }
    scoped_.emplace(*file);
  }
  utc_ = options.utc;
}

std::int64_t UtcOfLocal(const DateTimeFields& local, const ZoneRules& zone) {
  return CivilSeconds(local.Year, local.Month, local.Day, local.Hour, local.Minute, local.Second) +
         (std::int64_t{zone.BiasForLocal(local)} * 60);
}

DateTimeFields LocalFields(std::int64_t utcSeconds, const ZoneRules& zone) {
  const CivilTime t = CivilFromSeconds(utcSeconds - (std::int64_t{zone.BiasAt(utcSeconds)} * 60));
  DateTimeFields fields;
  fields.Year = static_cast<std::uint16_t>(t.year);
  fields.Month = static_cast<std::uint16_t>(t.month);
  fields.Day = static_cast<std::uint16_t>(t.day);
  fields.Hour = static_cast<std::uint16_t>(t.hour);
  fields.Minute = static_cast<std::uint16_t>(t.minute);
  fields.Second = static_cast<std::uint16_t>(t.second);
  return fields;
}

void CheckForecastYears(std::int64_t from, std::int64_t to, std::string_view options) {
  if (from < events::EarliestUtcSeconds || to > events::LatestUtcSeconds + 1) {
    throw BadInput{std::string(options) +
                   ": the forecast covers the years 1000 to 3000 (UTC), and " + IsoUtcText(from) +
                   " to " + IsoUtcText(to) + " lies beyond them"};
  }
}

std::int64_t UtcOfMoment(std::string_view text, std::string_view option, const ZoneRules& zone) {
  const MomentText moment = ReadMoment(text);
  const std::string named = (option.empty() ? "" : std::string(option) + ": ") + Quote(text);
  if (moment.problem == MomentText::Problem::Form) {
    throw BadInput{named +
                   " is not a date and time this program reads (use YYYY-MM-DD, "
                   "\"YYYY-MM-DD HH:MM[:SS]\" or 2027-01-10T18:00+01:00)"};
  }
  if (moment.problem == MomentText::Problem::NoSuchMoment) {
    throw BadInput{named + " is a date or time of day that does not exist"};
  }
  const DateTimeFields& f = moment.fields;
  if (moment.offsetSeconds) {
    return CivilSeconds(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second) - *moment.offsetSeconds;
  }
  return UtcOfLocal(f, zone);
}

std::pair<std::int64_t, std::int64_t> Span(const SpanOptions& options, const ZoneRules& zone,
                                           std::int64_t nowUtc) {
  const std::int64_t from = options.from ? UtcOfMoment(*options.from, "--from", zone) : nowUtc;
  std::int64_t to = from + (std::int64_t{options.days} * SecondsPerDay);
  if (options.until) {
    to = UtcOfMoment(*options.until, "--until", zone);
    if (to <= from) {
      throw BadInput{"--until: " + Quote(*options.until) + " is not after the span's start, " +
                     IsoUtcText(from)};
    }
    if (to - from > std::int64_t{MaxDays} * SecondsPerDay) {
      throw BadInput{"--until: " + Quote(*options.until) +
                     " is more than 36525 days (a century) after the span's start"};
    }
  }
  CheckForecastYears(from, to, options.until ? "--from, --until" : "--from, --days");
  return {from, to};
}

}  // namespace jovilabe::cli
