// jovilabe chart: its data against the lists of the other commands, its days in local time, its
// orientations, and the drawings as files that open.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chart/chart_painter.hpp"
#include "io/chart_data.hpp"
#include "io/zone.hpp"
#include "run_jovilabe.hpp"
#include "zone_database.hpp"

namespace jovilabe {
namespace {

using test_support::RunJovilabe;

// Runs the chart command in-process at a fixed moment and compares its output with independent
// sources: the events, mutual and grs commands for the lists, a zone database for the day lengths,
// and PDF, XML and PNG readers or markers for the drawings. Two tests go below the command line
// and call LocalDays and ChartPainter directly. A run's status is asserted before its output is
// parsed, because a refused run leaves nothing to parse.
constexpr std::int64_t Now = 1'798'761'600;  // 2027-01-01 00:00 UTC
const std::vector<std::string> Seoul{"--lat", "37.57", "--lon", "126.98", "--tz", "Asia/Seoul"};

// Takes args by value and returns the extended copy, so the shared spans stay unchanged and calls
// can be nested to build command, span and format in turn.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(ChartCommand, ListsAreTheCommandsOwn) {
  // A span with mutual events and Red Spot transits, at a site.
  const std::vector<std::string> span =
      With({"--from", "2026-12-16 06:00", "--days", "3", "--grs-longitude", "70"}, Seoul);
  // The same span goes to chart and to the three list commands, so a difference between the lists
  // can only come from the commands.
  const auto chart = RunJovilabe(With({"chart", "--format", "json", "--step", "20"}, span), Now);
  ASSERT_EQ(chart.status, 0) << chart.err;
  const auto json = nlohmann::json::parse(chart.out);
  const struct {
    const char* key;
    std::vector<std::string> command;
  } lists[] = {{"events", {"events", "--hidden"}},
               {"mutual_events", {"mutual", "--hidden"}},
               {"red_spot_transits", {"grs"}}};
  // Parsed values are compared, not text, so spacing and key order don't matter.
  for (const auto& list : lists) {
    const auto listed = RunJovilabe(With(With(list.command, span), {"--format", "json"}), Now);
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(json[list.key], nlohmann::json::parse(listed.out)) << list.key;
    // Two empty lists would also be equal, so the span has to yield at least one entry of each
    // kind.
    EXPECT_FALSE(json[list.key].empty()) << list.key;
  }
  // A step of 20 minutes gives 72 samples a day, 216 for three days; the instant that ends the
  // span is not sampled, or there would be 217.
  EXPECT_EQ(json["samples"].size(), 3U * 72U);
  EXPECT_EQ(json["step_min"], 20);
  EXPECT_EQ(json["zone"], "Asia/Seoul");

  // The CSV holds the JSON's samples, row by row.
  const auto csv = RunJovilabe(With({"chart", "--format", "csv", "--step", "20"}, span), Now);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = test_support::Lines(csv.out);
  // One header row, then four rows for each sample, one for each moon: 1 + 4 * 216 = 865.
  ASSERT_EQ(rows.size(), 1 + (4 * json["samples"].size()));
  EXPECT_EQ(rows[0], "utc,local,moon,x,y,state,shadow_x,shadow_y,shadow_on_disk,theory");
  std::size_t row = 1;
  for (const auto& sample : json["samples"]) {
    for (const auto& moon : sample["moons"]) {
      // The row must begin with these three fields, which ties the order of the CSV to the JSON's:
      // by sample, then by moon.
      const std::string expected = sample["utc"].get<std::string>() + "," +
                                   sample["local"].get<std::string>() + "," +
                                   std::to_string(moon["moon"].get<int>()) + ",";
      EXPECT_EQ(rows[row].rfind(expected, 0), 0U) << rows[row];
      // The commas on both sides make the state match as a whole field and not as part of a longer
      // word.
      std::string state(",");
      state.append(moon["state"].get<std::string>()).append(",");
      EXPECT_NE(rows[row].find(state), std::string::npos) << rows[row];
      ++row;
    }
  }
}

TEST(ChartCommand, SpansAndRefusals) {
  // Each refusal gives status 2, an empty standard output and a message holding the text in says.
  // From 2027-01-01 to 2027-03-05 there are 31 + 28 + 4 = 63 days, one over the limit. The
  // terminal flag matters for the last three cases, where PDF (the format when none is given), SVG
  // and PNG are refused.
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool terminal;
    const char* says;
  } cases[] = {
      {"days_over_62", {"chart", "--days", "63", "--format", "csv"}, false, "--days"},
      {"until_over_62",
       {"chart", "--from", "2027-01-01", "--until", "2027-03-05", "--format", "csv"},
       false,
       "62 days"},
      {"bad_month", {"chart", "--month", "2027-13", "--format", "csv"}, false, "--month"},
      {"month_and_from",
       {"chart", "--month", "2027-01", "--from", "2027-01-01", "--format", "csv"},
       false,
       "--month"},
      {"month_and_days",
       {"chart", "--month", "2027-03", "--days", "3", "--format", "csv"},
       false,
       "--month and --from, --days or --until cannot be used together"},
      {"month_and_until",
       {"chart", "--month", "2027-03", "--until", "2027-03-05", "--format", "csv"},
       false,
       "--month and --from, --days or --until cannot be used together"},
      {"pdf_to_terminal", {"chart", "--days", "1"}, true, "chart: a PDF is not written"},
      {"svg_to_terminal",
       {"chart", "--days", "1", "--format", "svg"},
       true,
       "chart: an SVG is not written"},
      {"png_to_terminal", {"chart", "--days", "1", "--format", "png"}, true, "a PNG"},
  };
  for (const auto& c : cases) {
    const auto result = RunJovilabe(c.args, Now, "", c.terminal);
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_TRUE(result.out.empty()) << c.name;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << c.name << ": " << result.err;
  }
  // CSV goes to a terminal; a month is its local days.
  const auto month = RunJovilabe(
      {"chart", "--month", "2027-02", "--utc", "--format", "csv", "--step", "60"}, Now, "", true);
  ASSERT_EQ(month.status, 0) << month.err;
  // February 2027 has 28 days, so hourly samples of four moons make 28 * 24 * 4 = 2688 rows, plus
  // the header.
  EXPECT_EQ(test_support::Lines(month.out).size(), 1U + (28U * 24U * 4U));
}

TEST(ChartCommand, DaysFollowTheLocalClock) {
  // Each day of a year in Berlin as long as the C library's clock makes it: 23 and 25 hours
  // where the clocks change.
  const auto zone = io::ZoneRules::Named("Europe/Berlin");
  ASSERT_TRUE(zone);
  const test_support::ZoneDatabase database("Europe/Berlin");
  constexpr std::int64_t From = 1'798'761'600;  // 2027-01-01 00:00 UTC
  // From is midnight in UTC, not in Berlin, so the days returned have to be aligned to the local
  // clock; the loop checks that each starts at 00:00:00 there.
  const std::vector<io::ChartDay> days = io::LocalDays(From, From + (365 * 86'400), *zone);
  int switches = 0;
  for (const io::ChartDay& day : days) {
    const std::int64_t next = day.midnightUtc + day.lengthSeconds;
    std::string midnight("00:00:00");
    // LocalText is expected to put the zone's abbreviation straight after the time, as in
    // 00:00:00CET.
    midnight.append(database.AtUtc(day.midnightUtc).abbreviation);
    EXPECT_EQ(database.LocalText(day.midnightUtc, "%H:%M:%S"), midnight);
    // The offset gained during a day shortens it. When clocks go from +1 h to +2 h, 86400 + 3600 -
    // 7200 = 82800 s, or 23 hours; the way back gives 90000 s, or 25 hours.
    EXPECT_EQ(day.lengthSeconds,
              86'400 + database.AtUtc(day.midnightUtc).offset - database.AtUtc(next).offset);
    switches += day.lengthSeconds != 86'400 ? 1 : 0;
  }
  // The checks of each day hold with any database and have run by now; only the count of two
  // depends on Berlin changing its clocks that year.
  if (switches == 0) {
    GTEST_SKIP() << "the database's Berlin keeps one offset all 2027";
  }
  EXPECT_EQ(switches, 2);
}

TEST(ChartCommand, EastAndWestFollowTheView) {
  // Default data is enough here, as only the mapping from an offset to a page position is tested.
  const io::ChartData data;
  const QRectF plot(0, 0, 560, 800);
  const struct {
    const char* name;
    chart::ChartOrientation orientation;
    bool westOnTheRight;
  } cases[] = {{"sky", chart::ChartOrientation::Sky, true},
               {"mirrored", chart::ChartOrientation::Mirrored, false},
               {"turned", chart::ChartOrientation::Turned, false}};
  for (const auto& c : cases) {
    chart::ChartLook look;
    look.orientation = c.orientation;
    const chart::ChartPainter painter(data, look);
    // The plot's centre is at x = 280. A positive offset counts as west, so 10 must land right of
    // 280 in the sky view and not in the other two, while 0 stays on the centre in all three.
    EXPECT_EQ(painter.XOf(plot, 10) > plot.center().x(), c.westOnTheRight) << c.name;
    EXPECT_DOUBLE_EQ(painter.XOf(plot, 0), plot.center().x()) << c.name;
  }
}

TEST(ChartCommand, DrawingsOpen) {
  // Two months' pages from the 20th of January for 20 days.
  const std::vector<std::string> span{"chart", "--from", "2027-01-20", "--days", "20", "--utc"};
  const auto pdf = RunJovilabe(With(span, {"--format", "pdf"}), Now);
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0U);
  EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);
  std::size_t pages = 0;
  // The newline in the pattern keeps the page tree's "/Type /Pages" out of the count. From 20
  // January, 20 days run to 8 February, so two months are touched and two pages expected.
  for (std::size_t at = pdf.out.find("/Type /Page\n"); at != std::string::npos;
       at = pdf.out.find("/Type /Page\n", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 2U);
  // FontFile2 is the PDF key for an embedded TrueType font program.
  EXPECT_NE(pdf.out.find("/FontFile2"), std::string::npos) << "fonts embedded";

  const auto svg = RunJovilabe(With(span, {"--format", "svg"}), Now);
  ASSERT_EQ(svg.status, 0) << svg.err;
  QXmlStreamReader xml(QByteArray::fromStdString(svg.out));
  int elements = 0;
  QString root;
  // The reader also reports its end after a parse error, so hasError must be asked after the loop
  // to tell a complete document from a broken one.
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      // Only the first start element sets root; later ones keep its value.
      root = elements == 0 ? xml.name().toString() : root;
      ++elements;
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, "svg");
  EXPECT_GT(elements, 100);
  // The header says there is no site in so many words.
  EXPECT_NE(svg.out.find("Zone UTC  ·  no site  ·  view sky"), std::string::npos);
  EXPECT_EQ(svg.out.find("site no site"), std::string::npos);
  const auto seoul =
      RunJovilabe(With(span, {"--format", "svg", "--lat", "37.57", "--lon", "126.98"}), Now);
  EXPECT_NE(seoul.out.find("site 37.57° N, 126.98° E, 0 m"), std::string::npos);

  // A4 is 595.276 by 841.89 points of 1/72 inch. At 150 dpi that is about 1240 pixels wide and,
  // for two pages, 3508 high; the tolerance of one pixel allows for rounding.
  for (const int dpi : {72, 150}) {
    const auto png =
        RunJovilabe(With(span, {"--format", "png", "--dpi", std::to_string(dpi)}), Now);
    ASSERT_EQ(png.status, 0) << png.err;
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png.out), "PNG"));
    // Two A4 pages, one below the other.
    EXPECT_NEAR(image.width(), 595.276 * dpi / 72, 1) << dpi;
    EXPECT_NEAR(image.height(), 2 * 841.89 * dpi / 72, 1) << dpi;
  }

  // Mirrored, the same chart drawn the other way round.
  const auto sky = RunJovilabe(With(span, {"--format", "png", "--dpi", "40"}), Now);
  const auto mirrored =
      RunJovilabe(With(span, {"--format", "png", "--dpi", "40", "--orientation", "mirrored"}), Now);
  // Differing bytes show only that the option reaches the drawing; which side west falls on is
  // checked in EastAndWestFollowTheView.
  EXPECT_NE(sky.out, mirrored.out);
}

}  // namespace
}  // namespace jovilabe
