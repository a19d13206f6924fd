#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/civil_time.hpp"
#include "cli/config_file.hpp"
#include "cli/event_calendar.hpp"
#include "cli/event_formats.hpp"
#include "cli/mutual_command.hpp"
#include "cli/night_report.hpp"
#include "cli/output_file.hpp"
#include "cli/sky_report.hpp"
#include "cli/zone.hpp"
#include "clock/time_zone.hpp"
#include "events/night_plan.hpp"
#include "events/observer_sky.hpp"
#include "events/red_spot.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr int MaxDays = 36'525;
constexpr std::string_view Commands = "events, mutual, grs, tonight, at and site";

// A complaint about the input: its text becomes the one line on stderr.
struct BadInput {
  std::string message;
};

// A value from outside as a message shows it: in quotes, control characters as '?', and cut
// short when long, so the message stays one readable line.
std::string Quote(std::string_view text) {
  constexpr std::size_t Longest = 60;
  std::string shown;
  for (const char c : text.substr(0, Longest)) {
    shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  // Do not end inside a UTF-8 sequence.
  if (text.size() > Longest) {
    while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
      shown.pop_back();
    }
    if (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0x80) != 0) {
      shown.pop_back();
    }
    shown += "...";
  }
  return "\"" + shown + "\"";
}

// What the options give, as typed, before they are checked.
struct SiteOptions {
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::optional<std::string> elevation;
  std::optional<std::string> redSpotLongitude;
};

// Where each value came from, for the messages and for `site`.
struct Sources {
  std::string configFile;   // the file read, if it exists
  bool configRead = false;  // whether a file was read
  const char* const* argv = nullptr;
  int argc = 0;

  [[nodiscard]] bool Typed(std::string_view option) const {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == option || (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                            arg[option.size()] == '=')) {
        return true;
      }
    }
    return false;
  }
  // "the command line" when the option was typed, else the file.
  [[nodiscard]] std::string Of(std::string_view option) const {
    return Typed(option) || !configRead ? "the command line" : configFile;
  }
  // How a value is named in a message: "--lat \"91\"" or "lat = 91 in FILE".
  [[nodiscard]] std::string Named(std::string_view option, const std::string& value) const {
    if (Typed(option) || !configRead) {
      return std::string(option) + " " + Quote(value);
    }
    return std::string(option.substr(2)) + " = " + Quote(value) + " in " + configFile;
  }
};

struct ZoneOptions {
  bool utc = false;
  std::optional<std::string> zone;
};

struct LimitOptions {
  double minAltitude = 5.0;
  double maxSunAltitude = -6.0;
  bool observableOnly = false;
};

struct SpanOptions {
  std::optional<std::string> from;
  int days = 7;
};

struct OutputOptions {
  std::string format = "text";
  std::optional<std::string> output;
};

struct EventsOptions {
  SpanOptions span;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  std::vector<int> moons;
  bool hidden = false;
};

struct RedSpotOptions {
  SpanOptions span;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  std::optional<std::string> longitude;
  double longitudeUncertainty = 1.0;
};

struct TonightOptions {
  std::optional<std::string> date;
  ZoneOptions zone;
  LimitOptions limits;
  std::string format = "text";
};

struct AtOptions {
  std::optional<std::string> moment;
  ZoneOptions zone;
  bool json = false;
};

// A number typed or read from the file, whole: "37.5", "-122", "1e2".
std::optional<double> ReadNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double CheckedNumber(const std::string& text, std::string_view option, std::string_view what,
                     double low, double high, const Sources& sources) {
  const std::optional<double> value = ReadNumber(text);
  if (!value || *value < low || *value > high) {
    std::array<char, 96> range{};
    std::snprintf(range.data(), range.size(), "%g to %g", low, high);
    throw BadInput{sources.Named(option, text) + ": " + std::string(what) +
                   " must be a number from " + range.data()};
  }
  return *value;
}

// The site the options and the file give, if any.
std::optional<events::ObserverSite> ResolveSite(const SiteOptions& options,
                                                const Sources& sources) {
  if (!options.latitude && !options.longitude) {
    if (options.elevation) {
      throw BadInput{sources.Named("--elevation", *options.elevation) +
                     ": a site needs --lat and --lon as well"};
    }
    return std::nullopt;
  }
  if (!options.latitude || !options.longitude) {
    const std::string given = options.latitude ? "--lat" : "--lon";
    const std::string missing = options.latitude ? "--lon" : "--lat";
    throw BadInput{sources.Named(given, options.latitude ? *options.latitude : *options.longitude) +
                   " without " + missing + ": a site needs both"};
  }
  events::ObserverSite site;
  site.latitudeDeg = CheckedNumber(*options.latitude, "--lat", "the latitude", -90, 90, sources);
  site.longitudeDeg = CheckedNumber(*options.longitude, "--lon", "the longitude (east positive)",
                                    -180, 180, sources);
  if (options.elevation) {
    site.elevationM = CheckedNumber(*options.elevation, "--elevation", "the elevation in metres",
                                    -500, 9000, sources);
  }
  return site;
}

// Puts the process in the zone the options ask for, and gives its rules.
class ChosenZone {
 public:
  ChosenZone(const ZoneOptions& options, const Surroundings& surroundings) {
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
  [[nodiscard]] ZoneRules Rules() const noexcept {
    return utc_ ? ZoneRules::Utc() : ZoneRules::Process();
  }

 private:
  std::optional<ScopedZone> scoped_;
  bool utc_ = false;
};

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

// The span from --from and --days, read in the zone.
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

events::SeeingLimits Limits(const LimitOptions& options) {
  return {options.minAltitude, options.maxSunAltitude};
}

std::optional<SiteView> ViewFrom(const std::optional<events::SiteSky>& sky, double utcSeconds,
                                 const events::SeeingLimits& limits) {
  if (!sky) {
    return std::nullopt;
  }
  const events::SkyAtMoment at = events::SkyAt(*sky, utcSeconds);
  return SiteView{at, events::IsObservable(at, limits)};
}

void NeedSiteFor(const std::optional<events::ObserverSite>& site, std::string_view what) {
  if (!site) {
    throw BadInput{std::string(what) +
                   " needs the observer's site: give --lat and --lon (east positive), or put "
                   "lat and lon in the configuration file (see jovilabe site --help)"};
  }
}

std::vector<ListedEvent> ListEvents(std::int64_t from, std::int64_t to,
                                    const events::SearchOptions& search,
                                    const std::optional<events::ObserverSite>& site,
                                    const LimitOptions& limits) {
  std::optional<events::SiteSky> sky;
  if (site) {
    sky.emplace(*site, static_cast<double>(from), static_cast<double>(to));
  }
  std::vector<ListedEvent> list;
  for (const events::SatelliteEvent& event : events::FindEvents(from, to, search)) {
    ListedEvent listed{event, ViewFrom(sky, static_cast<double>(event.utcSeconds), Limits(limits))};
    if (limits.observableOnly && !(listed.site && listed.site->observable && event.visible)) {
      continue;
    }
    list.push_back(listed);
  }
  return list;
}

std::vector<ListedTransit> ListTransits(std::int64_t from, std::int64_t to, double longitude,
                                        double uncertainty,
                                        const std::optional<events::ObserverSite>& site,
                                        const LimitOptions& limits) {
  std::optional<events::SiteSky> sky;
  if (site) {
    sky.emplace(*site, static_cast<double>(from), static_cast<double>(to));
  }
  std::vector<ListedTransit> list;
  for (const events::MeridianTransit& transit :
       events::FindMeridianTransits(from, to, longitude, uncertainty)) {
    ListedTransit listed{transit, longitude,
                         ViewFrom(sky, static_cast<double>(transit.utcSeconds), Limits(limits))};
    if (limits.observableOnly && !(listed.site && listed.site->observable)) {
      continue;
    }
    list.push_back(listed);
  }
  return list;
}

double RedSpotLongitude(const std::string& text, std::string_view option, const Sources& sources) {
  return CheckedNumber(text, option, "the Red Spot's System II longitude", 0, 360, sources);
}

std::string RunEvents(const EventsOptions& options, const std::optional<events::ObserverSite>& site,
                      const Surroundings& surroundings) {
  const ChosenZone chosen(options.zone, surroundings);
  const ZoneRules zone = chosen.Rules();
  const auto [from, to] = Span(options.span, zone, surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(site, "--observable");
  }
  events::SearchOptions search;
  search.includeHidden = options.hidden;
  if (!options.moons.empty()) {
    search.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      search.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  const std::vector<ListedEvent> list = ListEvents(from, to, search, site, options.limits);
  const std::string& format = options.output.format;
  if (format == "csv") {
    return EventsCsv(list, zone, site.has_value());
  }
  if (format == "json") {
    return EventsJson(list, zone);
  }
  if (format == "ics") {
    std::optional<std::string> calendar =
        EventsCalendar(list, site, surroundings.nowUtc, surroundings.version);
    if (!calendar) {
      throw BadInput{"--format ics: the calendar could not be written"};
    }
    return *calendar;
  }
  return EventsText(list, zone, {from, to, options.hidden, options.limits.observableOnly});
}

std::string RunMutual(const EventsOptions& options, const std::optional<events::ObserverSite>& site,
                      const Surroundings& surroundings) {
  const ChosenZone chosen(options.zone, surroundings);
  const ZoneRules zone = chosen.Rules();
  const auto [from, to] = Span(options.span, zone, surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(site, "--observable");
  }
  const MutualQuery query{from,
                          to,
                          options.moons,
                          options.hidden,
                          options.limits.observableOnly,
                          Limits(options.limits),
                          site};
  const std::optional<std::string> text =
      MutualOutput(ListMutualEvents(query), options.output.format, zone, query, surroundings.nowUtc,
                   surroundings.version);
  if (!text) {
    throw BadInput{"--format ics: the calendar could not be written"};
  }
  return *text;
}

std::string RunRedSpot(const RedSpotOptions& options, const SiteOptions& siteOptions,
                       const std::optional<events::ObserverSite>& site, const Sources& sources,
                       const Surroundings& surroundings) {
  double longitude = 0;
  if (options.longitude) {
    longitude = RedSpotLongitude(*options.longitude, "--longitude", sources);
  } else if (siteOptions.redSpotLongitude) {
    longitude = RedSpotLongitude(*siteOptions.redSpotLongitude, "--grs-longitude", sources);
  } else {
    throw BadInput{
        "grs needs the Red Spot's System II longitude: give --longitude L, or put grs-longitude "
        "in the configuration file (observers publish the spot's current longitude; it drifts)"};
  }
  const ChosenZone chosen(options.zone, surroundings);
  const ZoneRules zone = chosen.Rules();
  const auto [from, to] = Span(options.span, zone, surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(site, "--observable");
  }
  const std::vector<ListedTransit> list =
      ListTransits(from, to, longitude, options.longitudeUncertainty, site, options.limits);
  const std::string& format = options.output.format;
  if (format == "csv") {
    return TransitsCsv(list, zone, site.has_value());
  }
  if (format == "json") {
    return TransitsJson(list, zone);
  }
  if (format == "ics") {
    std::optional<std::string> calendar =
        TransitsCalendar(list, site, surroundings.nowUtc, surroundings.version);
    if (!calendar) {
      throw BadInput{"--format ics: the calendar could not be written"};
    }
    return *calendar;
  }
  return TransitsText(list, zone, {from, to, false, options.limits.observableOnly});
}

std::string RunTonight(const TonightOptions& options, const SiteOptions& siteOptions,
                       const std::optional<events::ObserverSite>& site, const Sources& sources,
                       const Surroundings& surroundings) {
  NeedSiteFor(site, "tonight");
  std::optional<double> longitude;
  if (siteOptions.redSpotLongitude) {
    longitude = RedSpotLongitude(*siteOptions.redSpotLongitude, "--grs-longitude", sources);
  }
  const ChosenZone chosen(options.zone, surroundings);
  const ZoneRules zone = chosen.Rules();
  std::int64_t now = surroundings.nowUtc;
  if (options.date) {
    // Another night: the one that follows noon at the site on that date (local mean solar
    // time, whatever zone the times are shown in).
    const std::optional<DateTimeFields> day = ParseLocalMoment(*options.date);
    if (!day || options.date->size() != 10) {
      throw BadInput{"--date: " + Quote(*options.date) +
                     " is not a date that exists (use YYYY-MM-DD)"};
    }
    now = CivilSeconds(day->Year, day->Month, day->Day, 12, 0, 0) -
          std::llround(site->longitudeDeg * 240.0);
  }
  if (now < events::EarliestUtcSeconds || now > events::LatestUtcSeconds) {
    throw BadInput{std::string(options.date ? "--date" : "tonight") +
                   ": the forecast covers the years 1000 to 3000"};
  }
  const events::SeeingLimits limits = Limits(options.limits);
  const events::SiteSky sky(*site, static_cast<double>(now - (2 * SecondsPerDay)),
                            static_cast<double>(now + (4 * SecondsPerDay)));
  NightReport report;
  report.site = *site;
  report.limits = limits;
  report.plan = events::PlanNight(sky, static_cast<double>(now), limits);
  report.nowUtc = now;
  report.fromNow = !options.date;
  if (report.plan.darkness != events::NightPlan::Darkness::NoNight) {
    const auto from = static_cast<std::int64_t>(std::ceil(report.plan.startUtc));
    const auto to = static_cast<std::int64_t>(std::floor(report.plan.endUtc)) + 1;
    LimitOptions observable = options.limits;
    observable.observableOnly = true;
    report.events = ListEvents(from, to, {}, site, observable);
    report.mutualEvents = ListMutualEvents({from, to, {}, false, true, limits, site});
    if (longitude) {
      report.redSpotLongitude = longitude;
      report.transits = ListTransits(from, to, *longitude, 1.0, site, observable);
    }
  }
  return options.format == "json" ? NightReportJson(report, zone) : NightReportText(report, zone);
}

std::string RunSite(const SiteOptions& options, const std::optional<events::ObserverSite>& site,
                    const Sources& sources) {
  if (!site) {
    throw BadInput{
        "no site is set: give --lat and --lon (east positive), or put lat and lon in "
        "the configuration file " +
        (sources.configFile.empty() ? std::string("(see jovilabe site --help)")
                                    : sources.configFile)};
  }
  if (options.redSpotLongitude) {
    RedSpotLongitude(*options.redSpotLongitude, "--grs-longitude", sources);
  }
  return SiteText(
      *site, sources.Of("--lat"), sources.Of("--lon"),
      options.elevation ? sources.Of("--elevation") : "",
      options.redSpotLongitude ? std::optional(*options.redSpotLongitude) : std::nullopt,
      options.redSpotLongitude ? sources.Of("--grs-longitude") : "");
}

std::string RunAt(const AtOptions& options, const Surroundings& surroundings) {
  const ChosenZone chosen(options.zone, surroundings);
  const ZoneRules zone = chosen.Rules();
  std::int64_t utc = surroundings.nowUtc;
  if (options.moment) {
    const std::optional<DateTimeFields> parsed = ParseLocalMoment(*options.moment);
    if (!parsed) {
      throw BadInput{Quote(*options.moment) +
                     " is not a date and time that exists (use YYYY-MM-DD HH:MM:SS, years 1 to "
                     "9999)"};
    }
    utc = UtcOfLocal(*parsed, zone);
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

// CLI11's messages, on one line and of a readable length.
std::string OneLine(std::string text) {
  constexpr std::size_t Longest = 300;
  if (text.size() > Longest) {
    text.resize(Longest);
    text += "...";
  }
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      c = ' ';
    }
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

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

// A number of degrees between two bounds; NaN and infinities are no numbers.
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

void AddZoneOptions(CLI::App& command, ZoneOptions& zone) {
  CLI::Option* utc = command.add_flag("--utc", zone.utc, "Times in UTC");
  command
      .add_option("--tz", zone.zone, "Times in this zone of the tz database, e.g. Europe/Berlin")
      ->excludes(utc)
      ->option_text("ZONE");
}

void AddLimitOptions(CLI::App& command, LimitOptions& limits, bool observableFlag) {
  command
      .add_option("--min-altitude", limits.minAltitude,
                  "Observable: Jupiter at least this many degrees high (default 5)")
      ->check(DegreesBetween(-90.0, 90.0))
      ->option_text("DEG");
  command
      .add_option("--max-sun-altitude", limits.maxSunAltitude,
                  "Observable: the Sun at most this many degrees high (default -6)")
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
      ->check(CLI::IsMember({"text", "csv", "json", "ics"}))
      ->option_text("FORMAT");
  command
      .add_option("--output", output.output,
                  "Write to FILE (whole or not at all) instead of standard output")
      ->option_text("FILE");
}

// The configuration file the arguments name (--config FILE or --config=FILE), or the default.
std::string ConfigFileNamed(int argc, const char* const* argv, const std::string& fallback) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--config" && i + 1 < argc) {
      return argv[i + 1];
    }
    if (arg.substr(0, 9) == "--config=") {
      return std::string(arg.substr(9));
    }
  }
  return fallback;
}

// Our own stricter reading of the file first, for messages that name its lines.
void CheckConfigBeforeParsing(int argc, const char* const* argv, const std::string& fallback) {
  const std::string path = ConfigFileNamed(argc, argv, fallback);
  std::error_code ignored;
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
    return;  // a missing default is fine; a missing --config file CLI11 reports
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file.good() && !file.eof()) {
    throw BadInput{"the configuration file " + path + " cannot be read"};
  }
  const std::string problem = CheckConfigText(text.str());
  if (!problem.empty()) {
    throw BadInput{"the configuration file " + path + ", " + problem};
  }
}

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

bool WantsCommandLine(int argc, const char* const* argv) noexcept {
  if (argc < 2 || argv[1] == nullptr) {
    return false;
  }
  // The options QApplication and its X11 and Wayland platforms take; everything else,
  // "-help" and "-version" included, belongs to the command line, which answers a mistake
  // in one line where Qt would abort without a display.
  constexpr std::array<std::string_view, 22> QtOptions{"-platform",
                                                       "-platformpluginpath",
                                                       "-platformtheme",
                                                       "-plugin",
                                                       "-qwindowgeometry",
                                                       "-qwindowicon",
                                                       "-qwindowtitle",
                                                       "-reverse",
                                                       "-session",
                                                       "-display",
                                                       "-geometry",
                                                       "-style",
                                                       "-stylesheet",
                                                       "-widgetcount",
                                                       "-nograb",
                                                       "-dograb",
                                                       "-sync",
                                                       "-name",
                                                       "-title",
                                                       "-visual",
                                                       "-fn",
                                                       "-qmljsdebugger"};
  std::string_view first = argv[1];
  first = first.substr(0, first.find('='));
  return std::find(QtOptions.begin(), QtOptions.end(), first) == QtOptions.end();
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
  app.add_option("--lat", siteOptions.latitude, "The observer's latitude, degrees north")
      ->option_text("DEG");
  app.add_option("--lon", siteOptions.longitude, "The observer's longitude, degrees east")
      ->option_text("DEG");
  app.add_option("--elevation", siteOptions.elevation, "The observer's elevation, metres")
      ->option_text("M");
  app.add_option("--grs-longitude", siteOptions.redSpotLongitude,
                 "The Great Red Spot's System II longitude, degrees")
      ->option_text("DEG");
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
  AddSpanOptions(*eventsCommand, events.span);
  AddZoneOptions(*eventsCommand, events.zone);
  eventsCommand
      ->add_option("--moon", events.moons,
                   "Only this moon: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto (may be repeated)")
      ->delimiter(',')
      ->transform(WholeNumber)
      ->check(CLI::Range(1, 4))
      ->option_text("N");
  eventsCommand->add_flag("--hidden", events.hidden,
                          "Also list, marked, the events that cannot be seen from the Earth");
  AddLimitOptions(*eventsCommand, events.limits, true);
  AddOutputOptions(*eventsCommand, events.output);

  EventsOptions mutual;
  CLI::App* mutualCommand = app.add_subcommand(
      "mutual", "List the moons' mutual events: one moon occulting another or eclipsing it");
  mutualCommand->fallthrough();
  mutualCommand->footer(SiteFooter);
  AddSpanOptions(*mutualCommand, mutual.span);
  AddZoneOptions(*mutualCommand, mutual.zone);
  mutualCommand
      ->add_option("--moon", mutual.moons,
                   "Only events of this moon: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto (may be "
                   "repeated)")
      ->delimiter(',')
      ->transform(WholeNumber)
      ->check(CLI::Range(1, 4))
      ->option_text("N");
  mutualCommand->add_flag("--hidden", mutual.hidden,
                          "Also list, marked, the events whose target is behind Jupiter or in "
                          "its shadow");
  AddLimitOptions(*mutualCommand, mutual.limits, true);
  AddOutputOptions(*mutualCommand, mutual.output);

  RedSpotOptions redSpot;
  CLI::App* redSpotCommand =
      app.add_subcommand("grs", "List the Great Red Spot's transits across the central meridian");
  redSpotCommand->fallthrough();
  redSpotCommand->footer(SiteFooter);
  redSpotCommand
      ->add_option("--longitude", redSpot.longitude,
                   "The spot's System II longitude, degrees (default: grs-longitude from the "
                   "configuration)")
      ->option_text("DEG");
  redSpotCommand
      ->add_option("--longitude-uncertainty", redSpot.longitudeUncertainty,
                   "How sure the longitude is, degrees (default 1)")
      ->check(DegreesBetween(0.0, 180.0))
      ->option_text("DEG");
  AddSpanOptions(*redSpotCommand, redSpot.span);
  AddZoneOptions(*redSpotCommand, redSpot.zone);
  AddLimitOptions(*redSpotCommand, redSpot.limits, true);
  AddOutputOptions(*redSpotCommand, redSpot.output);

  TonightOptions tonight;
  CLI::App* tonightCommand = app.add_subcommand(
      "tonight", "The coming night at the site: dusk, dawn, Jupiter, and what can be seen");
  tonightCommand->fallthrough();
  tonightCommand->footer(SiteFooter);
  tonightCommand
      ->add_option("--date", tonight.date,
                   "The night that follows noon of this local date, YYYY-MM-DD (default: the "
                   "coming night)")
      ->option_text("DATE");
  AddZoneOptions(*tonightCommand, tonight.zone);
  AddLimitOptions(*tonightCommand, tonight.limits, false);
  tonightCommand->add_option("--format", tonight.format, "text (default) or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->option_text("FORMAT");

  CLI::App* siteCommand =
      app.add_subcommand("site", "Show the observer's site in use and where it came from");
  siteCommand->fallthrough();
  siteCommand->footer(
      "The site comes from --lat, --lon and --elevation, or from the configuration file, e.g.\n"
      "  lat = 37.57\n  lon = 126.98\n  elevation = 38\n  grs-longitude = 184");

  AtOptions at;
  CLI::App* atCommand = app.add_subcommand(
      "at", "What the window shows at a local moment: the texts and every marker's place");
  atCommand->add_option("moment", at.moment, "\"YYYY-MM-DD HH:MM:SS\" in local time (default: now)")
      ->option_text("MOMENT");
  AddZoneOptions(*atCommand, at.zone);
  atCommand->add_flag("--json", at.json, "As JSON");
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

    if (eventsCommand->parsed()) {
      result = RunEvents(events, site, surroundings);
      outputFile = events.output.output;
    } else if (mutualCommand->parsed()) {
      result = RunMutual(mutual, site, surroundings);
      outputFile = mutual.output.output;
    } else if (redSpotCommand->parsed()) {
      result = RunRedSpot(redSpot, siteOptions, site, sources, surroundings);
      outputFile = redSpot.output.output;
    } else if (tonightCommand->parsed()) {
      result = RunTonight(tonight, siteOptions, site, sources, surroundings);
    } else if (siteCommand->parsed()) {
      result = RunSite(siteOptions, site, sources);
    } else {
      result = RunAt(at, surroundings);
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
