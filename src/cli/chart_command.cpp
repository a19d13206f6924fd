#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/chart_data.hpp"
#include "io/chart_formats.hpp"
#include "io/civil_time.hpp"
#include "io/messages.hpp"
#include "io/night_report.hpp"
#include "io/number_text.hpp"
#include "io/public_records.hpp"
#include "io/site_sources.hpp"

#ifdef JOVILABE_CHART_DRAWING
#include <QGuiApplication>

#include "chart/chart_files.hpp"
#endif

namespace jovilabe::cli {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// The format asked for, or the one --output's extension names, or pdf.
std::string ChartFormat(const ChartOptions& options) {
  return FormatFromOutput(options.output, ChartFormats, "pdf");
}

// "a PDF", "an SVG", "a PNG": the drawing's format in a message.
std::string DrawingName(const std::string& format) {
  std::string name = format;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return (format == "svg" ? "an " : "a ") + name;
}

// The span of --month YYYY-MM in the zone: its first local midnight to the next month's.
std::pair<std::int64_t, std::int64_t> MonthSpan(const std::string& text,
                                                const io::ZoneRules& zone) {
  const bool shaped =
      text.size() == 7 && text[4] == '-' &&
      std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }) &&
      std::isdigit(static_cast<unsigned char>(text[5])) != 0 &&
      std::isdigit(static_cast<unsigned char>(text[6])) != 0;
  const int month = shaped ? std::stoi(text.substr(5)) : 0;
  if (!shaped || month < 1 || month > 12) {
    throw io::BadInput{"--month: " + io::Quote(text) + " is no month YYYY-MM (e.g. 2027-03)"};
  }
  const int year = std::stoi(text.substr(0, 4));
  if (year < 1) {
    throw io::BadInput{"--month: " + io::Quote(text) + " is no month YYYY-MM (e.g. 2027-03)"};
  }
  DateTimeFields first{};
  first.Year = static_cast<std::uint16_t>(year);
  first.Month = static_cast<std::uint16_t>(month);
  first.Day = 1;
  DateTimeFields next = first;
  next.Year = static_cast<std::uint16_t>(month == 12 ? year + 1 : year);
  next.Month = static_cast<std::uint16_t>(month == 12 ? 1 : month + 1);
  const std::int64_t from = UtcOfLocal(first, zone);
  const std::int64_t to = UtcOfLocal(next, zone);
  CheckForecastYears(from, to, "--month");
  return {from, to};
}

#ifdef JOVILABE_CHART_DRAWING
// "Times in Europe/Berlin (CET, CEST)", "Times in UT".
QString ZoneLabel(const io::ZoneRules& zone, const io::ChartData& data) {
  if (zone.Name() == "UTC") {
    return QStringLiteral("Times in UT");
  }
  std::vector<std::string> names;
  for (const io::ChartDay& day : data.days) {
    const std::string abbreviation = zone.AbbreviationAt(day.midnightUtc);
    if (std::find(names.begin(), names.end(), abbreviation) == names.end()) {
      names.push_back(abbreviation);
    }
  }
  std::string joined;
  for (const std::string& name : names) {
    joined += (joined.empty() ? "" : ", ") + name;
  }
  return QString::fromStdString("Times in " + zone.Name() + " (" + joined + ")");
}

QByteArray Drawing(const std::string& format, const ChartOptions& options,
                   const io::ChartData& data, const io::ZoneRules& zone) {
  // Qt draws text only with a GUI application, which the command line makes on Qt's offscreen
  // platform: no display is needed.
  std::optional<QGuiApplication> app;
  int argc = 3;
  std::array<char*, 4> argv{const_cast<char*>("jovilabe"), const_cast<char*>("-platform"),
                            const_cast<char*>("offscreen"), nullptr};
  // Qt's own notes (a runtime folder it would like) are not the command's to print.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
          std::fprintf(stderr, "jovilabe: %s\n", message.toLocal8Bit().constData());
        }
      });
  if (QCoreApplication::instance() == nullptr) {
    app.emplace(argc, argv.data());
  }
  chart::ChartLook look;
  look.orientation = options.orientation == "mirrored" ? chart::ChartOrientation::Mirrored
                     : options.orientation == "turned" ? chart::ChartOrientation::Turned
                                                       : chart::ChartOrientation::Sky;
  look.zoneLabel = ZoneLabel(zone, data);
  const auto local = [&](std::int64_t utc) {
    const io::LocalMoment m = zone.ToLocal(utc);
    return io::IsoLocalText(m.localSeconds, m.offsetSeconds);
  };
  const io::ChartRequest& r = data.request;
  const std::string site =
      r.site ? "site " + io::SiteName(*r.site) + ", " + io::FixedText(r.site->elevationM, 0) + " m"
             : std::string("no site");
  look.header = {
      QStringLiteral("Jupiter's moons, %1 to %2")
          .arg(QString::fromStdString(local(r.fromUtc)), QString::fromStdString(local(r.toUtc))),
      QString::fromStdString("Zone " + zone.Name() + "  ·  " + site + "  ·  view " +
                             options.orientation + "  ·  theory " + io::ChartTheory(r.theory))};
  const QByteArray bytes = format == "pdf"   ? chart::ChartPdf(data, look)
                           : format == "svg" ? chart::ChartSvg(data, look)
                                             : chart::ChartPng(data, look, options.dpi);
  qInstallMessageHandler(previous);
  return bytes;
}
#endif

}  // namespace

void RunChart(const ChartOptions& options, const CommandInput& input, std::ostream& out) {
  const std::string format = ChartFormat(options);
  const bool drawing = format == "pdf" || format == "svg" || format == "png";
  const bool toStdout = !options.output.output || *options.output.output == "-";
  if (drawing && toStdout && input.surroundings.terminal) {
    throw io::BadInput{"chart: " + DrawingName(format) +
                       " is not written to a terminal: give --output FILE." + format +
                       ", send standard output to a file, or choose --format csv or json"};
  }
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  std::int64_t from = 0;
  std::int64_t to = 0;
  if (options.month) {
    if (options.span.from || options.span.until || options.daysGiven) {
      throw io::BadInput{"--month and --from, --days or --until cannot be used together: give one"};
    }
    std::tie(from, to) = MonthSpan(*options.month, zone);
  } else {
    std::tie(from, to) = Span(options.span, zone, input.surroundings.nowUtc);
    if (to - from > std::int64_t{MaxChartDays} * SecondsPerDay) {
      throw io::BadInput{"chart: the span " + io::IsoUtcText(from) + " to " + io::IsoUtcText(to) +
                         " is longer than 62 days; draw it in parts"};
    }
  }
  io::ChartRequest request;
  request.fromUtc = from;
  request.toUtc = to;
  request.site = io::CoreSite(input.site);
  request.limits = io::CoreLimits(options.limits.limits);
  request.theory = io::CoreTheory(TheoryOf(options.theory));
  if (input.siteOptions.redSpotLongitude) {
    request.redSpotLongitudeDeg =
        io::RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  }
  // The drawing's tracks every five minutes, the data's as asked.
  request.stepSeconds = drawing ? 300 : std::int64_t{options.stepMinutes} * 60;
  const io::ChartData data = io::BuildChartData(request, zone);
  if (format == "csv") {
    io::WriteChartCsv(out, data, zone);
    return;
  }
  if (format == "json") {
    io::WriteChartJson(out, data, zone);
    return;
  }
#ifdef JOVILABE_CHART_DRAWING
  const QByteArray bytes = Drawing(format, options, data, zone);
  if (bytes.isEmpty()) {
    throw io::BadInput{"chart: " + DrawingName(format) + " could not be drawn"};
  }
  out.write(bytes.constData(), bytes.size());
#else
  throw io::BadInput{"chart: this build draws no " + DrawingName(format).substr(2) +
                     "; choose --format csv or json"};
#endif
}

}  // namespace jovilabe::cli
