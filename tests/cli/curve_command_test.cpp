// jovilabe curve and jovilabe fit in-process: the curve's CSV and JSON against each other and
// the listed event, its plots, the choice of the event by its code and date, an observer's
// file read in its several forms and fitted, and one clear line for each bad input.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "clock/time_zone.hpp"
#include "io/messages.hpp"
#include "io/zone.hpp"
#include "run_jovilabe.hpp"
#include "temp_dir.hpp"

namespace jovilabe::cli {
namespace {

constexpr std::int64_t Oct2026 = 1'790'812'800;  // 2026-10-01 00:00 UTC

test_support::CommandResult Jovilabe(const std::vector<std::string>& args) {
  return test_support::RunJovilabe(args, Oct2026);
}

using test_support::Lines;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) {
    fields.push_back(field);
  }
  return fields;
}

TEST(CurveCommand, CsvAndJsonAgreeWithTheListedEvent) {
  const auto csv = Jovilabe({"curve", "1e2", "2026-10-03", "--utc"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(csv.err.empty());
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_GT(lines.size(), 300U);
  EXPECT_EQ(lines.front(), "utc,seconds_from_max,flux_target,flux_pair,theory");
  const auto json = nlohmann::json::parse(
      Jovilabe({"curve", "1e2", "2026-10-03", "--utc", "--format", "json"}).out);
  EXPECT_EQ(json["event"], "1e2");
  EXPECT_EQ(json["brightness_law"], "uniform disks");
  ASSERT_EQ(json["samples"].size() + 1, lines.size());
  // The row at seconds_from_max 0 is the listed greatest phase, and the least light.
  double least = 2;
  std::string leastAt;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i]);
    ASSERT_EQ(f.size(), 5U) << lines[i];
    EXPECT_EQ(f[4], "l1.2+jup365");
    EXPECT_EQ(f[0], json["samples"][i - 1]["utc"]);
    EXPECT_NEAR(std::stod(f[2]), json["samples"][i - 1]["flux_target"].get<double>(), 1e-6);
    if (std::stod(f[2]) < least) {
      least = std::stod(f[2]);
      leastAt = f[1];
    }
    if (f[1] == "0") {
      EXPECT_EQ(f[0], json["mutual"]["max_utc"]);
    }
  }
  EXPECT_LE(std::abs(std::stoi(leastAt)), 1);
  EXPECT_NEAR(100.0 * (1.0 - least), json["mutual"]["flux_drop_pct"].get<double>(), 0.06);
}

// A passage that comes closest twice is one curve: its day names the deeper minimum, a time
// near the other names that one, and both curves show both dips.
TEST(CurveCommand, ADoubleEventIsOneCurve) {
  const auto day =
      Jovilabe({"curve", "--theory", "l1.2", "1e3", "2027-03-02", "--utc", "--format", "json"});
  ASSERT_EQ(day.status, 0) << day.err;
  const auto deeper = nlohmann::json::parse(day.out);
  EXPECT_EQ(deeper["mutual"]["max_utc"], "2027-03-02T16:46:37Z");
  EXPECT_EQ(deeper["mutual"]["minimum"], 1);
  EXPECT_EQ(deeper["mutual"]["minima"], 2);
  const auto later =
      nlohmann::json::parse(Jovilabe({"curve", "--theory", "l1.2", "1e3", "2027-03-02 18:00",
                                      "--utc", "--format", "json"})
                                .out);
  EXPECT_EQ(later["mutual"]["minimum"], 2);
  for (const auto* curve : {&deeper, &later}) {
    // The target's least light within 10 minutes either side, below 99 %: at the two listed
    // greatest phases.
    std::vector<double> flux;
    for (const auto& sample : (*curve)["samples"]) {
      flux.push_back(sample["flux_target"].get<double>());
    }
    std::vector<std::size_t> dips;
    const std::size_t window = 600;
    for (std::size_t i = window; i + window < flux.size(); ++i) {
      const auto begin = flux.begin() + static_cast<std::ptrdiff_t>(i - window);
      const auto end = flux.begin() + static_cast<std::ptrdiff_t>(i + window + 1);
      if (flux[i] < 0.99 &&
          std::min_element(begin, end) == flux.begin() + static_cast<std::ptrdiff_t>(i)) {
        // The middle of a flat bottom (the light printed to a millionth).
        std::size_t last = i;
        while (last + 1 < flux.size() && flux[last + 1] == flux[i]) {
          ++last;
        }
        dips.push_back((i + last) / 2);
        i = last;
      }
    }
    ASSERT_EQ(dips.size(), 2U);
    // One of them on the chosen minimum, the other as far from it as the two listed greatest phases
    // are apart.
    const auto from = [&](std::size_t k) {
      return (*curve)["samples"][dips[k]]["seconds_from_max"].get<double>();
    };
    const std::size_t chosen = (*curve)["mutual"]["minimum"] == 1 ? 0 : 1;
    EXPECT_NEAR(from(chosen), 0.0, 1.0);
    EXPECT_NEAR(from(1) - from(0), 4731.0, 3.0);  // 16:46:37 to 18:05:28
  }
}

// A day that names one minimum of a passage's two says on standard error which it took and
// how to name the other (status 0, the output as before); a time names one and needs no note.
// The fit's report names the minimum, and the plot marks both, the other's apart.
TEST(CurveCommand, ADayThatChoosesAMinimumSaysSo) {
  struct Row {
    const char* date;
    const char* says;  // "" for no note
  };
  // On L1.2 alone, whose times these are.
  for (const Row& row : {Row{"2027-03-02",
                             "1e3 on 2027-03-02 is the first of two minima of one "
                             "passage, greatest at 16:46:37 (UTC); for the second, "
                             "at 18:05:28, give its time: \"2027-03-02 18:05\""},
                         Row{"2027-03-02 18:05", ""}, Row{"2027-03-02 16:40", ""}}) {
    const auto r = Jovilabe({"curve", "1e3", row.date, "--utc", "--theory", "l1.2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.out.empty());
    if (std::string(row.says).empty()) {
      EXPECT_TRUE(r.err.empty()) << row.date << ": " << r.err;
    } else {
      ASSERT_EQ(Lines(r.err).size(), 1U) << r.err;
      EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
  }
  // The other minimum on the day before: the second is taken, and the first named.
  const auto earlier = Jovilabe({"curve", "2o1", "2014-12-13", "--utc", "--theory", "l1.2"});
  ASSERT_EQ(earlier.status, 0) << earlier.err;
  EXPECT_NE(earlier.err.find("is the second of two minima of one passage, greatest at 01:51:58 "
                             "(UTC); for the first, at 23:42:53, give its time: \"2014-12-12 "
                             "23:42\""),
            std::string::npos)
      << earlier.err;
  const auto single = Jovilabe({"curve", "1e2", "2026-10-03", "--utc"});
  EXPECT_TRUE(single.err.empty()) << single.err;

  // Both minima's greatest phases and umbral contacts, numbered; the other's in its own colour
  // (on L1.2 alone, where both minima reach the umbra).
  const auto svg =
      Jovilabe({"curve", "1e3", "2027-03-02", "--utc", "--format", "svg", "--theory", "l1.2"});
  ASSERT_EQ(svg.status, 0) << svg.err;
  for (const char* label : {">max 1<", ">max 2<", ">umbra 1<", ">umbra 2<", ">start<", ">end<"}) {
    EXPECT_NE(svg.out.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(svg.out.find(">max<"), std::string::npos);
  const std::string otherColour = "#9664be";
  EXPECT_NE(svg.out.find(otherColour), std::string::npos);
  const auto plain = Jovilabe({"curve", "1e2", "2026-10-03", "--utc", "--format", "svg"});
  EXPECT_NE(plain.out.find(">max<"), std::string::npos);
  EXPECT_EQ(plain.out.find(otherColour), std::string::npos);
}

TEST(CurveCommand, StepWithAFractionWritesFractions) {
  const auto r = Jovilabe({"curve", "3o2", "2026-09-29", "--utc", "--step", "0.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 3U);
  const std::vector<std::string> a = Split(lines[1]);
  const std::vector<std::string> b = Split(lines[2]);
  EXPECT_EQ(std::stod(b[1]) - std::stod(a[1]), 0.5);
  // Every time with its tenth: "...18:33:47.0Z", "...18:33:47.5Z".
  EXPECT_EQ(a[0].substr(19) + b[0].substr(19),
            std::stod(a[1]) == std::floor(std::stod(a[1])) ? ".0Z.5Z" : ".5Z.0Z");
}

TEST(CurveCommand, DateInTheZoneAndAMomentToChoose) {
  // The day of greatest phase is the zone's: 2026-10-03 18:34:58 UTC falls on 2026-10-04 in
  // Seoul as the system's tz database has it (+09:00).
  const std::optional<io::ZoneRules> seoulZone = io::ZoneRules::Named("Asia/Seoul");
  ASSERT_TRUE(seoulZone.has_value());
  const std::int64_t local = seoulZone->ToLocal(CivilSeconds(2026, 10, 3, 18, 34, 58)).localSeconds;
  const std::int64_t day = local / 86'400;
  std::array<char, 16> date{};
  const std::int64_t octFirst = CivilSeconds(2026, 10, 1, 0, 0, 0) / 86'400;
  ASSERT_GE(day - octFirst, 0);
  std::snprintf(date.data(), date.size(), "2026-10-%02d", static_cast<int>(day - octFirst + 1));
  const auto seoul = Jovilabe({"curve", "1e2", date.data(), "--tz", "Asia/Seoul"});
  ASSERT_EQ(seoul.status, 0) << seoul.err;
  EXPECT_EQ(seoul.out, Jovilabe({"curve", "1e2", "2026-10-03", "--utc"}).out);
  // A moment picks the nearest within half a day.
  const auto moment = Jovilabe({"curve", "1e2", "2026-10-03 18:00", "--utc"});
  ASSERT_EQ(moment.status, 0) << moment.err;
  EXPECT_EQ(moment.out, seoul.out);
}

TEST(CurveCommand, PlotsAsSvgAndPng) {
  const test_support::TempDir dir;
  const std::string svg = (dir.Path() / "curve.svg").string();
  const std::string png = (dir.Path() / "curve.png").string();
  ASSERT_EQ(
      Jovilabe({"curve", "1e3", "2027-03-02", "--utc", "--format", "svg", "--output", svg}).status,
      0);
  ASSERT_EQ(
      Jovilabe({"curve", "1e3", "2027-03-02", "--utc", "--format", "png", "--output", png}).status,
      0);
  const std::string svgText = test_support::TempDir::Read(svg);
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  // The time axis in the chosen zone: 17:00 UTC is labelled.
  EXPECT_NE(svgText.find(">17:00<"), std::string::npos);
  EXPECT_NE(svgText.find(">max 1<"), std::string::npos);  // the first of two minima
  const std::string pngBytes = test_support::TempDir::Read(png);
  ASSERT_GT(pngBytes.size(), 8U);
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  // In Berlin 17:00 UTC is labelled as the system's tz database has it.
  const std::optional<io::ZoneRules> zone = io::ZoneRules::Named("Europe/Berlin");
  ASSERT_TRUE(zone.has_value());
  const std::int64_t five = CivilSeconds(2027, 3, 2, 17, 0, 0);
  const io::LocalMoment local = zone->ToLocal(five);
  std::array<char, 16> label{};
  std::snprintf(label.data(), label.size(), ">%02d:%02d<",
                static_cast<int>((local.localSeconds / 3600) % 24),
                static_cast<int>((local.localSeconds / 60) % 60));
  const auto berlin =
      Jovilabe({"curve", "1e3", "2027-03-02", "--tz", "Europe/Berlin", "--format", "svg"});
  ASSERT_EQ(berlin.status, 0) << berlin.err;
  EXPECT_NE(berlin.out.find(label.data()), std::string::npos) << label.data();
  EXPECT_NE(berlin.out.find("2027-03-02, " + local.abbreviation), std::string::npos);
}

// Bad input: one line on stderr, status 2, nothing on stdout.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

class CurveBadInput : public testing::TestWithParam<BadCase> {};

TEST_P(CurveBadInput, OneClearLine) {
  const auto r = Jovilabe(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  ASSERT_EQ(Lines(r.err).size(), 1U) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveBadInput,
    testing::Values(
        BadCase{"bad_code", {"curve", "1x2", "2026-10-03"}, "is not an event's code"},
        BadCase{"same_moon", {"curve", "2o2", "2026-10-03"}, "is not an event's code"},
        BadCase{"bad_date", {"curve", "1e2", "2026-13-03"}, "DATE"},
        BadCase{"no_such_event", {"curve", "1e2", "2026-10-04", "--utc"}, "there is no 1e2"},
        BadCase{"beyond_forecast", {"curve", "1e2", "2800-10-04", "--utc"}, "forecast covers"},
        BadCase{"step_zero", {"curve", "1e2", "2026-10-03", "--step", "0"}, "--step"},
        BadCase{"no_date", {"curve", "1e2"}, "date"},
        BadCase{"bad_format", {"curve", "1e2", "2026-10-03", "--format", "text"}, "--format"}),
    [](const testing::TestParamInfo<BadCase>& row) { return std::string(row.param.name); });

TEST(CurveCommand, SeveralThatDayAskForTheTime) {
  // A day with two events of one code, found in the list itself.
  const auto list = nlohmann::json::parse(Jovilabe({"mutual", "--from", "2026-10-01", "--days",
                                                    "60", "--utc", "--hidden", "--format", "json"})
                                              .out);
  std::string day;
  std::string code;
  for (std::size_t i = 0; i + 1 < list.size() && day.empty(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const auto& a = list[i];
      const auto& b = list[j];
      if (a["kind"] == b["kind"] && a["actor"] == b["actor"] && a["target"] == b["target"] &&
          a["max_utc"].get<std::string>().substr(0, 10) ==
              b["max_utc"].get<std::string>().substr(0, 10)) {
        day = a["max_utc"].get<std::string>().substr(0, 10);
        code = std::to_string(a["actor"].get<int>()) + (a["kind"] == "eclipse" ? "e" : "o") +
               std::to_string(a["target"].get<int>());
        break;
      }
    }
  }
  if (day.empty()) {
    GTEST_SKIP() << "no day with two events of one code in these 60 days";
  }
  const auto r = Jovilabe({"curve", code, day, "--utc"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("give the time too"), std::string::npos) << r.err;
}

// An observer's file made from the program's own curve: 20 s late, 2 % noise, in the form
// asked.
std::string ObservedFile(const std::string& form, unsigned seed = 9) {
  const auto csv = Jovilabe({"curve", "1e2", "2026-10-03", "--utc"});
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 0.02);
  std::string text = "# my video of 2026-10-03\n";
  const std::vector<std::string> lines = Lines(csv.out);
  if (form == "seconds") {
    text += "# start: 2026-10-03T18:30:00Z\n";
  }
  text += form == "spaces" ? "time flux\n" : "time,flux,error\n";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i]);
    // 18:31:13 + 20 s, from the seconds_from_max column and the greatest phase 18:34:58.
    const double seconds = (4 * 60 + 58) + std::stod(f[1]) + 20.0;
    const double flux = 1000.0 * (std::stod(f[3]) + noise(random));
    std::array<char, 96> row{};
    const int s = static_cast<int>(seconds);
    if (form == "seconds") {
      std::snprintf(row.data(), row.size(), "%.1f,%.2f,20\n", seconds, flux);
    } else if (form == "spaces") {
      std::snprintf(row.data(), row.size(), "2026-10-03 18:%02d:%02d.0 %.2f\n", 30 + (s / 60),
                    s % 60, flux);
    } else {
      std::snprintf(row.data(), row.size(), "2026-10-03T18:%02d:%02dZ,%.2f,20\n", 30 + (s / 60),
                    s % 60, flux);
    }
    text += row.data();
  }
  return text;
}

// Without --format, --output's extension names the format, as chart takes it; a --format
// given wins over the extension, and an extension that names none gives the default.
struct NamedOutput {
  const char* name;
  std::vector<std::string> args;  // without --output
  const char* file;
  const char* starts;  // the file's first bytes
};

class OutputExtension : public testing::TestWithParam<NamedOutput> {};

TEST_P(OutputExtension, NamesTheFormat) {
  const test_support::TempDir dir;
  const std::string observed = dir.Write("observed.csv", ObservedFile("iso"));
  std::vector<std::string> args;
  for (const std::string& a : GetParam().args) {
    args.push_back(a == "OBSERVED" ? observed : a);
  }
  const std::filesystem::path path = dir.Path() / GetParam().file;
  std::filesystem::create_directories(path.parent_path());
  const std::string file = path.string();
  args.insert(args.end(), {"--output", file});
  const auto r = Jovilabe(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string written = test_support::TempDir::Read(file);
  EXPECT_EQ(written.substr(0, std::string(GetParam().starts).size()), GetParam().starts)
      << written.substr(0, 80);
}

const std::vector<std::string> CurveArgs{"curve", "1e2", "2026-10-03", "--utc"};
const std::vector<std::string> FitArgs{"fit", "OBSERVED", "1e2", "2026-10-03", "--utc"};

std::vector<std::string> With(std::vector<std::string> args, const std::string& a,
                              const std::string& b) {
  args.insert(args.end(), {a, b});
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutputExtension,
    testing::Values(
        NamedOutput{"curve_svg", CurveArgs, "io-europa.svg", "<?xml"},
        NamedOutput{"curve_svg_upper_case", CurveArgs, "IO.SVG", "<?xml"},
        NamedOutput{"curve_png", CurveArgs, "curve.png", "\x89PNG"},
        NamedOutput{"curve_json", CurveArgs, "curve.json", "{"},
        NamedOutput{"curve_csv", CurveArgs, "curve.csv", "utc,seconds_from_max"},
        NamedOutput{"curve_txt", CurveArgs, "curve.txt", "utc,seconds_from_max"},
        NamedOutput{"curve_none", CurveArgs, "curve", "utc,seconds_from_max"},
        NamedOutput{"curve_dot_in_folder", CurveArgs, "a.svg/curve", "utc,seconds_from_max"},
        NamedOutput{"curve_format_wins", With(CurveArgs, "--format", "json"), "curve.svg", "{"},
        NamedOutput{"fit_svg", FitArgs, "fit.svg", "<?xml"},
        NamedOutput{"fit_png", FitArgs, "fit.png", "\x89PNG"},
        NamedOutput{"fit_json", FitArgs, "fit.json", "{"},
        NamedOutput{"fit_csv", FitArgs, "fit.csv", "Event:"},
        NamedOutput{"fit_txt", FitArgs, "fit.txt", "Event:"},
        NamedOutput{"fit_format_wins", With(FitArgs, "--format", "text"), "fit.png", "Event:"}),
    [](const testing::TestParamInfo<NamedOutput>& row) { return std::string(row.param.name); });

class FitForms : public testing::TestWithParam<const char*> {};

TEST_P(FitForms, RecoversTheShift) {
  const test_support::TempDir dir;
  const std::string file = dir.Write("observed.csv", ObservedFile(GetParam()));
  const auto r = Jovilabe({"fit", "--theory", "l1.2", file, "1e2", "2026-10-03", "--utc",
                           "--format", "json", "--lat", "48.1", "--lon", "11.6"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_NEAR(json["o_minus_c_s"].get<double>(), 20.0, 1.0);
  EXPECT_GT(json["sigma_s"].get<double>(), 0.0);
  EXPECT_NEAR(json["depth_ratio"].get<double>(), 1.0, 0.05);
  EXPECT_NEAR(json["rms"].get<double>(), 0.02, 0.003);
  EXPECT_EQ(json["event"], "1e2");
  EXPECT_EQ(json["predicted_max_utc"].get<std::string>().substr(0, 19), "2026-10-03T18:34:58");
  EXPECT_NEAR(json["site"]["latitude_deg"].get<double>(), 48.1, 1e-9);
  EXPECT_NE(json["theory"].get<std::string>().find("L1.2"), std::string::npos);
  EXPECT_EQ(json["errors"], std::string(GetParam()) == "spaces" ? "from the residuals" : "given");
}

INSTANTIATE_TEST_SUITE_P(Files, FitForms, testing::Values("iso", "seconds", "spaces"),
                         [](const testing::TestParamInfo<const char*>& row) {
                           return std::string(row.param);
                         });

TEST(FitCommand, TextReportAndPlot) {
  const test_support::TempDir dir;
  const std::string file = dir.Write("observed.csv", ObservedFile("iso"));
  const auto text = Jovilabe({"fit", file, "1e2", "2026-10-03", "--utc"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* field :
       {"Event:", "Predicted maximum:", "Observed maximum:", "O-C:", "Depth ratio:",
        "Residuals' rms:", "Chi-square:", "Theory:", "Site:", "Method:"}) {
    EXPECT_NE(text.out.find(field), std::string::npos) << field;
  }
  const std::string png = (dir.Path() / "fit.png").string();
  ASSERT_EQ(
      Jovilabe({"fit", file, "1e2", "2026-10-03", "--utc", "--format", "png", "--output", png})
          .status,
      0);
  EXPECT_EQ(test_support::TempDir::Read(png).substr(1, 3), "PNG");
}

// The fit of one minimum of two says which it is fitted against.
TEST(FitCommand, NamesTheMinimumOfADoubleEvent) {
  const test_support::TempDir dir;
  const auto curve = Jovilabe({"curve", "2o1", "2014-12-13", "--utc"});
  ASSERT_EQ(curve.status, 0) << curve.err;
  std::string observed;
  for (const std::string& line : Lines(curve.out)) {
    const std::vector<std::string> f = Split(line);
    observed += f[0] + "," + f[3] + "\n";
  }
  const std::string file = dir.Write("observed.csv", observed);
  const auto day = Jovilabe({"fit", file, "2o1", "2014-12-13", "--utc"});
  ASSERT_EQ(day.status, 0) << day.err;
  EXPECT_NE(day.out.find("Event:              2o1  2 Europa occults 1 Io, second minimum of a "
                         "double event\n"),
            std::string::npos)
      << day.out;
  EXPECT_NE(day.err.find("is the second of two minima"), std::string::npos) << day.err;
  const auto json = nlohmann::json::parse(
      Jovilabe({"fit", file, "2o1", "2014-12-13", "--utc", "--format", "json"}).out);
  EXPECT_EQ(json["mutual"]["minimum"], 2);
  EXPECT_EQ(json["mutual"]["minima"], 2);
}

// Files it refuses, each with its line and column.
struct BadFile {
  const char* name;
  std::string text;
  const char* says;
};

class FitBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(FitBadFile, NamesLineAndColumn) {
  const test_support::TempDir dir;
  const std::string file = dir.Write("observed.csv", GetParam().text);
  const auto r = Jovilabe({"fit", file, "1e2", "2026-10-03", "--utc"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  ASSERT_EQ(Lines(r.err).size(), 1U) << r.err;
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FitBadFile,
    testing::Values(
        BadFile{"flux_not_a_number",
                "time,flux\n2026-10-03T18:31:00Z,1.0\n2026-10-03T18:31:01Z,x\n",
                "line 3, column 2: \"x\" is not a number"},
        BadFile{"time_not_a_time", "time,flux\n2026-10-03T18:31:00Z,1\nsoon,1\n",
                "line 3, column 1: \"soon\" is not a time"},
        BadFile{"seconds_without_start", "# no start\n0,1\n1,1\n", "line 2, column 1:"},
        BadFile{"negative_error", "2026-10-03T18:31:00Z,1,-2\n", "line 1, column 3:"},
        BadFile{"no_flux", "2026-10-03T18:31:00Z\n", "line 1, column 2: there is no flux"},
        BadFile{"empty", "# nothing\n", "there are no observations"},
        BadFile{"third_column_named_no_error", "date flux pair\n2026-10-03T18:31:00Z 1 1\n",
                "line 1, column 3: \"pair\" is no name of the flux's error"},
        BadFile{"before_the_minimum", ObservedFile("iso").substr(0, 3000),
                "do not cover the event's minimum"}),
    [](const testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

// With a site, an occultation is the one mutual lists from it: its times, its curve and the
// fit's prediction are the site's. Europa occults Callisto some 2 s earlier from Seoul than
// from the Earth's centre.
TEST(CurveCommand, SiteTimesAnOccultationAsSeenFromIt) {
  const std::vector<std::string> seoul{"--lat", "37.57", "--lon", "126.98", "--elevation", "38"};
  const auto with = [&](std::vector<std::string> args, bool site) {
    if (site) {
      args.insert(args.begin(), seoul.begin(), seoul.end());
    }
    return Jovilabe(args);
  };
  const auto listed = nlohmann::json::parse(
      with({"mutual", "--from", "2026-10-14", "--days", "1", "--utc", "--format", "json"}, true)
          .out);
  std::string listedMax;
  for (const auto& e : listed) {
    if (e["kind"] == "occultation" && e["actor"] == 2 && e["target"] == 4) {
      listedMax = e["max_utc"];
    }
  }
  ASSERT_FALSE(listedMax.empty());

  std::array<nlohmann::json, 2> curves;
  for (const bool site : {false, true}) {
    const auto r = with({"curve", "2o4", "2026-10-14", "--utc", "--format", "json"}, site);
    ASSERT_EQ(r.status, 0) << r.err;
    curves.at(site ? 1 : 0) = nlohmann::json::parse(r.out);
  }
  const nlohmann::json& centre = curves[0];
  const nlohmann::json& site = curves[1];
  EXPECT_EQ(centre["mutual"]["topocentric"], false);
  EXPECT_EQ(site["mutual"]["topocentric"], true);
  EXPECT_EQ(site["mutual"]["max_utc"], listedMax);
  EXPECT_NE(centre["mutual"]["max_utc"], listedMax);
  const auto leastAt = [](const nlohmann::json& curve) {
    const nlohmann::json* least = &curve["samples"][0];
    for (const auto& s : curve["samples"]) {
      if (s["flux_target"].get<double>() < (*least)["flux_target"].get<double>()) {
        least = &s;
      }
    }
    return (*least)["seconds_from_max"].get<double>();
  };
  EXPECT_LE(std::abs(leastAt(site)), 1.0);

  // An observer at Seoul records that curve 20 s late (in seconds from the site's greatest
  // phase): fit from Seoul gives +20 s, from the centre 20 s less the site's shift.
  const std::vector<std::string> rows =
      Lines(with({"curve", "2o4", "2026-10-14", "--utc", "--step", "2"}, true).out);
  std::string text = "# start: " + listedMax + "\ntime,flux\n";
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = Split(rows[i]);
    std::array<char, 64> row{};
    std::snprintf(row.data(), row.size(), "%.1f,%s\n", std::stod(f[1]) + 20.0, f[3].c_str());
    text += row.data();
  }
  const test_support::TempDir dir;
  const std::string file = dir.Write("seoul.csv", text);
  std::array<double, 2> shifts{};
  std::array<std::string, 2> predicted;
  for (const bool fromSite : {false, true}) {
    const auto r = with({"fit", file, "2o4", "2026-10-14", "--utc", "--format", "json"}, fromSite);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["mutual"]["topocentric"], fromSite);
    shifts.at(fromSite ? 1 : 0) = json["o_minus_c_s"].get<double>();
    predicted.at(fromSite ? 1 : 0) = json["predicted_max_utc"];
  }
  EXPECT_NEAR(shifts[1], 20.0, 0.2);
  // Both predictions in one minute (15:19): the seconds tell the site's shift.
  ASSERT_EQ(predicted[0].substr(0, 17), predicted[1].substr(0, 17));
  const double siteShift = std::stod(predicted[1].substr(17)) - std::stod(predicted[0].substr(17));
  EXPECT_LT(siteShift, -1.5);
  EXPECT_NEAR(shifts[1] - shifts[0], -siteShift, 0.2);
}

TEST(FitCommand, MissingFileIsOneLine) {
  const auto r = Jovilabe({"fit", "/nonexistent/observed.csv", "1e2", "2026-10-03"});
  EXPECT_EQ(r.status, 2);
  // With the cause, as the system words it.
  EXPECT_NE(r.err.find("cannot read \"/nonexistent/observed.csv\": " +
                       std::string(std::strerror(ENOENT))),
            std::string::npos)
      << r.err;
  // A folder is not an empty file.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const auto f = Jovilabe({"fit", folder, "1e2", "2026-10-03"});
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.err, "jovilabe: cannot read " + io::Quote(folder) + ": it is a folder\n");
}

// A header line's names choose the columns: curve's own CSV reads as the light --flux names,
// its other columns passed over, and a third column is the error only when it is named so.
struct HeaderCase {
  const char* name;
  // Of curve's CSV: 0 utc, 1 seconds_from_max, 2 flux_target, 3 flux_pair; -1 an error of 0.01.
  std::vector<int> columns;
  std::string header;  // "" for none
  const char* flux;
  const char* errors;  // the report's "errors"
};

class FitHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(FitHeader, ChoosesTheNamedColumns) {
  const HeaderCase& c = GetParam();
  const auto curve = Jovilabe({"curve", "1e2", "2026-10-03", "--utc"});
  ASSERT_EQ(curve.status, 0) << curve.err;
  const std::vector<std::string> lines = Lines(curve.out);
  std::string text = c.header.empty() ? "" : c.header + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i]);
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
      text +=
          (k == 0 ? "" : ",") +
          (c.columns[k] < 0 ? std::string("0.01") : f.at(static_cast<std::size_t>(c.columns[k])));
    }
    text += "\n";
  }
  const test_support::TempDir dir;
  const std::string file = dir.Write("observed.csv", text);
  const auto r =
      Jovilabe({"fit", file, "1e2", "2026-10-03", "--utc", "--flux", c.flux, "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  // The program's own curve, read as the light it is: no shift, the depth as predicted.
  EXPECT_NEAR(json["o_minus_c_s"].get<double>(), 0.0, 0.5);
  EXPECT_NEAR(json["depth_ratio"].get<double>(), 1.0, 0.001);
  EXPECT_EQ(json["errors"], c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FitHeader,
    testing::Values(HeaderCase{"curves_own_csv_pair",
                               {0, 1, 2, 3},
                               "utc,seconds_from_max,flux_target,flux_pair",
                               "pair",
                               "from the residuals"},
                    HeaderCase{"curves_own_csv_target",
                               {0, 1, 2, 3},
                               "utc,seconds_from_max,flux_target,flux_pair",
                               "target",
                               "from the residuals"},
                    HeaderCase{"both_fluxes_pair",
                               {0, 2, 3},
                               "utc,flux_target,flux_pair",
                               "pair",
                               "from the residuals"},
                    HeaderCase{"named_error_first", {0, -1, 3}, "UTC,Sigma,Flux", "pair", "given"},
                    HeaderCase{"unnamed_in_order", {0, 3, -1}, "t,f,error", "pair", "given"},
                    HeaderCase{"no_header_in_order", {0, 3, -1}, "", "pair", "given"}),
    [](const testing::TestParamInfo<HeaderCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace jovilabe::cli
