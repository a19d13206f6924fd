// The command line run in-process: its formats read back by their own parsers, its zones and
// its answers to bad input.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../core/clock/tz_guard.hpp"
#include "cli/command_line.hpp"
#include "events/satellite_events.hpp"
#include "run_jovilabe.hpp"
#include "temp_dir.hpp"
#include "zone_database.hpp"

namespace jovilabe::cli {
namespace {

using test_support::TzGuard;

constexpr std::int64_t Jan2016 = 1'451'606'400;  // 2016-01-01 00:00 UTC, "now" in these tests
constexpr std::int64_t Day = 86'400;

using Result = test_support::CommandResult;

Result Jovilabe(const std::vector<std::string>& args, const std::string& configFile = "") {
  return test_support::RunJovilabe(args, Jan2016, configFile);
}

using test_support::Lines;

// Seconds since 1970 of "2016-01-02T13:01:07Z".
std::int64_t FromIsoUtc(const std::string& text) {
  std::tm tm{};
  std::istringstream stream(text);
  stream >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
  EXPECT_FALSE(stream.fail()) << text;
  return timegm(&tm);
}

TEST(CommandLine, HelpAndVersion) {
  const Result version = Jovilabe({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "jovilabe 1.2.3\n");
  const Result help = Jovilabe({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("events"), std::string::npos);
  EXPECT_NE(help.out.find("at"), std::string::npos);
  const Result events = Jovilabe({"events", "--help"});
  EXPECT_EQ(events.status, 0);
  for (const char* option :
       {"--from", "--days", "--utc", "--tz", "--moon", "--hidden", "--format", "--output"}) {
    EXPECT_NE(events.out.find(option), std::string::npos) << option;
  }
  const Result at = Jovilabe({"at", "-h"});
  EXPECT_EQ(at.status, 0);
  EXPECT_NE(at.out.find("--json"), std::string::npos);
}

TEST(CommandLine, BadInputIsOneLineAndStatusTwo) {
  const test_support::TempDir folder;
  const std::filesystem::path existing = folder.Write("existing.txt", "keep me\n");
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases{
      {{"events", "--bogus"}, "--bogus"},
      {{"nonsense"}, "nonsense"},
      {{"events", "--from", "2016-02-30"}, "2016-02-30"},
      {{"events", "--from", "2016-01-01 24:00"}, "24:00"},
      {{"events", "--from", "yesterday"}, "yesterday"},
      {{"events", "--from", "1130-04-04"}, "1130-04-05 to 2762-09-26"},
      {{"events", "--from", "2762-09-25", "--days", "3"}, "1130-04-05 to 2762-09-26"},
      {{"events", "--tz", "Mars/Olympus_Mons"}, "Mars/Olympus_Mons"},
      {{"events", "--tz", "../../etc/passwd"}, "passwd"},
      {{"events", "--tz", "right/UTC"}, "right/UTC"},
      {{"events", "--days", "0"}, "--days"},
      {{"events", "--days", "36526"}, "--days"},
      {{"events", "--days", "-3"}, "--days"},
      {{"events", "--days", "seven"}, "--days"},
      {{"events", "--moon", "5"}, "--moon"},
      {{"events", "--moon", "0"}, "--moon"},
      {{"events", "--format", "xml"}, "--format"},
      {{"events", "--utc", "--tz", "UTC"}, "--tz"},
      {{"events", "--output", "/nonexistent-dir/events.csv"}, "/nonexistent-dir/events.csv"},
      {{"events", "--output", "/proc/version"}, "/proc/version"},
      {{"events", "--output", existing.string(), "--days", "0"}, "--days"},
      {{"at", "2016-13-01 00:00:00"}, "2016-13-01"},
      {{"at", "2016-01-01 12:00:60"}, "12:00:60"},
      {{"at", "10000-01-01 00:00:00"}, "10000"},
  };
  for (const Case& c : cases) {
    const Result r = Jovilabe(c.args);
    std::string joined;
    for (const std::string& a : c.args) {
      joined += a + " ";
    }
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_TRUE(r.out.empty()) << joined << ": " << r.out;
    ASSERT_FALSE(r.err.empty()) << joined;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << ": " << r.err;
    EXPECT_EQ(r.err.back(), '\n') << joined;
    EXPECT_EQ(r.err.rfind("jovilabe: ", 0), 0U) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << ": " << r.err;
  }
  std::ifstream kept(existing);
  std::string content;
  std::getline(kept, content);
  EXPECT_EQ(content, "keep me");
}

TEST(CommandLine, NumbersAreDecimal) {
  const auto days = [](const std::string& text) {
    const Result r =
        Jovilabe({"events", "--from", "2016-01-01", "--days", text, "--utc", "--format", "json"});
    if (r.status != 0) {
      return -1L;
    }
    const nlohmann::json list = nlohmann::json::parse(r.out);
    return list.empty() ? 0L
                        : static_cast<long>((FromIsoUtc(list.back()["utc"]) - Jan2016) / Day + 1);
  };
  EXPECT_EQ(days("016"), 16);
  EXPECT_EQ(days("08"), 8);
  EXPECT_EQ(days("+3"), 3);
  EXPECT_EQ(days("0x10"), -1);
  EXPECT_EQ(days("1e1"), -1);
  EXPECT_EQ(days(""), -1);
  const Result moon = Jovilabe({"events", "--moon", "0x2"});
  EXPECT_EQ(moon.status, 2);
  EXPECT_NE(moon.err.find("\"0x2\" is not a moon (give 1 to 4 or a name"), std::string::npos)
      << moon.err;
}

TEST(CommandLine, MessagesStayOneReadableLine) {
  const Result longZone = Jovilabe({"events", "--tz", std::string(100000, 'x')});
  EXPECT_EQ(longZone.status, 2);
  EXPECT_LT(longZone.err.size(), 300U);
  const Result newline = Jovilabe({"events", "--tz", "Europe/Berlin\nrm -rf"});
  EXPECT_EQ(newline.status, 2);
  EXPECT_EQ(std::count(newline.err.begin(), newline.err.end(), '\n'), 1) << newline.err;
}

TEST(CommandLine, AFailedStandardOutputIsAnError) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const char* argv[] = {"jovilabe", "events", "--days", "1"};
  EXPECT_EQ(RunCommandLine(4, argv, out, err, {Jan2016, "1.2.3", "", false, true, "UTC"}), 2);
  EXPECT_EQ(err.str(), "jovilabe: cannot write to standard output\n");
}

TEST(CommandLine, JsonHasEveryFieldAndTheEventsOfTheSearch) {
  const Result r =
      Jovilabe({"events", "--from", "2016-01-01", "--days", "3", "--utc", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json list = nlohmann::json::parse(r.out);
  const std::vector<events::SatelliteEvent> expected =
      events::FindEvents(Jan2016, Jan2016 + 3 * Day);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), expected.size());
  ASSERT_GT(list.size(), 10U);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    EXPECT_EQ(FromIsoUtc(e.at("utc")), expected[i].utcSeconds);
    EXPECT_EQ(e.at("local").get<std::string>(),
              e.at("utc").get<std::string>().substr(0, 19) + "+00:00");
    EXPECT_EQ(e.at("moon").get<int>(), expected[i].moon);
    EXPECT_EQ(e.at("event").get<std::string>(), events::EventName(expected[i].kind));
    EXPECT_NEAR(e.at("uncertainty_min").get<double>(), expected[i].uncertaintyMinutes, 0.005);
    EXPECT_TRUE(e.at("visible").get<bool>());
  }
}

TEST(CommandLine, CsvAndTextListTheSameEvents) {
  const std::vector<std::string> span{"events",     "--theory", "l1.2", "--from",
                                      "2016-01-01", "--days",   "3",    "--utc"};
  std::vector<std::string> csvArgs = span;
  csvArgs.insert(csvArgs.end(), {"--format", "csv"});
  const Result csv = Jovilabe(csvArgs);
  const Result text = Jovilabe(span);
  ASSERT_EQ(csv.status, 0);
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> rows = Lines(csv.out);
  const std::vector<std::string> lines = Lines(text.out);
  events::SearchOptions alone;  // the times below are L1.2's
  alone.theory = events::MoonTheory::L12;
  const std::size_t count = events::FindEvents(Jan2016, Jan2016 + 3 * Day, alone).size();
  ASSERT_EQ(rows.size(), count + 1);
  EXPECT_EQ(rows[0], "utc,local,zone,moon,moon_name,event,uncertainty_min,visible,theory");
  ASSERT_EQ(lines.size(), count);
  // 2016-01-01 14:12:31 UTC, Ganymede's eclipse: the text rounds to the minute.
  EXPECT_EQ(rows[1].substr(0, 21), "2016-01-01T14:12:31Z,");
  EXPECT_EQ(lines[0].substr(0, 20), "2016-01-01  14:13  U");
  EXPECT_NE(lines[0].find("Ganymede"), std::string::npos);
  EXPECT_NE(lines[0].find("eclipse disappear"), std::string::npos);
  EXPECT_NE(lines[0].find("±0.3 min"), std::string::npos);
}

TEST(CommandLine, FromIsReadInTheChosenZone) {
  // Midnight in Tokyo is, under the offset the tz database gives it then (UTC+9), 15:00 UTC the
  // day before; both spans give the same events.
  const std::int32_t offset = test_support::ZoneDatabase("Asia/Tokyo").AtUtc(Jan2016).offset;
  const std::time_t utcFrom = Jan2016 + Day - offset;
  std::tm fields{};
  gmtime_r(&utcFrom, &fields);
  std::ostringstream from;
  from << std::put_time(&fields, "%Y-%m-%d %H:%M");
  const Result tokyo = Jovilabe({"events", "--from", "2016-01-02 00:00", "--days", "1", "--tz",
                                 "Asia/Tokyo", "--format", "json"});
  const Result utc =
      Jovilabe({"events", "--from", from.str(), "--days", "1", "--utc", "--format", "json"});
  ASSERT_EQ(tokyo.status, 0) << tokyo.err;
  ASSERT_EQ(utc.status, 0) << utc.err;
  const nlohmann::json a = nlohmann::json::parse(tokyo.out);
  const nlohmann::json b = nlohmann::json::parse(utc.out);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]["utc"], b[i]["utc"]);
    EXPECT_EQ(a[i]["local"].get<std::string>().substr(19), test_support::OffsetSuffix(offset));
  }
  // And the system's zone when neither --utc nor --tz is given.
  const TzGuard zone("Asia/Tokyo");
  const Result local =
      Jovilabe({"events", "--from", "2016-01-02 00:00", "--days", "1", "--format", "json"});
  EXPECT_EQ(local.out, tokyo.out);
}

TEST(CommandLine, LocalTimesFollowADaylightSavingSwitch) {
  // New York's first switch of 2016 in the tz database (spring forward, in the releases of
  // the last decades): the text's zone switches with it and every local time is its UTC time
  // under the offset in force then.
  const std::string zone = "America/New_York";
  const test_support::ZoneDatabase database(zone);
  const auto switches = database.Switches(Jan2016, Jan2016 + 366 * Day);
  ASSERT_FALSE(switches.empty()) << "the database has New York keep one offset all 2016";
  const std::int64_t change = switches.front().utc;
  const std::time_t dayBefore = change - Day;
  std::tm day{};
  gmtime_r(&dayBefore, &day);
  std::ostringstream from;
  from << std::put_time(&day, "%Y-%m-%d");
  const Result json =
      Jovilabe({"events", "--from", from.str(), "--days", "3", "--tz", zone, "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  int before = 0;
  int after = 0;
  for (const nlohmann::json& e : nlohmann::json::parse(json.out)) {
    const std::int64_t utc = FromIsoUtc(e["utc"]);
    const std::string local = e["local"];
    const std::int32_t offset = database.AtUtc(utc).offset;
    (utc < change ? before : after) += 1;
    EXPECT_EQ(local.substr(19), test_support::OffsetSuffix(offset)) << local;
    std::tm tm{};
    std::istringstream(local.substr(0, 19)) >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    EXPECT_EQ(timegm(&tm) - offset, utc) << local;
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
  const Result text = Jovilabe({"events", "--from", from.str(), "--days", "3", "--tz", zone});
  EXPECT_NE(text.out.find(" " + database.AtUtc(change - 1).abbreviation + " "), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(" " + database.AtUtc(change).abbreviation + " "), std::string::npos)
      << text.out;
}

TEST(CommandLine, SpansAcrossDayMonthAndYearEnds) {
  // An hour each side of a year's end, in UTC and in Honolulu, where the local date lags (the
  // tz database has it at UTC-10 then).
  for (const char* zone : {"UTC", "Pacific/Honolulu"}) {
    const Result r = Jovilabe(
        {"events", "--from", "2015-12-31 20:00", "--days", "2", "--tz", zone, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json list = nlohmann::json::parse(r.out);
    ASSERT_FALSE(list.empty());
    std::int64_t previous = 0;
    bool sawNewYear = false;
    for (const nlohmann::json& e : list) {
      const std::int64_t utc = FromIsoUtc(e["utc"]);
      EXPECT_GE(utc, previous);
      previous = utc;
      sawNewYear = sawNewYear || e["local"].get<std::string>().substr(0, 10) == "2016-01-01";
    }
    EXPECT_TRUE(sawNewYear) << zone;
    // 2015-12-31 20:00 on the zone's clock.
    const std::int64_t wall = Jan2016 - 4 * 3600;
    const test_support::ZoneDatabase database(zone);
    const std::int64_t from = wall - database.AtUtc(wall - database.AtUtc(wall).offset).offset;
    EXPECT_GE(FromIsoUtc(list.front()["utc"]), from) << zone;
    EXPECT_LT(FromIsoUtc(list.back()["utc"]), from + 2 * Day) << zone;
  }
}

TEST(CommandLine, MoonsAndHiddenEvents) {
  const Result some = Jovilabe(
      {"events", "--days", "10", "--utc", "--moon", "1", "--moon", "3", "--format", "json"});
  ASSERT_EQ(some.status, 0) << some.err;
  std::set<int> moons;
  for (const nlohmann::json& e : nlohmann::json::parse(some.out)) {
    moons.insert(e["moon"].get<int>());
  }
  EXPECT_EQ(moons, (std::set<int>{1, 3}));
  const Result comma =
      Jovilabe({"events", "--days", "10", "--utc", "--moon", "1,3", "--format", "json"});
  EXPECT_EQ(comma.out, some.out);

  const Result hidden = Jovilabe({"events", "--days", "3", "--utc", "--hidden"});
  const Result shown = Jovilabe({"events", "--days", "3", "--utc"});
  ASSERT_EQ(hidden.status, 0);
  EXPECT_NE(hidden.out.find("(hidden)"), std::string::npos);
  EXPECT_EQ(shown.out.find("(hidden)"), std::string::npos);
  EXPECT_GT(Lines(hidden.out).size(), Lines(shown.out).size());
}

TEST(CommandLine, AtShowsTheWindowsPass) {
  // 1990-01-01 00:00 UTC, a worked moment of the window's method: Io at X -5.670314,
  // Y 0.062323 and its shadow at -5.768170, 0.066657 (radii), so their markers' top-left
  // pixels are (166, 29) and (165, 29); Callisto at -15.368045, 0.839661 is at (89, 23).
  const TzGuard zone("UTC");
  const Result r = Jovilabe({"at", "1990-01-01 00:00:00", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json sky = nlohmann::json::parse(r.out);
  EXPECT_EQ(sky["julian_date_text"], "Julian Date : 2447892.5000000");
  EXPECT_EQ(sky["date_time_text"], "Date time    : 1990-01-01  0:00:00");
  EXPECT_EQ(sky["utc"], "1990-01-01T00:00:00Z");
  const nlohmann::json& io = sky["moons"][0];
  EXPECT_NEAR(io["satellite"]["x"].get<double>(), -5.670314, 1e-6);
  EXPECT_NEAR(io["satellite"]["y"].get<double>(), 0.062323, 1e-6);
  EXPECT_EQ(io["satellite"]["pixel"], (nlohmann::json{{"x", 166}, {"y", 29}}));
  EXPECT_EQ(io["shadow"]["pixel"], (nlohmann::json{{"x", 165}, {"y", 29}}));
  EXPECT_EQ(sky["moons"][3]["satellite"]["pixel"], (nlohmann::json{{"x", 89}, {"y", 23}}));
  for (const nlohmann::json& moon : sky["moons"]) {
    EXPECT_TRUE(moon["satellite"].contains("layer"));
    EXPECT_TRUE(moon["shadow"].contains("layer"));
  }

  // A time the clocks skip reads as the wall clock shows it, the switch's step on, and in any
  // zone: the middle of the first gap of 2027 in Berlin's clocks, wherever the database puts it.
  {
    const test_support::ZoneDatabase database("Europe/Berlin");
    const std::int64_t from = 1'798'761'600;  // 2027-01-01 00:00 UTC
    std::optional<test_support::ZoneDatabase::Switch> forward;
    for (const auto& change : database.Switches(from, from + 365 * Day)) {
      if (!forward && change.after > change.before) {
        forward = change;
      }
    }
    ASSERT_TRUE(forward) << "the database has Berlin skip no hour in 2027";
    const std::int64_t skipped =
        forward->utc + forward->before + (forward->after - forward->before) / 2;
    const std::int64_t utc = skipped - forward->before;  // read under the offset before
    const auto iso = [](std::int64_t seconds, const char* format) {
      const auto t = static_cast<std::time_t>(seconds);
      std::tm tm{};
      gmtime_r(&t, &tm);
      std::ostringstream text;
      text << std::put_time(&tm, format);
      return text.str();
    };
    const Result at =
        Jovilabe({"at", iso(skipped, "%Y-%m-%d %H:%M:%S"), "--tz", "Europe/Berlin", "--json"});
    ASSERT_EQ(at.status, 0) << at.err;
    const nlohmann::json berlin = nlohmann::json::parse(at.out);
    EXPECT_EQ(berlin["local"], iso(utc + forward->after, "%Y-%m-%dT%H:%M:%S") +
                                   test_support::OffsetSuffix(forward->after));
    EXPECT_EQ(berlin["utc"], iso(utc, "%Y-%m-%dT%H:%M:%SZ"));
    const std::string shown = iso(utc + forward->after, "%Y-%m-%d %H:%M:%S");
    const std::string hour = std::to_string(std::stoi(shown.substr(11, 2)));
    EXPECT_EQ(berlin["date_time_text"], "Date time    : " + shown.substr(0, 10) +
                                            std::string(3 - hour.size(), ' ') + hour +
                                            shown.substr(13));
  }
  const Result utc = Jovilabe({"at", "1990-01-01 00:00:00", "--utc", "--json"});
  EXPECT_EQ(nlohmann::json::parse(utc.out)["julian_date_text"], "Julian Date : 2447892.5000000");

  // The text gives the same, and the default moment is now.
  const Result text = Jovilabe({"at", "1990-01-01 00:00:00"});
  EXPECT_NE(text.out.find("Julian Date : 2447892.5000000"), std::string::npos);
  EXPECT_NE(text.out.find("166,29"), std::string::npos);
  const Result now = Jovilabe({"at", "--json"});
  ASSERT_EQ(now.status, 0) << now.err;
  EXPECT_EQ(nlohmann::json::parse(now.out)["utc"], "2016-01-01T00:00:00Z");
}

// at takes --format text|json as every other command takes --format, and keeps --json; the
// two agree or are refused together.
TEST(CommandLine, AtTakesFormat) {
  const TzGuard zone("UTC");
  const Result json = Jovilabe({"at", "1990-01-01 00:00:00", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"at", "1990-01-01 00:00:00", "--format", "json"},
        {"at", "--format=JSON", "1990-01-01 00:00:00"},
        {"at", "1990-01-01 00:00:00", "--json", "--format", "json"}}) {
    const Result r = Jovilabe(args);
    ASSERT_EQ(r.status, 0) << args[2] << ": " << r.err;
    EXPECT_EQ(r.out, json.out) << args[2];
  }
  const Result text = Jovilabe({"at", "1990-01-01 00:00:00"});
  EXPECT_EQ(Jovilabe({"at", "1990-01-01 00:00:00", "--format", "text"}).out, text.out);
  EXPECT_NE(text.out, json.out);
  struct Refused {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Refused& c : std::vector<Refused>{
           {{"at", "--format", "csv"}, "--format: \"csv\" is not text or json"},
           {{"at", "--json", "--format", "text"}, "--json and --format text cannot be used"}}) {
    const Result r = Jovilabe(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// "--" ends the options: what follows is an operand, even when it looks like an option.
TEST(CommandLine, DoubleDashEndsTheOptions) {
  const TzGuard zone("UTC");
  const Result at = Jovilabe({"at", "--utc", "--", "2027-01-10 21:30:00"});
  ASSERT_EQ(at.status, 0) << at.err;
  EXPECT_EQ(at.out, Jovilabe({"at", "--utc", "2027-01-10 21:30:00"}).out);
  const Result json = Jovilabe({"at", "--format", "json", "--", "2027-01-10T21:30Z"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)["utc"], "2027-01-10T21:30:00Z");
  // Nothing after it, on a command without operands.
  const Result events = Jovilabe({"events", "--from", "2027-01-10", "--days", "1", "--"});
  ASSERT_EQ(events.status, 0) << events.err;
  EXPECT_EQ(events.out, Jovilabe({"events", "--from", "2027-01-10", "--days", "1"}).out);
  struct Refused {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Refused& c : std::vector<Refused>{
           {{"events", "--days", "1", "--", "--from", "2027-01-01"},
            "jovilabe: \"--from\" was not expected (after --, which ends the options) (see "
            "jovilabe events --help)\n"},
           {{"at", "--", "2027-01-10", "extra"},
            "jovilabe: \"extra\" was not expected (after --, which ends the options) (see "
            "jovilabe at --help)\n"},
           {{"at", "--", "--utc"},
            "jovilabe: \"--utc\" is not a date and time this program reads (use YYYY-MM-DD, "
            "\"YYYY-MM-DD HH:MM[:SS]\" or 2027-01-10T18:00+01:00)\n"}}) {
    const Result r = Jovilabe(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(r.err, c.says);
  }
}

TEST(CommandLine, OutputFileHoldsWhatStdoutWould) {
  const test_support::TempDir folder;
  const std::filesystem::path& dir = folder.Path();
  const std::filesystem::path file = dir / "events.json";
  const Result written =
      Jovilabe({"events", "--days", "2", "--utc", "--format", "json", "--output", file.string()});
  const Result printed = Jovilabe({"events", "--days", "2", "--utc", "--format", "json"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(written.out.empty());
  std::ifstream in(file);
  std::ostringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), printed.out);
  // Nothing else is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace jovilabe::cli
