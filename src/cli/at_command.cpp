#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/civil_time.hpp"
#include "io/messages.hpp"
#include "io/sky_report.hpp"
#include "io/writers.hpp"

namespace jovilabe::cli {

void RunAt(const AtOptions& options, const CommandInput& input, std::ostream& out) {
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  std::int64_t utc = input.surroundings.nowUtc;
  if (options.moment) {
    utc = UtcOfMoment(*options.moment, "", zone);
  }
  // The wall clock's reading of that universal moment: a time the clocks skip when they go
  // forward reads an hour on, as the window shows it.
  const io::LocalMoment local = zone.ToLocal(utc);
  const int year = io::CivilFromSeconds(local.localSeconds).year;
  if (year < 1 || year > 9999) {
    throw io::BadInput{io::Quote(options.moment.value_or("now")) +
                       " is outside the years 1 to 9999"};
  }
  const io::SkyReport report = io::ComputeSkyReport(utc, local, options.precise);
  io::WriteSkyReport(options.json ? "json" : options.format, out, report);
}

}  // namespace jovilabe::cli
