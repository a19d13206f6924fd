#include "cli/command_time.hpp"

#include <string>

#include "cli/civil_time.hpp"
#include "cli/messages.hpp"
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

std::pair<std::int64_t, std::int64_t> Span(const SpanOptions& options, const ZoneRules& zone,
                                           std::int64_t nowUtc) {
  std::int64_t from = nowUtc;
  if (options.from) {
    const std::optional<DateTimeFields> local = ParseLocalMoment(*options.from);
    if (!local) {
      throw BadInput{"--from: " + Quote(*options.from) +
                     " is not a date and time that exists (use YYYY-MM-DD or YYYY-MM-DD HH:MM)"};
    }
    from = UtcOfLocal(*local, zone);
  }
  const std::int64_t to = from + (std::int64_t{options.days} * SecondsPerDay);
  CheckForecastYears(from, to, "--from, --days");
  return {from, to};
}

}  // namespace jovilabe::cli
