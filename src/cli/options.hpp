#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/site_sources.hpp"
#include "jovilabe/jovilabe.hpp"

namespace CLI {
class App;
}

namespace jovilabe::cli {

// How many days a span may cover: a century.
inline constexpr int MaxDays = 36'525;

// `mutual --all` and `tonight --all`: the passages a listing leaves out unless asked
// (jovilabe::Query::allMutual).
inline constexpr const char* AllMutualHelp =
    "Also list the mutual passages that take less than 1 % of the target's light";

struct ZoneOptions {
  bool utc = false;
  std::optional<std::string> zone;
};

struct LimitOptions {
  jovilabe::Limits limits;
  bool observableOnly = false;
};

struct SpanOptions {
  std::optional<std::string> from;
  int days = 7;
  std::optional<std::string> until;  // instead of days
};

// --theory: the moons' theory, by its name (jovilabe::TheoryName), the corrected one unless
// asked.
inline constexpr const char* DefaultTheoryName = "l1.2+jup365";

// The theory a --theory value names (the option has checked it).
jovilabe::Theory TheoryOf(const std::string& name);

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
  bool all = false;  // mutual: also the passages that take next to no light
  std::string theory = DefaultTheoryName;
};

struct RedSpotOptions {
  SpanOptions span;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  std::optional<std::string> longitude;  // --longitude, grs's alias of --grs-longitude
  double longitudeUncertainty = 1.0;
  std::string theory = DefaultTheoryName;
};

struct TonightOptions {
  std::optional<std::string> date;
  ZoneOptions zone;
  LimitOptions limits;
  OutputOptions output;
  bool allMutual = false;  // also the mutual passages that take next to no light
  std::string theory = DefaultTheoryName;
};

// curve CODE DATE: the event, the step, the zone and the output (csv, json, svg or png).
struct CurveCommandOptions {
  std::string code;
  std::string date;
  double step = 1.0;  // seconds
  ZoneOptions zone;
  // format empty when not given: from --output's extension, else csv.
  OutputOptions output{"", std::nullopt};
  std::string theory = DefaultTheoryName;
};

// fit OBSERVED CODE DATE: the observations, the event, which light they are of, when their
// seconds count from, the zone and the output (text, json, svg or png).
struct FitCommandOptions {
  std::string file;
  std::string code;
  std::string date;
  std::string flux = "pair";
  std::optional<std::string> start;
  std::string theory = DefaultTheoryName;
  ZoneOptions zone;
  // format empty when not given: from --output's extension, else text.
  OutputOptions output{"", std::nullopt};
};

struct SiteCommandOptions {
  bool save = false;
  std::optional<std::string> zone;  // --tz, to save
};

struct AtOptions {
  std::optional<std::string> moment;
  ZoneOptions zone;
  std::string format = "text";  // --format text|json
  bool json = false;            // --json, the same as --format json
  bool precise = false;         // --precise: the places of the forecast's theory
};

// The chart's longest span, days: two months.
inline constexpr int MaxChartDays = 62;

struct ChartOptions {
  SpanOptions span;
  std::optional<std::string> month;  // --month YYYY-MM, instead of the span's options
  ZoneOptions zone;
  LimitOptions limits;
  std::string orientation = "sky";
  // format empty when not given: from --output's extension, else pdf.
  OutputOptions output{"", std::nullopt};
  int stepMinutes = 10;    // the data's samples
  int dpi = 150;           // PNG
  bool daysGiven = false;  // --days typed, which --month refuses
  std::string theory = DefaultTheoryName;
};

// The formats chart writes.
inline constexpr std::array<std::string_view, 5> ChartFormats{"pdf", "svg", "png", "csv", "json"};

// The format given, else the one of `known` that --output's extension names (in any case:
// "curve.SVG"), else `fallback`.
std::string FormatFromOutput(const OutputOptions& output, std::span<const std::string_view> known,
                             std::string_view fallback);

// Each command's options, added to its parser; the site options go to the program's own,
// for every command.
void AddSiteOptions(CLI::App& app, io::SiteOptions& site, const std::string& defaultConfig);
void AddEventsOptions(CLI::App& command, EventsOptions& options);
void AddRedSpotOptions(CLI::App& command, RedSpotOptions& options);
void AddTonightOptions(CLI::App& command, TonightOptions& options);
void AddCurveOptions(CLI::App& command, CurveCommandOptions& options);
void AddFitOptions(CLI::App& command, FitCommandOptions& options);
void AddSiteCommandOptions(CLI::App& command, SiteCommandOptions& options);
void AddAtOptions(CLI::App& command, AtOptions& options);
void AddChartOptions(CLI::App& command, ChartOptions& options);

}  // namespace jovilabe::cli
