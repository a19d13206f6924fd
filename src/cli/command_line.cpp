#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/civil_time.hpp"
#include "cli/event_calendar.hpp"
#include "cli/event_formats.hpp"
#include "cli/output_file.hpp"
#include "cli/sky_report.hpp"
#include "cli/zone.hpp"
#include "clock/time_zone.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr int MaxDays = 36'525;

// A complaint about the input: its text becomes the one line on stderr.
struct BadInput {
  std::string message;
};

struct EventsOptions {
  std::optional<std::string> from;
  int days = 7;
  bool utc = false;
  std::optional<std::string> zone;
  std::vector<int> moons;
  bool hidden = false;
  std::string format = "text";
  std::optional<std::string> output;
};

struct AtOptions {
  std::optional<std::string> moment;
  bool json = false;
};

// The local date and time of a universal moment under the process's zone rules.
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

std::int64_t UtcOfLocal(const DateTimeFields& local, const ZoneRules& zone) {
  return CivilSeconds(local.Year, local.Month, local.Day, local.Hour, local.Minute, local.Second) +
         (std::int64_t{zone.BiasForLocal(local)} * 60);
}

std::string RunEvents(const EventsOptions& options, const Surroundings& surroundings,
                      std::optional<std::string>& outputFile) {
  std::optional<ScopedZone> scopedZone;
  if (options.zone) {
    const std::optional<std::string> file = ZoneFile(*options.zone, surroundings.zoneInfoDir);
    if (!file) {
      throw BadInput{"--tz: no time zone named \"" + *options.zone +
                     "\" (use a name of the tz database, such as Europe/Berlin)"};
    }
    scopedZone.emplace(*file);
  }
  const ZoneRules zone = options.utc ? ZoneRules::Utc() : ZoneRules::Process();

  std::int64_t from = surroundings.nowUtc;
  if (options.from) {
    const std::optional<DateTimeFields> local = ParseLocalMoment(*options.from);
    if (!local) {
      throw BadInput{"--from: \"" + *options.from +
                     "\" is not a date and time that exists (use YYYY-MM-DD or YYYY-MM-DD HH:MM)"};
    }
    from = UtcOfLocal(*local, zone);
  }
  const std::int64_t to = from + (std::int64_t{options.days} * SecondsPerDay);
  if (from < events::EarliestUtcSeconds || to > events::LatestUtcSeconds + 1) {
    throw BadInput{"--from, --days: the forecast covers the years 1000 to 3000 (UTC), and " +
                   IsoUtcText(from) + " to " + IsoUtcText(to) + " lies beyond them"};
  }

  events::SearchOptions search;
  search.includeHidden = options.hidden;
  if (!options.moons.empty()) {
    search.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      search.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  const std::vector<events::SatelliteEvent> list = events::FindEvents(from, to, search);

  outputFile = options.output;
  if (options.format == "csv") {
    return EventsCsv(list, zone);
  }
  if (options.format == "json") {
    return EventsJson(list, zone);
  }
  if (options.format == "ics") {
    std::optional<std::string> calendar =
        EventsCalendar(list, surroundings.nowUtc, surroundings.version);
    if (!calendar) {
      throw BadInput{"--format ics: the calendar could not be written"};
    }
    return *calendar;
  }
  return EventsText(list, zone, {from, to, options.hidden});
}

std::string RunAt(const AtOptions& options, const Surroundings& surroundings) {
  const ZoneRules zone = ZoneRules::Process();
  DateTimeFields local;
  if (options.moment) {
    const std::optional<DateTimeFields> parsed = ParseLocalMoment(*options.moment);
    if (!parsed) {
      throw BadInput{"\"" + *options.moment +
                     "\" is not a date and time that exists (use YYYY-MM-DD HH:MM:SS, years 1 to "
                     "9999)"};
    }
    local = *parsed;
  } else {
    local = LocalFields(surroundings.nowUtc, zone);
  }
  const std::int32_t bias = zone.BiasForLocal(local);
  const std::int64_t utc =
      CivilSeconds(local.Year, local.Month, local.Day, local.Hour, local.Minute, local.Second) +
      (std::int64_t{bias} * 60);
  const SkyReport report = ComputeSkyReport(local, bias, zone.AbbreviationAt(utc));
  return options.json ? SkyReportJson(report) : SkyReportText(report);
}

// CLI11's messages, on one line.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

}  // namespace

bool WantsCommandLine(int argc, const char* const* argv) noexcept {
  if (argc < 2 || argv[1] == nullptr) {
    return false;
  }
  const std::string_view first = argv[1];
  // Qt's options are single-dash words; "-h" and everything else belong to the command line.
  return !(first.size() > 2 && first[0] == '-' && first[1] != '-');
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const Surroundings& surroundings) {
  CLI::App app{
      "Jupiter's Galilean moons and their shadows as seen from the Earth.\n"
      "With no arguments, jovilabe opens its window; the commands below run without a "
      "display.",
      "jovilabe"};
  app.set_version_flag("--version", "jovilabe " + std::string(surroundings.version));
  app.require_subcommand(1);
  app.footer("Run 'jovilabe COMMAND --help' for a command's options.");

  EventsOptions events;
  CLI::App* eventsCommand = app.add_subcommand(
      "events", "List the moons' transits, shadow transits, eclipses and occultations");
  eventsCommand
      ->add_option("--from", events.from,
                   "First moment, \"YYYY-MM-DD[ HH:MM]\" in the chosen zone (default: now)")
      ->option_text("MOMENT");
  eventsCommand->add_option("--days", events.days, "How many days to list, 1 to 36525 (default 7)")
      ->check(CLI::Range(1, MaxDays))
      ->option_text("N");
  CLI::Option* utc = eventsCommand->add_flag("--utc", events.utc, "Times in UTC");
  eventsCommand
      ->add_option("--tz", events.zone, "Times in this zone of the tz database, e.g. Europe/Berlin")
      ->excludes(utc)
      ->option_text("ZONE");
  eventsCommand
      ->add_option("--moon", events.moons,
                   "Only this moon: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto (may be repeated)")
      ->check(CLI::Range(1, 4))
      ->delimiter(',')
      ->option_text("N");
  eventsCommand->add_flag("--hidden", events.hidden,
                          "Also list, marked, the events that cannot be seen from the Earth");
  eventsCommand->add_option("--format", events.format, "text (default), csv, json or ics")
      ->check(CLI::IsMember({"text", "csv", "json", "ics"}))
      ->option_text("FORMAT");
  eventsCommand
      ->add_option("--output", events.output,
                   "Write to FILE (whole or not at all) instead of standard output")
      ->option_text("FILE");

  AtOptions at;
  CLI::App* atCommand = app.add_subcommand(
      "at", "What the window shows at a local moment: the texts and every marker's place");
  atCommand->add_option("moment", at.moment, "\"YYYY-MM-DD HH:MM:SS\" in local time (default: now)")
      ->option_text("MOMENT");
  atCommand->add_flag("--json", at.json, "As JSON");

  // A first word that names no command gets a plainer answer than CLI11's.
  if (argc > 1 && argv[1] != nullptr && argv[1][0] != '-') {
    const std::string_view word = argv[1];
    if (word != "events" && word != "at") {
      err << "jovilabe: unknown command \"" << word
          << "\" (the commands are events and at; see jovilabe --help)\n";
      return 2;
    }
  }

  std::string result;
  std::optional<std::string> outputFile;
  try {
    app.parse(argc, argv);
    if (eventsCommand->parsed()) {
      result = RunEvents(events, surroundings, outputFile);
    } else {
      result = RunAt(at, surroundings);
    }
  } catch (const CLI::CallForHelp&) {
    // Help for the command named, or for the program.
    const CLI::App* named = eventsCommand->parsed() ? eventsCommand
                            : atCommand->parsed()   ? atCommand
                                                    : &app;
    out << named->help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << "jovilabe " << surroundings.version << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "jovilabe: " << OneLine(e.what()) << " (see jovilabe --help)\n";
    return 2;
  } catch (const BadInput& e) {
    err << "jovilabe: " << e.message << "\n";
    return 2;
  }

  if (outputFile) {
    const std::string failure = WriteFileAtomically(*outputFile, result);
    if (!failure.empty()) {
      err << "jovilabe: --output: cannot write \"" << *outputFile << "\": " << failure << "\n";
      return 2;
    }
    return 0;
  }
  out << result;
  out.flush();
  return out ? 0 : 2;
}

}  // namespace jovilabe::cli
