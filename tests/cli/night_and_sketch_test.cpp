// tonight at the forecast's end and in its CSV and calendar forms, and at's sketch of the
// moons beside the disk.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "events/satellite_events.hpp"
#include "io/sky_report.hpp"
#include "run_jovilabe.hpp"
#include "zone_database.hpp"

namespace jovilabe::cli {
namespace {

constexpr std::int64_t Jan2016 = 1'451'606'400;

test_support::CommandResult Jovilabe(const std::vector<std::string>& args) {
  return test_support::RunJovilabe(args, Jan2016);
}

TEST(Tonight, ANightPastTheForecastsEndSaysWhereTheListStops) {
  // The night of 2762-09-26 at 0° 0° runs to dawn on 2762-09-27; the forecast ends at its
  // midnight, where the moons' theory ends.
  const auto text =
      Jovilabe({"tonight", "--lat", "0", "--lon", "0", "--utc", "--date", "2762-09-26"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("The list stops at 2762-09-27  00:00  UTC, where the forecast ends"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("before the forecast's end"), std::string::npos) << text.out;
  const auto json = Jovilabe(
      {"tonight", "--lat", "0", "--lon", "0", "--utc", "--date", "2762-09-26", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json night = nlohmann::json::parse(json.out);
  EXPECT_EQ(night["forecast_ends"]["utc"], "2762-09-27T00:00:00Z");
  EXPECT_EQ(night["to"]["utc"].get<std::string>().substr(0, 10), "2762-09-27");
  // A night well inside the forecast says nothing of its end.
  const auto inside = Jovilabe(
      {"tonight", "--lat", "0", "--lon", "0", "--utc", "--date", "2762-09-15", "--format", "json"});
  ASSERT_EQ(inside.status, 0) << inside.err;
  EXPECT_TRUE(nlohmann::json::parse(inside.out)["forecast_ends"].is_null());
}

// The last date the forecast covers: a night there that begins before its end is listed up to
// it, one that begins after is refused with where it begins, nothing on stdout. In a zone, the
// beginning is shown as the tz database reads that moment (British Columbia's clocks, say,
// stay on UTC-7 from 2026 in the newer releases and keep their daylight time in the older).
struct LastNight {
  const char* name;
  std::vector<std::string> args;
  const char* refusalUtc;  // the night's beginning, "2762-09-27 02:23" UTC; empty: listed
  const char* zone;        // the --tz the args name; nothing: --utc
};

class TonightAtTheForecastsEnd : public ::testing::TestWithParam<LastNight> {};

TEST_P(TonightAtTheForecastsEnd, ListsOrRefusesTheNight) {
  std::vector<std::string> args{"tonight", "--no-config", "--date", "2762-09-26"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto r = Jovilabe(args);
  const std::string refusalUtc = GetParam().refusalUtc;
  if (refusalUtc.empty()) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("The list stops at"), std::string::npos) << r.out;
    return;
  }
  std::tm fields{};
  std::istringstream(refusalUtc) >> std::get_time(&fields, "%Y-%m-%d %H:%M");
  const std::int64_t beginning = timegm(&fields);
  std::string shown = refusalUtc.substr(0, 10) + "  " + refusalUtc.substr(11) + "  UTC";
  if (GetParam().zone != nullptr) {
    const test_support::ZoneDatabase zone(GetParam().zone);
    shown = zone.MinuteLine(beginning);
  }
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(r.err, "jovilabe: --date: the night of 2762-09-26 begins at " + shown +
                       ", after the forecast's end (its last second is 2762-09-26T23:59:59Z)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Nights, TonightAtTheForecastsEnd,
    ::testing::Values(
        // Dusk at 18:16 UTC.
        LastNight{"Equator", {"--lat", "0", "--lon", "0", "--utc"}, "", nullptr},
        LastNight{"BritishColumbia",
                  {"--lat", "52", "--lon", "-120", "--tz", "America/Vancouver"},
                  "2762-09-27 02:23",
                  "America/Vancouver"},
        LastNight{"BritishColumbiaInUtc",
                  {"--lat", "52", "--lon", "-120", "--utc"},
                  "2762-09-27 02:23",
                  nullptr},
        LastNight{"PlainsJson",
                  {"--lat", "40", "--lon", "-100", "--format", "json", "--utc"},
                  "2762-09-27 00:58",
                  nullptr},
        // At 180 degrees W the date's noon is already past the forecast's last moment.
        LastNight{
            "DatelineWest", {"--lat", "10", "--lon", "-180", "--utc"}, "2762-09-27 06:15", nullptr},
        LastNight{"DatelineWestCsv",
                  {"--lat", "10", "--lon", "-180", "--format", "csv", "--utc"},
                  "2762-09-27 06:15",
                  nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Tonight, CsvAndCalendarHoldTheNightsEventsAndTransits) {
  const std::vector<std::string> night{
      "tonight",    "--lat",  "37.57",      "--lon",           "126.98", "--tz",
      "Asia/Seoul", "--date", "2027-01-05", "--grs-longitude", "76"};
  std::vector<std::string> args = night;
  args.insert(args.end(), {"--format", "json"});
  const nlohmann::json plan = nlohmann::json::parse(Jovilabe(args).out);
  const std::size_t events = plan["events"].size();
  const std::size_t transits = plan["red_spot_transits"].size();
  ASSERT_GT(events, 3U);
  ASSERT_GT(transits, 0U);

  args = night;
  args.insert(args.end(), {"--format", "csv"});
  const auto csv = Jovilabe(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream rows(csv.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row,
            "utc,local,zone,moon,moon_name,event,uncertainty_min,jupiter_altitude_deg,"
            "jupiter_azimuth_deg,sun_altitude_deg,target,target_name,theory,in_progress,max_utc,"
            "minimum,minima");
  // Each column is named as the same column of the events' or the mutual events' table with a
  // site.
  std::vector<std::string> eventsColumns;
  for (const char* command : {"events", "mutual"}) {
    const auto listCsv =
        Jovilabe({command, "--lat", "37.57", "--lon", "126.98", "--days", "1", "--format", "csv"});
    ASSERT_EQ(listCsv.status, 0) << listCsv.err;
    std::istringstream names(listCsv.out.substr(0, listCsv.out.find('\n')));
    for (std::string column; std::getline(names, column, ',');) {
      eventsColumns.push_back(column);
    }
  }
  std::istringstream columns(row);
  for (std::string column; std::getline(columns, column, ',');) {
    EXPECT_NE(std::find(eventsColumns.begin(), eventsColumns.end(), column), eventsColumns.end())
        << column;
  }
  std::size_t count = 0;
  std::size_t redSpot = 0;
  std::string previous;
  while (std::getline(rows, row)) {
    ++count;
    redSpot += row.find(",,,red_spot_transit,") != std::string::npos ? 1U : 0U;
    EXPECT_GE(row.substr(0, 20), previous);  // in time order
    previous = row.substr(0, 20);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), 16) << row;
  }
  EXPECT_EQ(count, events + transits);
  EXPECT_EQ(redSpot, transits);

  args = night;
  args.insert(args.end(), {"--format", "ics"});
  const auto ics = Jovilabe(args);
  ASSERT_EQ(ics.status, 0) << ics.err;
  icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
  ASSERT_NE(calendar, nullptr);
  int vevents = 0;
  int spots = 0;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ++vevents;
    spots += std::string(icalcomponent_get_summary(e)).rfind("Red Spot", 0) == 0 ? 1 : 0;
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(spots, static_cast<int>(transits));
  EXPECT_GT(vevents, spots);
  EXPECT_LE(vevents, static_cast<int>(events + transits));
}

// Every format holds the same items: each event, mutual event and Red Spot transit the JSON
// lists (and the text) is a row of the CSV and in the calendar.
TEST(Tonight, EveryFormatHoldsTheNightsMutualEvents) {
  // Los Angeles before dawn on 2026-10-01: Europa's shadow on Io, among the other events.
  const std::vector<std::string> night{
      "tonight", "--theory", "l1.2",   "--no-config", "--lat",           "34", "--lon",
      "-118",    "--utc",    "--date", "2026-09-30",  "--grs-longitude", "70"};
  const auto in = [&night](std::vector<std::string> more) {
    std::vector<std::string> args = night;
    args.insert(args.end(), more.begin(), more.end());
    const auto r = Jovilabe(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const nlohmann::json plan = nlohmann::json::parse(in({"--format", "json"}));
  const std::string text = in({});
  const std::string csv = in({"--format", "csv"});
  const std::string ics = in({"--format", "ics"});
  ASSERT_FALSE(plan["mutual_events"].empty()) << plan.dump(1);
  const std::vector<std::string> rows = test_support::Lines(csv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.size() - 1, plan["events"].size() + plan["mutual_events"].size() +
                                 plan["red_spot_transits"].size());
  const auto hasRow = [&rows](const std::string& start, const std::string& rest) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.rfind(start, 0) == 0 && row.find(rest) != std::string::npos;
    });
  };
  for (const nlohmann::json& e : plan["mutual_events"]) {
    const std::string start = e["start_utc"].is_null() ? e["max_utc"].get<std::string>()
                                                       : e["start_utc"].get<std::string>();
    const std::string kind = e["kind"];
    const std::string actor = std::to_string(e["actor"].get<int>());
    const std::string target = std::to_string(e["target"].get<int>());
    EXPECT_TRUE(hasRow(
        start, "," + actor + "," + e["actor_name"].get<std::string>() + ",mutual_" + kind + ","))
        << start << "\n"
        << csv;
    // The target's cells, then the theory's, whether it is under way at the start, its
    // greatest phase and which minimum of its passage it is.
    const std::string targetCells = "," + target + "," + e["target_name"].get<std::string>() +
                                    ",l1.2," + (e["in_progress"].get<bool>() ? "true" : "false") +
                                    "," + e["max_utc"].get<std::string>() + "," +
                                    std::to_string(e["minimum"].get<int>()) + "," +
                                    std::to_string(e["minima"].get<int>());
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const std::string& row) {
                              return row.rfind(start, 0) == 0 && row.size() > targetCells.size() &&
                                     row.substr(row.size() - targetCells.size()) == targetCells;
                            }))
        << start << "\n"
        << csv;
    // In the text, by its first contact's minute, and in the calendar by its UID.
    const std::string words = (kind == "occultation" ? "occults " : "eclipses ") + target + " " +
                              e["target_name"].get<std::string>();
    EXPECT_NE(text.find(words), std::string::npos) << text;
    const std::string max = e["max_utc"];
    std::string basic = max.substr(0, 4) + max.substr(5, 2) + max.substr(8, 2) + "T" +
                        max.substr(11, 2) + max.substr(14, 2) + max.substr(17, 2) + "Z";
    const std::string uid = "UID:mutual-" + actor + (kind == "occultation" ? "o" : "e") + target +
                            "-" + basic + "@jovilabe.github.io";
    EXPECT_NE(ics.find(uid), std::string::npos) << uid << "\n" << ics;
  }
  for (const nlohmann::json& e : plan["events"]) {
    std::string cell = ",";
    cell += e["event"].get<std::string>();
    cell += ',';
    EXPECT_TRUE(hasRow(e["utc"].get<std::string>(), cell)) << e.dump() << "\n" << csv;
  }
  for (const nlohmann::json& t : plan["red_spot_transits"]) {
    EXPECT_TRUE(hasRow(t["utc"].get<std::string>(), ",red_spot_transit,")) << csv;
  }
  // The other rows end with the theory and the mutual events' cells empty.
  ASSERT_EQ(rows.front().substr(rows.front().rfind(",theory,")),
            ",theory,in_progress,max_utc,minimum,minima");
  for (const std::string& row : rows) {
    if (row != rows.front() && row.find(",mutual_") == std::string::npos) {
      EXPECT_EQ(row.substr(row.size() - 9), ",l1.2,,,,") << row;
    }
  }
  // The calendar parses, and holds a VEVENT per mutual event beside the others.
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  ASSERT_NE(calendar, nullptr);
  int mutual = 0;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    mutual += std::string(icalcomponent_get_uid(e)).rfind("mutual-", 0) == 0 ? 1 : 0;
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(mutual, static_cast<int>(plan["mutual_events"].size()));
}

// Listed from now in the midst of Seoul's night, 17:30 UTC on 2 March 2027, the night holds
// Io's shadow on Ganymede of 16:12-18:40 UTC, greatest at 16:46 (on L1.2), under way: marked
// in progress in its text, JSON and CSV (the CSV's last column), as `mutual --observable` from
// the same moment to the night's end lists it; its second minimum, at 18:05, is not.
TEST(Tonight, AMutualEventUnderWayAtTheNightsStartIsListedInProgress) {
  const std::int64_t now = 1'804'008'600;  // 2027-03-02 17:30:00 UTC
  const std::vector<std::string> site{"--no-config", "--lat", "37.57",    "--lon",
                                      "126.98",      "--utc", "--theory", "l1.2"};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), site.begin(), site.end());
    const auto r = test_support::RunJovilabe(args, now);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const nlohmann::json plan = nlohmann::json::parse(run({"tonight", "--format", "json"}));
  ASSERT_EQ(plan["from"]["utc"], "2027-03-02T17:30:00Z") << plan["from"].dump();
  const std::string to = plan["to"]["utc"];
  const nlohmann::json listed =
      nlohmann::json::parse(run({"mutual", "--from", "2027-03-02 17:30:00", "--until", to,
                                 "--observable", "--format", "json"}));
  // The same events, each in progress or not alike.
  std::vector<std::pair<std::string, bool>> night;
  std::vector<std::pair<std::string, bool>> mutual;
  for (const nlohmann::json& e : plan["mutual_events"]) {
    night.emplace_back(e["max_utc"], e["in_progress"]);
  }
  for (const nlohmann::json& e : listed) {
    mutual.emplace_back(e["max_utc"], e["in_progress"]);
  }
  EXPECT_EQ(night, mutual);
  const std::pair<std::string, bool> underWay{"2027-03-02T16:46:37Z", true};
  EXPECT_NE(std::find(night.begin(), night.end(), underWay), night.end()) << plan.dump(1);
  const std::pair<std::string, bool> second{"2027-03-02T18:05:28Z", false};
  EXPECT_NE(std::find(night.begin(), night.end(), second), night.end()) << plan.dump(1);
  // Both minima's rows stand at the passage's first contact and end with in_progress (true
  // for the first, under way, false for the second; no other row is under way), then their
  // greatest phases and which minimum each is.
  const std::vector<std::string> csv = test_support::Lines(run({"tonight", "--format", "csv"}));
  ASSERT_FALSE(csv.empty());
  std::vector<std::string> ends;
  std::size_t inProgress = 0;
  for (const std::string& row : csv) {
    inProgress += row.find(",true,") != std::string::npos ? 1U : 0U;
    if (row.rfind("2027-03-02T16:11:53Z", 0) == 0 &&
        row.find(",1,Io,mutual_eclipse,") != std::string::npos) {
      ends.push_back(row.substr(row.rfind(",3,")));
    }
  }
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<std::string>{",3,Ganymede,l1.2,false,2027-03-02T18:05:28Z,2,2",
                                            ",3,Ganymede,l1.2,true,2027-03-02T16:46:37Z,1,2"}));
  EXPECT_EQ(inProgress, 1U);
  const std::string text = run({"tonight"});
  EXPECT_NE(text.find("(in progress)"), std::string::npos) << text;
}

// A mutual event's row stands at its first contact: its text and CSV give the altitudes then
// (the JSON's jupiter_altitude_start_deg), its greatest phase, the drop the field quotes for
// its kind, labelled, and which minimum of a double event it is. Seoul's night of 2-3 March
// 2027, in UTC: Io's shadow on Ganymede comes closest twice in one passage (on L1.2 alone,
// whose times these are).
TEST(Tonight, AMutualRowSaysItsMinimumDropAndAltitudeAtItsTime) {
  const std::vector<std::string> night{"tonight",    "--no-config", "--lat", "37.57",
                                       "--lon",      "126.98",      "--utc", "--date",
                                       "2027-03-02", "--theory",    "l1.2"};
  const auto in = [&night](const std::vector<std::string>& more) {
    std::vector<std::string> args = night;
    args.insert(args.end(), more.begin(), more.end());
    const auto r = Jovilabe(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const nlohmann::json plan = nlohmann::json::parse(in({"--format", "json"}));
  const std::vector<std::string> text = test_support::Lines(in({}));
  const std::vector<std::string> csv = test_support::Lines(in({"--format", "csv"}));
  std::vector<std::string> mutualText;
  std::copy_if(
      text.begin(), text.end(), std::back_inserter(mutualText),
      [](const std::string& line) { return line.find("eclipses 3") != std::string::npos; });
  std::vector<std::string> mutualCsv;
  std::copy_if(csv.begin(), csv.end(), std::back_inserter(mutualCsv),
               [](const std::string& line) { return line.find(",mutual_") != std::string::npos; });
  ASSERT_EQ(plan["mutual_events"].size(), 2U) << plan["mutual_events"].dump(1);
  ASSERT_EQ(mutualText.size(), 2U);
  ASSERT_EQ(mutualCsv.size(), 2U);
  const std::array<const char*, 2> words{
      "eclipses 3 Ganymede to 18:40, greatest 16:47, target's drop 11 % (first minimum of a "
      "double event)",
      "eclipses 3 Ganymede to 18:40, greatest 18:05, target's drop 6 % (second minimum of a "
      "double event) (umbral phase possible)"};
  for (std::size_t i = 0; i < 2; ++i) {
    const nlohmann::json& e = plan["mutual_events"][i];
    EXPECT_NE(mutualText[i].find(words.at(i)), std::string::npos) << mutualText[i];
    // The target's drop, as mutual's JSON has it to a tenth.
    EXPECT_NEAR(e["flux_drop_pct"].get<double>(), i == 0 ? 10.5 : 6.2, 0.051);
    std::ostringstream altitude;
    altitude << std::fixed << std::setprecision(1) << e["jupiter_altitude_start_deg"].get<double>();
    EXPECT_NE(mutualText[i].find("Jupiter  " + altitude.str() + "°"), std::string::npos)
        << mutualText[i] << " / " << altitude.str();
    EXPECT_EQ(mutualCsv[i].rfind(e["start_utc"].get<std::string>(), 0), 0U) << mutualCsv[i];
    EXPECT_NE(mutualCsv[i].find("," + altitude.str() + ","), std::string::npos) << mutualCsv[i];
    // Not the altitude at the greatest phase, an hour and more later.
    EXPECT_GT(std::abs(e["jupiter_altitude_start_deg"].get<double>() -
                       e["jupiter_altitude_deg"].get<double>()),
              5.0);
  }
}

TEST(EventsText, ColumnsLineUpFromTheFirstLineOn) {
  // Written as found, the columns are fixed before the first line: every line has its ±,
  // its altitudes and its "(hidden)" in the same place, whatever moon and event it names.
  const auto r = Jovilabe({"events", "--lat", "37.57", "--lon", "126.98", "--from", "2027-01-10",
                           "--days", "4", "--tz", "Asia/Seoul", "--hidden"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::set<std::size_t> bars;
  std::set<std::size_t> jupiters;
  std::set<std::size_t> suns;
  std::set<std::size_t> hidden;
  int count = 0;
  const auto column = [](const std::string& line, const std::string& what) {
    // Columns, not bytes: '±' and '°' take two bytes each.
    const std::string before = line.substr(0, line.find(what));
    return static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
  };
  for (std::string line; std::getline(lines, line); ++count) {
    bars.insert(column(line, "±"));
    jupiters.insert(column(line, "Jupiter"));
    suns.insert(column(line, "Sun"));
    if (line.find("(hidden)") != std::string::npos) {
      hidden.insert(column(line, "(hidden)"));
    }
  }
  EXPECT_GT(count, 20);
  EXPECT_EQ(bars.size(), 1U);
  EXPECT_EQ(jupiters.size(), 1U);
  EXPECT_EQ(suns.size(), 1U);
  EXPECT_EQ(hidden.size(), 1U);
}

// A report with the moons where the sketch's cases need them.
io::SkyReport Placed(const std::array<long double, 4>& x, const std::array<std::int32_t, 4>& layers,
                     const std::array<bool, 4>& behind = {},
                     const std::array<std::int32_t, 4>& shadowLayers = {1, 1, 1, 1}) {
  io::SkyReport report;
  for (std::size_t i = 0; i < 4; ++i) {
    report.moons.at(i).X = x.at(i);
    report.moons.at(i).layer = layers.at(i);
    report.shadows.at(i).layer = shadowLayers.at(i);
  }
  report.behindDisk = behind;
  return report;
}

// The sketch's line from its parts: "E ", columns -28 to 28 (a radius each) with the disk's
// "(O)" at -1..1 and the given marks, " W", then the notes.
std::string Line(const std::vector<std::pair<int, char>>& marks, const std::string& notes = "") {
  std::string line(57, ' ');
  line.replace(27, 3, "(O)");
  for (const auto& [column, mark] : marks) {
    line[static_cast<std::size_t>(column + 28)] = mark;
  }
  return "E " + line + " W" + notes;
}

TEST(AtSketch, MoonsEastAndWestOfTheDisk) {
  struct Case {
    const char* name;
    io::SkyReport report;
    std::string sketch;
  };
  // East on the left, west (positive X) on the right.
  const std::vector<Case> cases{
      {"spread out", Placed({-5.67L, 9.1L, -14.2L, 25.9L}, {12, 13, 14, 15}),
       Line({{-6, '1'}, {9, '2'}, {-14, '3'}, {26, '4'}})},
      {"beside the disk, and beyond the line's ends",
       Placed({1.2L, -1.4L, 30.0L, -30.0L}, {12, 13, 14, 15}),
       Line({{2, '1'}, {-2, '2'}, {28, '3'}, {-28, '4'}})},
      {"two in one column: the later moves outwards",
       Placed({5.0L, 5.2L, -8.0L, -8.4L}, {12, 13, 14, 15}),
       Line({{5, '1'}, {6, '2'}, {-8, '3'}, {-9, '4'}})},
      {"in front of the disk, behind it, in the shadow, and a shadow on the disk",
       Placed({0.3L, 0.1L, 0.5L, -20.0L}, {12, 1, 1, 15}, {false, true, false, false},
              {1, 1, 1, 13}),
       Line({{0, '1'}, {-20, '4'}},
            "   2 behind the disk, 3 in the shadow, 4's shadow on the disk")},
      {"two in front", Placed({0.3L, -0.2L, 10.0L, -20.0L}, {12, 13, 14, 15}),
       Line({{0, '1'}, {10, '3'}, {-20, '4'}}, "   2 in front of the disk")},
      {"far side but beside the disk is drawn", Placed({-3.0L, 4.0L, 6.0L, 7.0L}, {9, 7, 5, 3}),
       Line({{-3, '1'}, {4, '2'}, {6, '3'}, {7, '4'}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(io::SkyReportSketch(c.report), c.sketch) << c.name;
  }
}

TEST(AtSketch, AtBeginsWithIt) {
  // 1990-01-01 00:00 UTC: Io at X -5.67 and Callisto at -15.37 radii, east of the disk.
  const auto r = Jovilabe({"at", "1990-01-01 00:00:00", "--utc"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_EQ(first.front(), 'E');
  EXPECT_NE(first.find(" W"), std::string::npos);
  EXPECT_EQ(first.find('4'), first.find("(O)") - 14);
  EXPECT_EQ(first.find('1'), first.find("(O)") - 5);
  EXPECT_NE(r.out.find("\n\nJulian Date : 2447892.5000000\n"), std::string::npos);
}

}  // namespace
}  // namespace jovilabe::cli
