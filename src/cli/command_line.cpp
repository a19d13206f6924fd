#include "cli/command_line.hpp"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "io/curve_formats.hpp"
#include "io/messages.hpp"
#include "io/output_stream.hpp"
#include "io/public_records.hpp"
#include "io/site_config.hpp"
#include "io/site_sources.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::string_view Commands =
    "events, mutual, curve, fit, grs, tonight, chart, at and site";

// Where to learn more after a mistake: the command's own help, or the program's.
std::string SeeHelp(const CLI::App* command) {
  return command == nullptr ? " (see jovilabe --help)"
                            : " (see jovilabe " + command->get_name() + " --help)";
}

// The first "--option" a library message names, if any.
std::string OptionNamed(const std::string& message) {
  const std::size_t at = message.find("--");
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t end = message.find_first_of(" :,=", at);
  return message.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// CLI11's complaints in the program's own short sentences, by the error's type and the state
// of the option it names. `lastWord` is argv's last word: CLI11 stops at an option left without
// its value when the words run out, and finds an option given twice only once all are read.
std::string OurWords(const CLI::Error& e, const CLI::App& app, const CLI::App* command,
                     std::string_view lastWord) {
  const std::string message = e.what();
  const std::string name = OptionNamed(message);
  const CLI::Option* option = nullptr;
  for (const CLI::App* owner : {command, &app}) {
    if (owner != nullptr && option == nullptr && !name.empty()) {
      option = owner->get_option_no_throw(name);
    }
  }
  if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr) {
    // Our validators' own sentence follows "--option: ".
    return message;
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && option != nullptr) {
    const bool valueless = lastWord == name || lastWord == name + "=";
    const bool twice =
        !valueless && option->count() > static_cast<std::size_t>(option->get_items_expected_max());
    return twice ? name + " takes one value and is given it twice" : name + " needs a value";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr && option != nullptr) {
    // The values it could not convert, joined by commas as CLI11 lists them.
    std::string value;
    for (const std::string& word : option->results()) {
      value += (value.empty() ? "" : ",") + word;
    }
    return name + " " + io::Quote(value) + " is not a number";
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && command == nullptr) {
    // The one requirement set: a command.
    return "give a command: " + std::string(Commands);
  }
  // No option here provokes another complaint; one a later CLI11 adds still comes on one line.
  return io::OneLine(message);
}

// Levenshtein distance, for "did you mean".
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool LooksLikeTime(std::string_view text) {
  return text.size() >= 4 && text.size() <= 8 && text.find(':') != std::string_view::npos &&
         text.find_first_not_of("0123456789:.") == std::string_view::npos;
}

bool LooksLikeDate(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-';
}

// Where the "--" that ends the options stands in argv; argc if there is none.
int EndOfOptions(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      return i;
    }
  }
  return argc;
}

// A complaint about the first argument that nothing took; past endOfOptions it is an operand.
std::string Unexpected(const std::string& extra, const CLI::App& app, const CLI::App& command,
                       int argc, const char* const* argv, int endOfOptions = -1) {
  if (endOfOptions < 0) {
    endOfOptions = EndOfOptions(argc, argv);
  }
  // A date and its time of day unquoted: "--from 2027-01-10 18:00".
  for (int i = 2; i < argc; ++i) {
    if (argv[i] == extra && LooksLikeTime(extra) && LooksLikeDate(argv[i - 1])) {
      const std::string before = argv[i - 2];
      return io::Quote(extra) + " was not expected: put a date and its time in quotes, " + before +
             " \"" + argv[i - 1] + " " + extra + "\"";
    }
  }
  std::string text = io::Quote(extra) + " was not expected";
  const bool operand = std::find(argv + endOfOptions, argv + argc, extra) != argv + argc &&
                       std::find(argv + 1, argv + endOfOptions, extra) == argv + endOfOptions;
  if (operand) {
    return text + " (after --, which ends the options)";
  }
  if (extra.size() > 1 && extra[0] == '-') {
    const std::string name = extra.substr(0, extra.find('='));
    std::string best;
    std::size_t bestDistance = 3;  // at most two edits away
    for (const CLI::App* owner : std::array<const CLI::App*, 2>{&command, &app}) {
      for (const CLI::Option* option : owner->get_options()) {
        for (const std::string& longName : option->get_lnames()) {
          const std::size_t d = Distance(name, "--" + longName);
          if (d < bestDistance) {
            bestDistance = d;
            best = "--" + longName;
          }
        }
      }
    }
    text = (&command == &app ? std::string("there is no option ")
                             : command.get_name() + " has no option ") +
           io::Quote(extra) + (best.empty() ? std::string() : " (did you mean " + best + "?)");
  }
  return text;
}

// Whether two paths name the same file (device and inode).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return !a.empty() && !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const io::Surroundings& surroundings) {
  CLI::App app{
      "Jupiter's Galilean moons and their shadows as seen from the Earth.\n"
      "With no arguments, jovilabe opens its window; the commands below run without a "
      "display.",
      "jovilabe"};
  app.set_version_flag("--version", "jovilabe " + std::string(surroundings.version));
  app.require_subcommand(1);
  app.allow_extras();  // answered below, in the program's words
  app.footer("Run 'jovilabe COMMAND --help' for a command's options.");
  // Its complaints in the program's words, on one line.
  app.failure_message([argc, argv](const CLI::App* failed, const CLI::Error& e) {
    const std::vector<CLI::App*> chosen = failed->get_subcommands();
    const CLI::App* command = chosen.empty() ? nullptr : chosen.front();
    return "jovilabe: " + OurWords(e, *failed, command, argc > 1 ? argv[argc - 1] : "") +
           SeeHelp(command) + "\n";
  });
  constexpr const char* SiteFooter =
      "Site options, on any command: --lat DEG, --lon DEG, --elevation M, --grs-longitude DEG, "
      "--config FILE, --no-config (see jovilabe --help).";

  // The site and the Red Spot's longitude, on any command, or from the configuration file.
  io::SiteOptions siteOptions;
  AddSiteOptions(app, siteOptions, surroundings.configFile);

  const auto add = [&app](const char* name, const char* description, const std::string& footer) {
    CLI::App* command = app.add_subcommand(name, description);
    command->fallthrough();
    command->allow_extras();
    command->footer(footer);
    return command;
  };

  EventsOptions events;
  CLI::App* eventsCommand = add(
      "events", "List the moons' transits, shadow transits, eclipses and occultations", SiteFooter);
  AddEventsOptions(*eventsCommand, events);

  // What each figure of a mutual event means, as the header of its text names them.
  constexpr const char* MutualFooter =
      "Each line: the date of the greatest phase; the contacts, first and last, to the minute "
      "(for an eclipse, of the target with the penumbra; \"no contact\" for a passage that may "
      "miss); the greatest phase to the second; the zone; the event, actor then target.\n"
      "Magnitude: the part of the target's diameter covered (for an eclipse, in the umbra).\n"
      "Target's drop: the part of the target's own light lost at the greatest phase, in per "
      "cent and magnitudes (\"total\" where all of it is lost): the figure the field quotes "
      "for an eclipse.\n"
      "Pair's drop: the part of the two moons' combined light lost then, in per cent and "
      "magnitudes, as a photometer measuring both sees it: the figure quoted for an "
      "occultation, where the two cannot be measured apart.\n"
      "Error bar: how far the times may be off (1.645 sigma); for a slow passage bounded by "
      "the pair's relative acceleration.\n"
      "At greatest: with a site, Jupiter's and the Sun's altitudes then, and whether it is "
      "observable.\n"
      "Notes: in progress (under way at the list's start), possible (misses or touches by less "
      "than its error bar), umbral phase possible (the same for an eclipse's umbra), on "
      "Jupiter's disk (the target in front of the planet), (hidden), first or second minimum "
      "of a double event (a slow passage that comes closest twice without leaving contact: "
      "each minimum is listed, with the passage's contacts), bar longer than the passage "
      "(positions or clock: which part makes it so).\n"
      "With a site, occultations are timed as seen from it (up to seconds from the Earth's "
      "centre); eclipses are the same for everyone.\n"
      "CSV and JSON add impact (the least separation over the contact distance: 0 central, 1 "
      "grazing; for an eclipse against the umbra), flux_drop_pct (the part of the target's "
      "own light lost), topocentric, minimum and minima (which of its passage's least "
      "separations), passage_start_utc and passage_end_utc, bar_exceeds_passage, then "
      "target_magnitude_drop and pair_flux_drop_pct (the drops' other "
      "units), quoted_drop (target or pair), limb_distance_arcsec (the target from Jupiter's "
      "limb, negative on the disk), the other moons within 10 arcseconds of the target (they "
      "spoil its photometry), sun_elongation_deg and, with a site, Jupiter's altitude at the "
      "first and last contacts and the longest observable stretch of the whole event "
      "(observable_from_utc, observable_until_utc, observable_fraction).\n";

  EventsOptions mutual;
  CLI::App* mutualCommand =
      add("mutual", "List the moons' mutual events: one moon occulting another or eclipsing it",
          std::string(MutualFooter) + "\n" + SiteFooter);
  AddEventsOptions(*mutualCommand, mutual);
  mutualCommand->get_option("--moon")->description(
      "Only the events of this moon, actor or target: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto, by "
      "number or name (may be repeated)");
  mutualCommand->get_option("--hidden")
      ->description(
          "Also list, marked, the events whose target is behind Jupiter or in its shadow");
  mutualCommand->add_flag("--all", mutual.all, AllMutualHelp);

  CurveCommandOptions curve;
  CLI::App* curveCommand = add(
      "curve", "A mutual event's predicted light curve: CSV, JSON or a plot (SVG, PNG)",
      "Columns: utc, seconds_from_max (from the listed greatest phase), flux_target (the "
      "target's light over its light outside the event) and flux_pair (the two moons' combined "
      "light, as a photometer sees them together) and theory (the moons' theory). The moons are "
      "uniform disks; an eclipse's "
      "penumbra is integrated over the Sun's disk. The plot marks the contacts and the greatest "
      "phase and shades the error bar of the times, in the chosen zone. With a site, an "
      "occultation is timed and its curve drawn as seen from it, as mutual lists it (JSON: "
      "\"topocentric\": true); an eclipse is the same from everywhere.\n\n" +
          std::string(SiteFooter));
  AddCurveOptions(*curveCommand, curve);

  FitCommandOptions fit;
  CLI::App* fitCommand =
      add("fit", "Fit a mutual event's predicted light curve to an observed one: O-C and its sigma",
          "OBSERVED.csv: one line per point, time then flux, optionally the flux's standard error, "
          "split by commas, semicolons, tabs or spaces; lines starting with # are comments. A "
          "first line of names that names time (or utc) and flux (or flux_pair or flux_target, "
          "as --flux says) chooses those columns and one named sigma or error, passing over the "
          "others. Time is an ISO 8601 moment, UTC unless it carries an "
          "offset (2027-03-02T16:46:05.2Z), or seconds after --start (or a line \"# start: "
          "MOMENT\").\n"
          "The fit shifts the predicted curve in time and scales its depth, over a linear baseline "
          "that multiplies it; it reports the observed greatest phase, O-C (observed minus "
          "predicted) with its 1-sigma, the depth ratio (observed over predicted), the residuals' "
          "rms, chi-square, the theory, the site and the method. The observations must cover the "
          "minimum. With a site, an occultation is predicted as seen from it, as mutual lists it, "
          "so that O-C is the site's own.\n\n" +
              std::string(SiteFooter));
  AddFitOptions(*fitCommand, fit);

  RedSpotOptions redSpot;
  CLI::App* redSpotCommand =
      add("grs", "List the Great Red Spot's transits across the central meridian", SiteFooter);
  AddRedSpotOptions(*redSpotCommand, redSpot);

  TonightOptions tonight;
  CLI::App* tonightCommand =
      add("tonight", "The coming night at the site: dusk, dawn, Jupiter, and what can be seen",
          SiteFooter);
  AddTonightOptions(*tonightCommand, tonight);

  ChartOptions chart;
  CLI::App* chartCommand = add("chart",
                               "Draw the moons' tracks, time running down the page, with their "
                               "events: a PDF, SVG or PNG, or the samples as CSV or JSON",
                               SiteFooter);
  AddChartOptions(*chartCommand, chart);

  SiteCommandOptions siteCommandOptions;
  const std::string configShown = surroundings.configFile.empty()
                                      ? std::string("(none: HOME is not set)")
                                      : surroundings.configFile;
  // The site options site --save writes are the program's own, so its help lists them as its
  // options list would.
  std::string savedOptions = "Site options it saves, with --tz:\n";
  for (const char* name : {"--lat", "--lon", "--elevation", "--grs-longitude"}) {
    const CLI::Option* option = app.get_option(name);
    std::string line = "  " + std::string(name) + " " + option->get_option_text();
    line.resize(std::max<std::size_t>(line.size() + 1, 30), ' ');
    savedOptions += line + option->get_description() + "\n";
  }
  CLI::App* siteCommand =
      add("site", "Show the observer's site in use and where it came from, or save it",
          savedOptions +
              "\nThe site comes from --lat, --lon and --elevation, or from the configuration "
              "file " +
              configShown +
              " (another with --config FILE), e.g.\n"
              "  lat = 37.57\n  lon = 126.98\n  elevation = 38\n  grs-longitude = 70\n"
              "  tz = Asia/Seoul\n"
              "Lines that start with # or ; are comments. site --save writes the options given "
              "into it.\n\n" +
              SiteFooter);
  AddSiteCommandOptions(*siteCommand, siteCommandOptions);

  AtOptions at;
  CLI::App* atCommand =
      add("at", "What the window shows at a local moment: the texts and every marker's place",
          SiteFooter);
  AddAtOptions(*atCommand, at);

  // "jovilabe help" and "jovilabe help COMMAND", as many type it: the same help as --help.
  if (argc > 1 && argv[1] != nullptr && std::string_view(argv[1]) == "help") {
    const CLI::App* named = &app;
    if (argc > 3) {
      err << "jovilabe: help: name one command at most (see jovilabe --help)\n";
      return 2;
    }
    if (argc == 3) {
      const std::string_view word = argv[2];
      const auto matches = [&](const CLI::App* command) { return command->get_name() == word; };
      const std::vector<CLI::App*> found = app.get_subcommands(matches);
      if (found.empty()) {
        err << "jovilabe: help: unknown command " << io::Quote(word) << " (the commands are "
            << Commands << "; see jovilabe --help)\n";
        return 2;
      }
      named = found.front();
    }
    out << named->help();
    out.flush();
    if (!out) {
      err << "jovilabe: cannot write to standard output\n";
      return 2;
    }
    return 0;
  }

  // A first word that names no command gets a plainer answer than CLI11's.
  if (argc > 1 && argv[1] != nullptr && argv[1][0] != '-') {
    const std::string_view word = argv[1];
    const auto named = [&](const CLI::App* command) { return command->get_name() == word; };
    if (app.get_subcommands(named).empty()) {
      std::string nearest;
      for (const CLI::App* command : app.get_subcommands({})) {
        if (Distance(word, command->get_name()) <= 2) {
          nearest = command->get_name();
        }
      }
      err << "jovilabe: unknown command " << io::Quote(word)
          << (nearest.empty() ? std::string() : " (did you mean " + nearest + "?)")
          << " (the commands are " << Commands << "; see jovilabe --help)\n";
      return 2;
    }
  }

  const auto parsedCommand = [&]() -> CLI::App* {
    for (CLI::App* command : app.get_subcommands()) {
      return command;
    }
    return nullptr;
  };

  std::optional<std::string> outputFile;
  try {
    app.parse(argc, argv);
    CLI::App* command = parsedCommand();

    // What nothing took, and options that cannot be used together. The parser passes on the
    // "--" that ends the options; what follows it is an operand, never an option.
    const int endOfOptions = EndOfOptions(argc, argv);
    bool markSeen = false;
    for (const CLI::App* owner : std::array<const CLI::App*, 2>{command, &app}) {
      std::vector<std::string> extras = owner->remaining();
      const auto mark = std::find(extras.begin(), extras.end(), "--");
      if (endOfOptions < argc && !markSeen && mark != extras.end()) {
        extras.erase(mark);
        markSeen = true;
      }
      if (!extras.empty()) {
        throw io::BadInput{Unexpected(extras.front(), app, *command, argc, argv, endOfOptions) +
                           SeeHelp(command)};
      }
    }
    const auto given = [&](const CLI::App* owner, const char* option) {
      const CLI::Option* found = owner->get_option_no_throw(option);
      return found != nullptr && found->count() > 0;
    };
    constexpr std::array<std::pair<const char*, const char*>, 3> Apart{
        {{"--utc", "--tz"}, {"--days", "--until"}, {"--longitude", "--grs-longitude"}}};
    if (command == atCommand && at.json && at.format != "json" && given(command, "--format")) {
      throw io::BadInput{"--json and --format " + at.format + " cannot be used together: give one" +
                         SeeHelp(command)};
    }
    for (const auto& [a, b] : Apart) {
      if (given(command, a) && (given(command, b) || given(&app, b))) {
        throw io::BadInput{std::string(a) + " and " + b + " cannot be used together: give one" +
                           SeeHelp(command)};
      }
    }
    if (given(&app, "--config") && given(&app, "--no-config")) {
      throw io::BadInput{"--config and --no-config cannot be used together: give one" +
                         SeeHelp(command)};
    }

    io::Sources sources;
    for (const char* option : {"--lat", "--lon", "--elevation", "--grs-longitude"}) {
      if (given(&app, option)) {
        sources.typed.emplace(option);
      }
    }
    if (given(command, "--longitude")) {
      sources.typed.emplace("--longitude");
    }

    // The configuration file, read once by our own reader; what was typed wins over it.
    const std::string configPath =
        siteOptions.configFile ? *siteOptions.configFile : surroundings.configFile;
    io::ConfigRead config;
    config.missing = true;
    if (!siteOptions.noConfig) {
      // A save goes only into a regular file: a pipe is refused before its one read (a save
      // would wait for a second writer), and a file where a folder should be is named.
      if (command == siteCommand && siteCommandOptions.save) {
        if (const std::string why = io::SaveTargetProblem(configPath); !why.empty()) {
          throw io::BadInput{"--save: " + why};
        }
      }
      config = io::ReadSiteConfig(configPath);
      if (!config.error.empty()) {
        if (command != atCommand) {
          throw io::BadInput{config.error};
        }
        // at uses no site: it runs, in the process's zone.
        err << "jovilabe: " << config.error << " (not used)\n";
        config = io::ConfigRead{};
        config.missing = true;
      } else if (config.missing && siteOptions.configFile) {
        throw io::BadInput{"--config: there is no file " + io::Quote(configPath)};
      }
    }
    sources.configFile = configPath;
    sources.configRead = !config.missing;
    sources.lines = config.lines;
    io::TakeFromConfig(config, siteOptions);

    // The zone: --utc or --tz, else the file's tz.
    for (ZoneOptions* zone : {&events.zone, &mutual.zone, &curve.zone, &fit.zone, &redSpot.zone,
                              &tonight.zone, &chart.zone, &at.zone}) {
      if (!zone->utc && !zone->zone && config.values.timeZone) {
        zone->zone = config.values.timeZone;
      }
    }

    // curve and fit: without --format, the one --output's extension names, as chart takes it.
    curve.output.format = FormatFromOutput(curve.output, io::CurveFormats, "csv");
    fit.output.format = FormatFromOutput(fit.output, io::FitFormats, "text");
    chart.daysGiven = given(command, "--days") && command == chartCommand;

    // grs --lon alone: the observer's longitude, which the Red Spot's is easily taken for.
    if (command == redSpotCommand && sources.Typed("--lon") && !sources.Typed("--lat") &&
        !redSpot.longitude && !siteOptions.redSpotLongitude) {
      throw io::BadInput{"grs: --lon " + io::Quote(*siteOptions.longitude) +
                         " is the observer's longitude; the Red Spot's System II longitude is "
                         "--grs-longitude" +
                         SeeHelp(command)};
    }

    const std::optional<jovilabe::Site> site =
        io::PublicSite(io::ResolveSite(siteOptions, sources));
    const CommandInput input{surroundings, siteOptions, site, sources, config, configPath, err};

    const OutputOptions* output = command == eventsCommand    ? &events.output
                                  : command == mutualCommand  ? &mutual.output
                                  : command == curveCommand   ? &curve.output
                                  : command == fitCommand     ? &fit.output
                                  : command == redSpotCommand ? &redSpot.output
                                  : command == tonightCommand ? &tonight.output
                                  : command == chartCommand   ? &chart.output
                                                              : nullptr;
    if (output != nullptr && output->output && *output->output != "-") {
      outputFile = *output->output;
      for (const std::string& file : {configPath, surroundings.configFile}) {
        if (SameFile(*outputFile, file)) {
          throw io::BadInput{"--output: " + io::Quote(*outputFile) + " is the configuration file " +
                             file + "; write the list to another file"};
        }
      }
    }

    // The result is written as it is produced: to out, or to the file.
    std::optional<io::OutputFileStream> file;
    if (outputFile) {
      file.emplace(*outputFile);
    }
    std::ostream& target = file ? static_cast<std::ostream&>(*file) : out;
    const bool text = output != nullptr      ? output->format == "text"
                      : command == atCommand ? !at.json && at.format == "text"
                                             : true;
    std::optional<io::AsciiBuffer> ascii;
    std::optional<std::ostream> asciiStream;
    if (text && !surroundings.utf8) {
      ascii.emplace(target.rdbuf());
      asciiStream.emplace(&*ascii);
    }
    std::ostream& result = asciiStream ? *asciiStream : target;
    if (command == eventsCommand) {
      RunEvents(events, input, result);
    } else if (command == mutualCommand) {
      RunMutual(mutual, input, result);
    } else if (command == curveCommand) {
      RunCurve(curve, input, result);
    } else if (command == fitCommand) {
      RunFit(fit, input, result);
    } else if (command == redSpotCommand) {
      RunRedSpot(redSpot, input, result);
    } else if (command == tonightCommand) {
      RunTonight(tonight, input, result);
    } else if (command == chartCommand) {
      RunChart(chart, input, result);
    } else if (command == siteCommand) {
      result << RunSite(siteCommandOptions, input);
      result.flush();
      if (siteCommandOptions.save && (!result || !out.flush())) {
        // The file holds the save: say so, apart from the failure to report it.
        err << "jovilabe: site --save: saved in " << configPath
            << ", but cannot write the report to standard output\n";
        return 1;
      }
    } else {
      RunAt(at, input, result);
    }
    if (text && !site && !outputFile && surroundings.terminal &&
        (command == eventsCommand || command == mutualCommand || command == redSpotCommand)) {
      result << "Give the site (--lat and --lon, or save them with jovilabe site --save) to list "
                "only what can be seen from it.\n";
    }
    result.flush();
    if (!result) {
      target.setstate(std::ios::badbit);
    }
    if (file) {
      const std::string failure = file->Finish();
      if (!failure.empty()) {
        err << "jovilabe: --output: cannot write " << io::Quote(*outputFile) << ": " << failure
            << "\n";
        return 2;
      }
      return 0;
    }
  } catch (const CLI::CallForHelp&) {
    // Help for the command named, or for the program.
    const CLI::App* named = parsedCommand();
    out << (named != nullptr ? named->help() : app.help());
    out.flush();
    if (!out) {
      err << "jovilabe: cannot write to standard output\n";
      return 2;
    }
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << "jovilabe " << surroundings.version << "\n";
    out.flush();
    if (!out) {
      err << "jovilabe: cannot write to standard output\n";
      return 2;
    }
    return 0;
  } catch (const CLI::ParseError& e) {
    // No command, but an option the program does not know: that option is the mistake.
    const std::vector<std::string> extras = app.remaining();
    if (parsedCommand() == nullptr && !extras.empty() && extras.front().size() > 1 &&
        extras.front()[0] == '-') {
      err << "jovilabe: " << Unexpected(extras.front(), app, app, argc, argv) << SeeHelp(nullptr)
          << "\n";
      return 2;
    }
    app.exit(e, out, err);
    return 2;
  } catch (const io::BadInput& e) {
    err << "jovilabe: " << e.message << "\n";
    return 2;
  }

  out.flush();
  if (!out) {
    err << "jovilabe: cannot write to standard output\n";
    return 2;
  }
  return 0;
}

}  // namespace jovilabe::cli
