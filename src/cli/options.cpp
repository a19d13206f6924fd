#include "cli/options.hpp"

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "io/curve_formats.hpp"
#include "io/messages.hpp"
#include "io/site_config.hpp"
#include "io/writers.hpp"

namespace jovilabe::cli {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// Choices written "a, b and c".
std::string Listed(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  }
  return text;
}

// A whole number in decimal between two bounds: "016" is sixteen, not octal fourteen; "0x10"
// is no number; "+7" is seven.
CLI::Validator WholeNumberFrom(int low, int high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        const std::string why = io::Quote(text) + " is not a whole number from " +
                                std::to_string(low) + " to " + std::to_string(high);
        std::size_t at = (!text.empty() && text[0] == '+') ? 1 : 0;
        if (at == text.size() || text.size() - at > 9) {
          return why;
        }
        for (std::size_t i = at; i < text.size(); ++i) {
          if (text[i] < '0' || text[i] > '9') {
            return why;
          }
        }
        while (at + 1 < text.size() && text[at] == '0') {
          ++at;
        }
        const int value = std::stoi(text.substr(at));
        if (value < low || value > high) {
          return why;
        }
        text = text.substr(at);
        return {};
      },
      "", "whole number");
}

// A number of degrees between two bounds; NaN and infinities are no numbers.
CLI::Validator DegreesBetween(double low, double high) {
  return CLI::Validator(
      [low, high](const std::string& text) -> std::string {
        const std::optional<double> value = io::ReadNumber(text);
        if (!value || *value < low || *value > high) {
          std::array<char, 64> range{};
          std::snprintf(range.data(), range.size(), "%g to %g", low, high);
          return io::Quote(text) + " is not a number of degrees from " + range.data();
        }
        return {};
      },
      "", "degrees");
}

// One of the choices, in any case ("CSV" is csv).
CLI::Validator OneOf(std::vector<std::string> choices) {
  return CLI::Validator(
      [choices](std::string& text) -> std::string {
        const std::string lower = Lower(text);
        for (const std::string& choice : choices) {
          if (choice == lower) {
            text = lower;
            return {};
          }
        }
        return io::Quote(text) + " is not " + Listed(choices);
      },
      "", "choice");
}

// A moon by its number or its name, in any case: "3", "ganymede", "Io".
const CLI::Validator Moon(
    [](std::string& text) -> std::string {
      std::string lower = Lower(text);
      // Decimal digits: "02" is 2, "+3" is 3.
      std::size_t digits = lower.starts_with('+') ? 1 : 0;
      while (digits + 1 < lower.size() && lower[digits] == '0') {
        ++digits;
      }
      if (lower.find_first_not_of("0123456789", digits) == std::string::npos) {
        lower = lower.substr(digits);
      }
      for (int moon = 1; moon <= 4; ++moon) {
        if (lower == std::to_string(moon) ||
            lower == Lower(std::string(jovilabe::MoonName(moon)))) {
          text = std::to_string(moon);
          return {};
        }
      }
      return io::Quote(text) +
             " is not a moon (give 1 to 4 or a name: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto)";
    },
    "", "moon");

std::string Number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", value);
  return text.data();
}

void AddZoneOptions(CLI::App& command, ZoneOptions& zone) {
  command.add_flag("--utc", zone.utc, "Times in UTC");
  command
      .add_option("--tz", zone.zone,
                  "Times in this zone of the tz database, e.g. Europe/Berlin (default: tz from "
                  "the configuration, else the system's zone); not with --utc")
      ->option_text("ZONE");
}

void AddLimitOptions(CLI::App& command, LimitOptions& limits, bool observableFlag) {
  const jovilabe::Limits defaults;
  command
      .add_option("--min-altitude", limits.limits.minJupiterAltitudeDeg,
                  "Observable: Jupiter at least this many degrees high (default " +
                      Number(defaults.minJupiterAltitudeDeg) + ")")
      ->check(DegreesBetween(-90.0, 90.0))
      ->option_text("DEG");
  command
      .add_option("--max-sun-altitude", limits.limits.maxSunAltitudeDeg,
                  "Observable: the Sun at most this many degrees high (default " +
                      Number(defaults.maxSunAltitudeDeg) + ")")
      ->check(DegreesBetween(-90.0, 90.0))
      ->option_text("DEG");
  if (observableFlag) {
    command.add_flag("--observable", limits.observableOnly,
                     "Only what is observable from the site");
  }
}

void AddSpanOptions(CLI::App& command, SpanOptions& span) {
  command
      .add_option("--from", span.from,
                  "First moment, \"YYYY-MM-DD[ HH:MM]\" in the chosen zone, or with its offset "
                  "(2027-01-10T18:00+01:00) (default: now)")
      ->option_text("MOMENT");
  command
      .add_option("--days", span.days, "How many days of 24 hours to list, 1 to 36525 (default 7)")
      ->transform(WholeNumberFrom(1, MaxDays))
      ->option_text("N");
  command
      .add_option("--until", span.until, "Last moment (not included), as --from; instead of --days")
      ->option_text("MOMENT");
}

void AddOutputOptions(CLI::App& command, OutputOptions& output,
                      const std::vector<std::string>& formats) {
  command
      .add_option("--format", output.format,
                  "text (default), " + Listed({formats.begin() + 1, formats.end()}))
      ->transform(OneOf(formats))
      ->option_text("FORMAT");
  command
      .add_option("--output", output.output,
                  "Write to FILE (whole or not at all; - is standard output) instead of "
                  "standard output")
      ->option_text("FILE");
}

void AddTheoryOption(CLI::App& command, std::string& theory, const std::string& what) {
  command
      .add_option("--theory", theory,
                  "The moons' theory" + what +
                      ": l1.2+jup365 (default: L1.2 corrected to JPL's JUP365) or l1.2 (the "
                      "published L1.2 alone)")
      ->transform(OneOf({"l1.2+jup365", "l1.2"}))
      ->option_text("THEORY");
}

std::vector<std::string> Formats() {
  return {io::ListFormats.begin(), io::ListFormats.end()};
}

}  // namespace

jovilabe::Theory TheoryOf(const std::string& name) {
  return name == jovilabe::TheoryName(jovilabe::Theory::L12) ? jovilabe::Theory::L12
                                                             : jovilabe::Theory::L12Jup365;
}

std::string FormatFromOutput(const OutputOptions& output, std::span<const std::string_view> known,
                             std::string_view fallback) {
  if (!output.format.empty()) {
    return output.format;
  }
  if (output.output) {
    const std::string& name = *output.output;
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
      const std::string extension = Lower(name.substr(dot + 1));
      for (const std::string_view format : known) {
        if (extension == format) {
          return extension;
        }
      }
    }
  }
  return std::string(fallback);
}

void AddSiteOptions(CLI::App& app, io::SiteOptions& site, const std::string& defaultConfig) {
  app.add_option("--lat", site.latitude, "The observer's latitude, degrees north")
      ->option_text("DEG");
  app.add_option("--lon", site.longitude, "The observer's longitude, degrees east")
      ->option_text("DEG");
  app.add_option("--elevation", site.elevation, "The observer's elevation, metres")
      ->option_text("M");
  app.add_option("--grs-longitude", site.redSpotLongitude,
                 "The Great Red Spot's System II longitude, degrees")
      ->option_text("DEG");
  app.add_option("--config", site.configFile,
                 "Read the site and zone from FILE (default: " +
                     (defaultConfig.empty() ? std::string("none") : defaultConfig) + ")")
      ->option_text("FILE");
  app.add_flag("--no-config", site.noConfig, "Read no configuration file");
}

void AddEventsOptions(CLI::App& command, EventsOptions& options) {
  AddSpanOptions(command, options.span);
  AddZoneOptions(command, options.zone);
  command
      .add_option("--moon", options.moons,
                  "Only this moon: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto, by number or name "
                  "(may be repeated)")
      ->delimiter(',')
      ->transform(Moon)
      ->option_text("MOON");
  command.add_flag("--hidden", options.hidden,
                   "Also list, marked, the events that cannot be seen from the Earth");
  AddLimitOptions(command, options.limits, true);
  AddTheoryOption(command, options.theory, "");
  AddOutputOptions(command, options.output, Formats());
}

void AddRedSpotOptions(CLI::App& command, RedSpotOptions& options) {
  command
      .add_option("--longitude", options.longitude,
                  "The same as --grs-longitude: the spot's System II longitude, degrees "
                  "(default: grs-longitude from the configuration)")
      ->option_text("DEG");
  command
      .add_option("--longitude-uncertainty", options.longitudeUncertainty,
                  "How sure the longitude is, degrees (default 1)")
      ->check(DegreesBetween(0.0, 180.0))
      ->option_text("DEG");
  AddSpanOptions(command, options.span);
  AddZoneOptions(command, options.zone);
  AddLimitOptions(command, options.limits, true);
  AddTheoryOption(command, options.theory, " (the Red Spot's transits do not depend on it)");
  AddOutputOptions(command, options.output, Formats());
}

void AddTonightOptions(CLI::App& command, TonightOptions& options) {
  command
      .add_option("--date", options.date,
                  "The night that follows noon of this local date, YYYY-MM-DD (default: the "
                  "coming night)")
      ->option_text("DATE");
  AddZoneOptions(command, options.zone);
  AddLimitOptions(command, options.limits, false);
  command.add_flag("--all", options.allMutual, AllMutualHelp);
  AddTheoryOption(command, options.theory, "");
  AddOutputOptions(command, options.output, {"text", "json", "csv", "ics"});
}

namespace {

void AddEventOperands(CLI::App& command, std::string& code, std::string& date) {
  command
      .add_option("code", code,
                  "The event as the field writes it: 1o2 Io occults Europa, 3e1 Ganymede "
                  "eclipses Io")
      ->required()
      ->option_text("CODE");
  command
      .add_option("date", date,
                  "The local day of its greatest phase, YYYY-MM-DD, or a moment near it, "
                  "\"YYYY-MM-DD HH:MM\" (to choose among several that day)")
      ->required()
      ->option_text("DATE");
}

}  // namespace

void AddCurveOptions(CLI::App& command, CurveCommandOptions& options) {
  AddEventOperands(command, options.code, options.date);
  command.add_option("--step", options.step, "Seconds between the samples, 0.1 to 600 (default 1)")
      ->option_text("S");
  AddZoneOptions(command, options.zone);
  AddTheoryOption(command, options.theory, "");
  command
      .add_option("--format", options.output.format,
                  "csv, json, or a plot: svg or png (default: from --output's extension, else "
                  "csv)")
      ->transform(OneOf({io::CurveFormats.begin(), io::CurveFormats.end()}))
      ->option_text("FORMAT");
  command
      .add_option("--output", options.output.output,
                  "Write to FILE (whole or not at all; - is standard output) instead of "
                  "standard output")
      ->option_text("FILE");
}

void AddFitOptions(CLI::App& command, FitCommandOptions& options) {
  command
      .add_option("observed", options.file,
                  "The observed light curve: columns time, flux and optionally its error")
      ->required()
      ->option_text("OBSERVED.csv");
  AddEventOperands(command, options.code, options.date);
  command
      .add_option("--flux", options.flux,
                  "What the flux measures: pair (both moons in the aperture, default) or "
                  "target (the target alone)")
      ->transform(OneOf({"pair", "target"}))
      ->option_text("WHICH");
  command
      .add_option("--start", options.start,
                  "The moment times in seconds count from, as --from takes it (instead of a "
                  "line \"# start: MOMENT\" in the file)")
      ->option_text("MOMENT");
  AddZoneOptions(command, options.zone);
  AddTheoryOption(command, options.theory, "");
  AddOutputOptions(command, options.output, {io::FitFormats.begin(), io::FitFormats.end()});
  command.get_option("--format")
      ->description(
          "text, json, or a plot: svg or png (default: from --output's extension, else text)");
}

void AddSiteCommandOptions(CLI::App& command, SiteCommandOptions& options) {
  command.add_flag("--save", options.save,
                   "Write the site options given (--lat, --lon, --elevation, --grs-longitude, "
                   "--tz) into the configuration file, keeping its other lines");
  command.add_option("--tz", options.zone, "The zone to save, a name of the tz database")
      ->option_text("ZONE");
}

void AddAtOptions(CLI::App& command, AtOptions& options) {
  command
      .add_option("moment", options.moment,
                  "\"YYYY-MM-DD HH:MM:SS\" in local time, or with its offset (default: now)")
      ->option_text("MOMENT");
  AddZoneOptions(command, options.zone);
  command.add_option("--format", options.format, "text (default) or json")
      ->transform(OneOf({io::SkyReportFormats.begin(), io::SkyReportFormats.end()}))
      ->option_text("FORMAT");
  command.add_flag("--json", options.json, "As JSON, the same as --format json");
  command.add_flag("--precise", options.precise,
                   "The moons and shadows where the forecast's theory puts them, as the window "
                   "shows them with its same-places-as-the-forecast choice on");
}

void AddChartOptions(CLI::App& command, ChartOptions& options) {
  AddSpanOptions(command, options.span);
  command.get_option("--days")
      ->description("How many days of 24 hours to draw, 1 to 62 (default 7)")
      ->transform(WholeNumberFrom(1, MaxChartDays));
  command
      .add_option("--month", options.month,
                  "The calendar month YYYY-MM in the chosen zone; instead of --from, --days and "
                  "--until")
      ->option_text("YYYY-MM");
  AddZoneOptions(command, options.zone);
  AddLimitOptions(command, options.limits, false);
  command
      .add_option("--orientation", options.orientation,
                  "East and west as the eyepiece shows them: sky (default; west on the right), "
                  "mirrored or turned")
      ->transform(OneOf({"sky", "mirrored", "turned"}))
      ->option_text("VIEW");
  AddTheoryOption(command, options.theory, "");
  command
      .add_option("--format", options.output.format,
                  "pdf, svg, png, csv or json (default: from --output's extension, else pdf)")
      ->transform(OneOf({ChartFormats.begin(), ChartFormats.end()}))
      ->option_text("FORMAT");
  command
      .add_option("--output", options.output.output,
                  "Write to FILE (whole or not at all; - is standard output) instead of "
                  "standard output")
      ->option_text("FILE");
  command
      .add_option("--step", options.stepMinutes,
                  "Minutes between the CSV's and JSON's samples, 1 to 60 (default 10)")
      ->transform(WholeNumberFrom(1, 60))
      ->option_text("MIN");
  command.add_option("--dpi", options.dpi, "The PNG's dots per inch, 30 to 600 (default 150)")
      ->transform(WholeNumberFrom(30, 600))
      ->option_text("N");
}

}  // namespace jovilabe::cli
