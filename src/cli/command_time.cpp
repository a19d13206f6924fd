#include "cli/command_time.hpp"

#include <ostream>
#include <string>

#include "cli/civil_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

ZoneRules ChooseZone(const ZoneOptions& options, const CommandInput& input) {
  if (options.utc) {
    return ZoneRules::Utc();
  }
  if (options.zone) {
    std::optional<ZoneRules> named = ZoneRules::Named(*options.zone);
    if (!named) {
      throw BadInput{"--tz: no time zone named " + Quote(*options.zone) +
                     " (use a name of the tz database, such as Europe/Berlin)"};
    }
    return *named;
  }
  const std::optional<std::string>& tz = input.surroundings.tz;
  if (std::optional<ZoneRules> process = ZoneRules::FromTzVariable(tz)) {
    return *process;
  }
  input.err << "jovilabe: TZ is " << Quote(tz.value_or(""))
            << ", which names no zone of the tz database: times are in UTC (give --tz or "
               "--utc)\n";
  return ZoneRules::Utc();
}

std::int64_t UtcOfLocal(const DateTimeFields& local, const ZoneRules& zone) {
  return zone.FromLocal(SecondsFromFields(local));
}

DateTimeFields LocalFields(std::int64_t utcSeconds, const ZoneRules& zone) {
  return FieldsFromSeconds(zone.ToLocal(utcSeconds).localSeconds);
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
