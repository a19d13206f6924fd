#include "cli/civil_time.hpp"
#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/sky_report.hpp"

namespace jovilabe::cli {

std::string RunAt(const AtOptions& options, const CommandInput& input) {
  const ChosenZone chosen(options.zone, input.surroundings);
  const ZoneRules zone = chosen.Rules();
  std::int64_t utc = input.surroundings.nowUtc;
  if (options.moment) {
    utc = UtcOfMoment(*options.moment, "", zone);
  }
  // The wall clock's reading of that universal moment: a time the clocks skip when they go
  // forward reads an hour on, as the window shows it.
  DateTimeFields local = LocalFields(utc, zone);
  if (local.Year < 1 || local.Year > 9999) {
    throw BadInput{Quote(options.moment.value_or("now")) + " is outside the years 1 to 9999"};
  }
  const SkyReport report = ComputeSkyReport(local, zone.BiasAt(utc), zone.AbbreviationAt(utc));
  return options.json ? SkyReportJson(report) : SkyReportText(report);
}

}  // namespace jovilabe::cli
