#include "cli/options.hpp"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/messages.hpp"
#include "cli/writers.hpp"

namespace jovilabe::cli {

namespace {

// A whole number in decimal: "016" is sixteen, not octal fourteen; "0x10" is no number.
const CLI::Validator WholeNumber(
    [](std::string& text) -> std::string {
      std::size_t at = (!text.empty() && text[0] == '+') ? 1 : 0;
      if (at == text.size()) {
        return Quote(text) + " is not a whole number";
      }
      for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
          return Quote(text) + " is not a whole number";
        }
      }
      while (at + 1 < text.size() && text[at] == '0') {
        ++at;
      }
      text = text.substr(at);
      return {};
    },
    "", "decimal");

// A number of degrees between two bounds.
CLI::Validator DegreesBetween(double low, double high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        std::string digits = (!text.empty() && text[0] == '+') ? text.substr(1) : text;
        const std::optional<double> value = ReadNumber(digits);
        if (!value || *value < low || *value > high) {
          std::array<char, 64> range{};
          std::snprintf(range.data(), range.size(), "%g to %g", low, high);
          return Quote(text) + " is not a number of degrees from " + range.data();
        }
        text = digits;
        return {};
      },
      "", "degrees");
}

std::string Number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", value);
  return text.data();
}

}  // namespace

std::optional<double> ReadNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

namespace {

void AddZoneOptions(CLI::App& command, ZoneOptions& zone) {
  CLI::Option* utc = command.add_flag("--utc", zone.utc, "Times in UTC");
  command
      .add_option("--tz", zone.zone, "Times in this zone of the tz database, e.g. Europe/Berlin")
      ->excludes(utc)
      ->option_text("ZONE");
}

void AddLimitOptions(CLI::App& command, LimitOptions& limits, bool observableFlag) {
  const events::SeeingLimits defaults;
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
                  "First moment, \"YYYY-MM-DD[ HH:MM]\" in the chosen zone (default: now)")
      ->option_text("MOMENT");
  command
      .add_option("--days", span.days, "How many days of 24 hours to list, 1 to 36525 (default 7)")
      ->transform(WholeNumber)
      ->check(CLI::Range(1, MaxDays))
      ->option_text("N");
}

void AddOutputOptions(CLI::App& command, OutputOptions& output) {
  command.add_option("--format", output.format, "text (default), csv, json or ics")
      ->check(CLI::IsMember(std::vector<std::string>(ListFormats.begin(), ListFormats.end())))
      ->option_text("FORMAT");
  command
      .add_option("--output", output.output,
                  "Write to FILE (whole or not at all) instead of standard output")
      ->option_text("FILE");
}

}  // namespace

void AddSiteOptions(CLI::App& app, SiteOptions& site) {
  app.add_option("--lat", site.latitude, "The observer's latitude, degrees north")
      ->option_text("DEG");
  app.add_option("--lon", site.longitude, "The observer's longitude, degrees east")
      ->option_text("DEG");
  app.add_option("--elevation", site.elevation, "The observer's elevation, metres")
      ->option_text("M");
  app.add_option("--grs-longitude", site.redSpotLongitude,
                 "The Great Red Spot's System II longitude, degrees")
      ->option_text("DEG");
}

void AddEventsOptions(CLI::App& command, EventsOptions& options) {
  AddSpanOptions(command, options.span);
  AddZoneOptions(command, options.zone);
  command
      .add_option("--moon", options.moons,
                  "Only this moon: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto (may be repeated)")
      ->delimiter(',')
      ->transform(WholeNumber)
      ->check(CLI::Range(1, 4))
      ->option_text("N");
  command.add_flag("--hidden", options.hidden,
                   "Also list, marked, the events that cannot be seen from the Earth");
  AddLimitOptions(command, options.limits, true);
  AddOutputOptions(command, options.output);
}

void AddRedSpotOptions(CLI::App& command, RedSpotOptions& options) {
  command
      .add_option("--longitude", options.longitude,
                  "The spot's System II longitude, degrees (default: grs-longitude from the "
                  "configuration)")
      ->option_text("DEG");
  command
      .add_option("--longitude-uncertainty", options.longitudeUncertainty,
                  "How sure the longitude is, degrees (default 1)")
      ->check(DegreesBetween(0.0, 180.0))
      ->option_text("DEG");
  AddSpanOptions(command, options.span);
  AddZoneOptions(command, options.zone);
  AddLimitOptions(command, options.limits, true);
  AddOutputOptions(command, options.output);
}

void AddTonightOptions(CLI::App& command, TonightOptions& options) {
  command
      .add_option("--date", options.date,
                  "The night that follows noon of this local date, YYYY-MM-DD (default: the "
                  "coming night)")
      ->option_text("DATE");
  AddZoneOptions(command, options.zone);
  AddLimitOptions(command, options.limits, false);
  command.add_option("--format", options.format, "text (default) or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->option_text("FORMAT");
}

void AddAtOptions(CLI::App& command, AtOptions& options) {
  command
      .add_option("moment", options.moment, "\"YYYY-MM-DD HH:MM:SS\" in local time (default: now)")
      ->option_text("MOMENT");
  AddZoneOptions(command, options.zone);
  command.add_flag("--json", options.json, "As JSON");
}

}  // namespace jovilabe::cli
