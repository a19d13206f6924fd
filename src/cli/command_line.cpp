#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/options.hpp"
#include "cli/output_file.hpp"
#include "cli/site_sources.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::string_view Commands = "events, grs, tonight, at and site";

}  // namespace

std::string DefaultConfigFile(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + "/jovilabe/jovilabe.ini";
  }
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.config/jovilabe/jovilabe.ini";
  }
  return {};
}

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const Surroundings& surroundings) {
  CLI::App app{
      "Jupiter's Galilean moons and their shadows as seen from the Earth.\n"
      "With no arguments, jovilabe opens its window; the commands below run without a "
      "display.",
      "jovilabe"};
  // A key the program does not know, or a line that is not "key = value", is a mistake.
  app.allow_config_extras(CLI::config_extras_mode::error);
  app.set_version_flag("--version", "jovilabe " + std::string(surroundings.version));
  app.require_subcommand(1);
  app.footer("Run 'jovilabe COMMAND --help' for a command's options.");
  constexpr const char* SiteFooter =
      "Site options, on any command: --lat DEG, --lon DEG, --elevation M, --grs-longitude DEG, "
      "--config FILE (see jovilabe --help).";

  // The site and the Red Spot's longitude, on any command, or from the configuration file.
  SiteOptions siteOptions;
  AddSiteOptions(app, siteOptions);
  app.set_config(
         "--config", surroundings.configFile,
         "Read options from FILE (default: " +
             (surroundings.configFile.empty() ? std::string("none") : surroundings.configFile) +
             ")")
      ->option_text("FILE");

  EventsOptions events;
  CLI::App* eventsCommand = app.add_subcommand(
      "events", "List the moons' transits, shadow transits, eclipses and occultations");
  eventsCommand->fallthrough();
  eventsCommand->footer(SiteFooter);
  AddEventsOptions(*eventsCommand, events);

  RedSpotOptions redSpot;
  CLI::App* redSpotCommand =
      app.add_subcommand("grs", "List the Great Red Spot's transits across the central meridian");
  redSpotCommand->fallthrough();
  redSpotCommand->footer(SiteFooter);
  AddRedSpotOptions(*redSpotCommand, redSpot);

  TonightOptions tonight;
  CLI::App* tonightCommand = app.add_subcommand(
      "tonight", "The coming night at the site: dusk, dawn, Jupiter, and what can be seen");
  tonightCommand->fallthrough();
  tonightCommand->footer(SiteFooter);
  AddTonightOptions(*tonightCommand, tonight);

  CLI::App* siteCommand =
      app.add_subcommand("site", "Show the observer's site in use and where it came from");
  siteCommand->fallthrough();
  siteCommand->footer(
      "The site comes from --lat, --lon and --elevation, or from the configuration file, e.g.\n"
      "  lat = 37.57\n  lon = 126.98\n  elevation = 38\n  grs-longitude = 184");

  AtOptions at;
  CLI::App* atCommand = app.add_subcommand(
      "at", "What the window shows at a local moment: the texts and every marker's place");
  AddAtOptions(*atCommand, at);
  atCommand->fallthrough();
  atCommand->footer(SiteFooter);

  // A first word that names no command gets a plainer answer than CLI11's.
  if (argc > 1 && argv[1] != nullptr && argv[1][0] != '-') {
    const std::string_view word = argv[1];
    const auto named = [&](const CLI::App* command) { return command->get_name() == word; };
    if (app.get_subcommands(named).empty()) {
      err << "jovilabe: unknown command " << Quote(word) << " (the commands are " << Commands
          << "; see jovilabe --help)\n";
      return 2;
    }
  }

  std::string result;
  std::optional<std::string> outputFile;
  try {
    CheckConfigBeforeParsing(argc, argv, surroundings.configFile);
    try {
      app.parse(argc, argv);
    } catch (const CLI::FileError& e) {
      throw BadInput{"--config: " + OneLine(e.what())};
    } catch (const CLI::ConfigError& e) {
      throw BadInput{"the configuration file " + app.get_config_ptr()->as<std::string>() + ": " +
                     OneLine(e.what())};
    }
    Sources sources;
    sources.argc = argc;
    sources.argv = argv;
    sources.configFile = app.get_config_ptr()->as<std::string>();
    std::error_code ignored;
    sources.configRead = !sources.configFile.empty() &&
                         std::filesystem::is_regular_file(sources.configFile, ignored);
    const std::optional<events::ObserverSite> site = ResolveSite(siteOptions, sources);
    const CommandInput input{surroundings, siteOptions, site, sources};

    if (eventsCommand->parsed()) {
      result = RunEvents(events, input);
      outputFile = events.output.output;
    } else if (redSpotCommand->parsed()) {
      result = RunRedSpot(redSpot, input);
      outputFile = redSpot.output.output;
    } else if (tonightCommand->parsed()) {
      result = RunTonight(tonight, input);
    } else if (siteCommand->parsed()) {
      result = RunSite(input);
    } else {
      result = RunAt(at, input);
    }
  } catch (const CLI::CallForHelp&) {
    // Help for the command named, or for the program.
    const CLI::App* named = &app;
    for (const CLI::App* command : app.get_subcommands()) {
      named = command;
    }
    out << named->help();
    out.flush();
    if (!out) {
      err << "jovilabe: cannot write to standard output\n";
      return 2;
    }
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
  if (!out) {
    err << "jovilabe: cannot write to standard output\n";
    return 2;
  }
  return 0;
}

}  // namespace jovilabe::cli
