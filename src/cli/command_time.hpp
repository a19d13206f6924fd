#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/command_line.hpp"
#include "cli/options.hpp"
#include "io/civil_time.hpp"
#include "io/zone.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

struct CommandInput;

// The zone the options ask for: UTC with --utc, the tz database's zone with --tz NAME (bad input
// if it has none), else the zone the TZ variable names, or the system's. A TZ (or a system
// zone) that names no zone of the database is read as UTC, as the C library reads it, with
// one line on stderr saying so.
io::ZoneRules ChooseZone(const ZoneOptions& options, const CommandInput& input);

// A local wall-clock reading as UTC seconds since 1970, by ZoneRules::FromLocal.
std::int64_t UtcOfLocal(const DateTimeFields& local, const io::ZoneRules& zone);

// The UTC moment of a date and time typed for an option: at its written offset, else read in
// the zone. A text that is no such moment is bad input naming the option.
std::int64_t UtcOfMoment(std::string_view text, std::string_view option, const io::ZoneRules& zone);

// A complaint unless from..to lies within the forecast's years.
void CheckForecastYears(std::int64_t from, std::int64_t to, std::string_view options);

// The span from --from and --days or --until, read in the zone: UTC seconds, from <= t < to.
std::pair<std::int64_t, std::int64_t> Span(const SpanOptions& options, const io::ZoneRules& zone,
                                           std::int64_t nowUtc);

// The same UTC seconds as the library's span.
jovilabe::Span QuerySpan(std::int64_t fromUtc, std::int64_t toUtc);

// "1130-04-05 to 2762-09-26": the forecast's years, as the complaints name them.
std::string ForecastYearsText();

}  // namespace jovilabe::cli
