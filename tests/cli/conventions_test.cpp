// The command line's conventions: its own words for every mistake, the date forms people
// paste, and the small things a shell user expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "clock/time_zone.hpp"
#include "io/output_stream.hpp"
#include "run_jovilabe.hpp"
#include "temp_dir.hpp"
#include "zone_database.hpp"

namespace jovilabe::cli {
namespace {

using test_support::CommandResult;
using test_support::TempDir;

constexpr std::int64_t Jan2016 = 1'451'606'400;  // 2016-01-01 00:00 UTC, "now" in these tests

CommandResult Jovilabe(const std::vector<std::string>& args, const std::string& configFile = "") {
  return test_support::RunJovilabe(args, Jan2016, configFile);
}

void ExpectOneLine(const CommandResult& r, const std::string& mentions) {
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

nlohmann::json Json(const std::vector<std::string>& args, const std::string& configFile = "") {
  const CommandResult r = Jovilabe(args, configFile);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::array();
}

// Every complaint the parser makes comes in the program's own sentence, pointing at the
// command's own help.
TEST(Conventions, MistakesInOurOwnWords) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases{
      {{"events", "--days", "0"}, "--days: \"0\" is not a whole number from 1 to 36525"},
      {{"events", "--days", "36526"}, "from 1 to 36525"},
      {{"events", "--days", "1", "--days", "2"}, "--days takes one value and is given it twice"},
      {{"events", "--days"}, "--days needs a value"},
      // Told apart by how many values the option holds and whether the words ran out on it.
      {{"events", "--from=2016-01-01", "--from=2016-01-02"},
       "--from takes one value and is given it twice"},
      {{"events", "--from", "2016-01-01", "--from"}, "--from needs a value"},
      {{"events", "--from", "2016-01-01", "--from", "2016-01-02", "--from"},
       "--from needs a value"},
      {{"events", "--from="}, "--from needs a value"},
      {{"events", "--moon", "1", "--moon"}, "--moon needs a value"},
      {{"events", "--utc=maybe"}, "--utc \"maybe\" is not a number"},
      {{"events", "--format", "pdf"}, "\"pdf\" is not text, csv, json or ics"},
      {{"tonight", "--format", "xml"}, "\"xml\" is not text, json, csv or ics"},
      {{"events", "--moon", "Titan"}, "\"Titan\" is not a moon (give 1 to 4 or a name"},
      {{"events", "--form", "2016-01-01"},
       "events has no option \"--form\" (did you mean --from?)"},
      {{"grs", "--longitud", "70"}, "(did you mean --longitude?)"},
      {{"events", "stray"}, "\"stray\" was not expected"},
      {{"events", "--utc", "--tz", "UTC"}, "--utc and --tz cannot be used together: give one"},
      {{"events", "--days", "2", "--until", "2016-01-05"},
       "--days and --until cannot be used together"},
      {{"site", "--config", "a", "--no-config"},
       "--config and --no-config cannot be used together"},
      {{"events", "--min-altitude", "95"}, "is not a number of degrees from -90 to 90"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Jovilabe(c.args);
    ExpectOneLine(r, c.mentions);
    EXPECT_NE(r.err.find("(see jovilabe " + c.args.front() + " --help)"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("required"), std::string::npos) << r.err;
  }
  ExpectOneLine(Jovilabe({"--lat", "1"}),
                "give a command: events, mutual, curve, fit, grs, tonight, chart, at and site");
  // An option the program does not know, before any command, is named.
  ExpectOneLine(Jovilabe({"--verbose"}),
                "jovilabe: there is no option \"--verbose\" (see jovilabe --help)");
  ExpectOneLine(Jovilabe({"--lat", "1", "--no-confg"}),
                "there is no option \"--no-confg\" (did you mean --no-config?)");
  ExpectOneLine(Jovilabe({"evnts"}), "unknown command \"evnts\" (did you mean events?)");
  ExpectOneLine(Jovilabe({"calendar"}), "unknown command \"calendar\" (the commands are");
}

// A zone the tz database does not have gets the same words wherever it is given.
TEST(Conventions, AnUnknownZoneInOneWording) {
  const std::string words =
      ": the tz database has no time zone of that name (use one such as Europe/Berlin)";
  const TempDir dir;
  const std::string config = dir.Write("jovilabe.ini", "lat = 1\nlon = 2\ntz = Mars/Olympus\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"events", "--tz", "Mars/Olympus"}, "--tz \"Mars/Olympus\""},
      {{"tonight", "--lat", "1", "--lon", "2", "--tz", "Mars/Olympus"}, "--tz \"Mars/Olympus\""},
      {{"site", "--config", dir.Write("saved.ini", ""), "--save", "--tz", "Mars/Olympus"},
       "--tz \"Mars/Olympus\""},
      {{"tonight", "--config", config}, "tz = \"Mars/Olympus\" in " + config + ", line 3"},
  };
  for (const auto& [args, where] : cases) {
    const CommandResult r = Jovilabe(args);
    ExpectOneLine(r, words);
    EXPECT_EQ(r.err, "jovilabe: " + where + words + "\n");
  }
}

// The forms of a date and time people paste; a form the program does not read and a moment
// that does not exist each say which.
TEST(Conventions, DatesInTheFormsPeoplePaste) {
  const auto first = [](const std::string& from, const std::vector<std::string>& zone) {
    std::vector<std::string> args{"events", "--from", from, "--days", "1", "--format", "json"};
    args.insert(args.end(), zone.begin(), zone.end());
    const nlohmann::json list = Json(args);
    return list.empty() ? std::string() : list.front()["utc"].get<std::string>();
  };
  const std::string expected = first("2027-01-10 17:00", {"--utc"});
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(first("2027-01-10T17:00", {"--utc"}), expected);
  // A time with its offset or Z is that moment whatever zone the list is shown in.
  EXPECT_EQ(first("2027-01-10T17:00:00Z", {"--tz", "Asia/Tokyo"}), expected);
  EXPECT_EQ(first("2027-01-10T17:00:00.250Z", {"--tz", "Asia/Tokyo"}), expected);
  EXPECT_EQ(first("2027-01-10T18:00+01:00", {"--utc"}), expected);
  EXPECT_EQ(first("2027-01-10T12:00-0500", {"--utc"}), expected);
  // One without is read in the zone: 17:00 UTC on Berlin's clock, as the tz database has it.
  std::string berlin = test_support::ZoneDatabase("Europe/Berlin")
                           .IsoLocal(CivilSeconds(2027, 1, 10, 17, 0, 0))
                           .substr(0, 16);
  berlin[10] = ' ';
  EXPECT_EQ(first(berlin, {"--tz", "Europe/Berlin"}), expected) << berlin;

  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases{
      {{"events", "--from", "2026-02-30"},
       "\"2026-02-30\" is a date or time of day that does not exist"},
      {{"events", "--from", "2016-12-31 23:59:60"}, "does not exist"},
      {{"events", "--from", "2027/01/10"},
       "\"2027/01/10\" is not a date and time this program reads"},
      {{"events", "--from", "2027-01-10T18:00+25:00"}, "not a date and time this program reads"},
      {{"events", "--from", "10.1.2027"}, "not a date and time this program reads"},
      {{"at", "2027-01-10 25:00"}, "does not exist"},
      {{"tonight", "--lat", "0", "--lon", "0", "--date", "2027-01-10 18:00"},
       "not a date this program reads"},
      {{"events", "--from", "2027-01-10", "18:00"},
       "put a date and its time in quotes, --from \"2027-01-10 18:00\""},
      {{"at", "2027-01-10", "18:00"}, "put a date and its time in quotes, at \"2027-01-10 18:00\""},
  };
  for (const Case& c : cases) {
    ExpectOneLine(Jovilabe(c.args), c.mentions);
  }
}

// An ISO 8601 offset names the local time's distance ahead of UTC, so UTC is the local time
// less it: 18:00 at -05:30 is 23:30 UTC, at +05:30 12:30 UTC.
TEST(Conventions, IsoOffsetsAreSubtracted) {
  struct Case {
    std::string moment;
    std::string utc;
  };
  for (const Case& c : std::vector<Case>{{"2027-01-10T18:00-0530", "2027-01-10T23:30:00Z"},
                                         {"2027-01-10T18:00-05:30", "2027-01-10T23:30:00Z"},
                                         {"2027-01-10T18:00+05:30", "2027-01-10T12:30:00Z"},
                                         {"2027-01-10T18:00+01", "2027-01-10T17:00:00Z"},
                                         {"2027-01-10T01:00:00+09:00", "2027-01-09T16:00:00Z"}}) {
    const nlohmann::json at = Json({"at", c.moment, "--utc", "--format", "json"});
    EXPECT_EQ(at.value("utc", std::string()), c.utc) << c.moment;
  }
}

// The Gregorian calendar's days: leap years every fourth, but not the centuries, except every
// fourth century; each month's last day; no year 0.
TEST(Conventions, DaysOfTheGregorianCalendar) {
  struct Case {
    std::string date;
    bool exists;
  };
  for (const Case& c : std::vector<Case>{{"2000-02-29", true},
                                         {"2024-02-29", true},
                                         {"1600-02-29", true},
                                         {"2400-02-29", true},
                                         {"1900-02-29", false},
                                         {"2100-02-29", false},
                                         {"2027-02-29", false},
                                         // The months' last days, and the first of the year.
                                         {"2027-04-30", true},
                                         {"2027-04-31", false},
                                         {"2027-12-31", true},
                                         {"2027-12-32", false},
                                         {"2027-01-00", false},
                                         {"2027-00-10", false},
                                         {"0000-01-01", false}}) {
    const CommandResult r = Jovilabe({"events", "--from", c.date, "--days", "1", "--utc"});
    if (c.exists) {
      EXPECT_EQ(r.status, 0) << c.date << ": " << r.err;
    } else {
      ExpectOneLine(r, "\"" + c.date + "\" is a date or time of day that does not exist");
    }
  }
}

// The forecast's first and last accepted moments, and one second beyond each.
TEST(Conventions, TheForecastsFirstAndLastMoments) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  };
  const std::vector<Case> cases{
      {{"--from", "1130-04-05 00:00", "--days", "1"}, true},
      {{"--from", "1130-04-04 23:59:59", "--days", "1"}, false},
      {{"--from", "2762-09-26 00:00", "--days", "1"}, true},
      {{"--from", "2762-09-26 00:00:01", "--days", "1"}, false},
      {{"--from", "2762-09-26 23:59:59", "--until", "2762-09-27 00:00"}, true},
      {{"--from", "2762-09-26 23:59:59", "--until", "2762-09-27 00:00:01"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"events", "--utc", "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandResult r = Jovilabe(args);
    EXPECT_EQ(r.status, c.accepted ? 0 : 2) << c.args[1] << " " << r.err;
    if (!c.accepted) {
      EXPECT_NE(r.err.find("the forecast covers 1130-04-05 to 2762-09-26"), std::string::npos);
    }
  }
}

// The Red Spot's longitude: --grs-longitude everywhere, --longitude as grs's alias, and an
// option always over the file.
TEST(Conventions, TheRedSpotsLongitudeOptionWinsOverTheFile) {
  const TempDir dir;
  const std::string config = dir.Write("site.ini", "grs-longitude = 76\n");
  const std::vector<std::string> span{"grs", "--from", "2016-01-01", "--days",
                                      "2",   "--utc",  "--format",   "json"};
  const auto longitude = [&](const std::vector<std::string>& more) {
    std::vector<std::string> args = span;
    args.insert(args.end(), more.begin(), more.end());
    const nlohmann::json list = Json(args, config);
    return list.empty() ? -1.0 : list.front()["system2_longitude_deg"].get<double>();
  };
  EXPECT_EQ(longitude({}), 76.0);
  EXPECT_EQ(longitude({"--grs-longitude", "200"}), 200.0);
  EXPECT_EQ(longitude({"--longitude", "201"}), 201.0);
  ExpectOneLine(Jovilabe({"grs", "--lon", "70"}),
                "--lon \"70\" is the observer's longitude; the Red Spot's System II longitude is "
                "--grs-longitude");
  ExpectOneLine(Jovilabe({"grs", "--longitude", "70", "--grs-longitude", "71"}),
                "cannot be used together");
}

TEST(Conventions, SmallThingsAShellUserExpects) {
  const std::vector<std::string> span{"events", "--from", "2016-01-01", "--days", "2", "--utc"};
  const auto with = [&span](const std::vector<std::string>& more) {
    std::vector<std::string> args = span;
    args.insert(args.end(), more.begin(), more.end());
    return Jovilabe(args);
  };
  // --output - is standard output.
  const CommandResult plain = with({});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(with({"--output", "-"}).out, plain.out);
  // Case-blind choices and moons by name.
  EXPECT_EQ(with({"--format", "CSV"}).out, with({"--format", "csv"}).out);
  EXPECT_EQ(with({"--moon", "Io"}).out, with({"--moon", "1"}).out);
  EXPECT_EQ(with({"--moon", "GANYMEDE,europa"}).out, with({"--moon", "3,2"}).out);
  // A plus sign on a latitude as on a count.
  EXPECT_EQ(Jovilabe({"site", "--lat", "+48", "--lon", "+16"}).status, 0);
  // --until as the other end of the span.
  EXPECT_EQ(Jovilabe({"events", "--from", "2016-01-01", "--until", "2016-01-03", "--utc"}).out,
            plain.out);
  // tonight writes a file and lists as CSV or a calendar too.
  const TempDir dir;
  const std::vector<std::string> night{"tonight", "--lat",  "37.57",      "--lon",
                                       "126.98",  "--date", "2016-01-05", "--utc"};
  for (const std::string format : {"csv", "ics", "json", "text"}) {
    std::vector<std::string> args = night;
    args.insert(args.end(), {"--format", format, "--output", dir.File("night." + format)});
    const CommandResult r = Jovilabe(args);
    EXPECT_EQ(r.status, 0) << format << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(TempDir::Read(dir.File("night." + format)).empty()) << format;
  }
  EXPECT_EQ(TempDir::Read(dir.File("night.csv")).rfind("utc,local,zone,moon", 0), 0U);
  EXPECT_NE(TempDir::Read(dir.File("night.ics")).find("BEGIN:VCALENDAR"), std::string::npos);
}

// Without a site, a text list on a terminal ends by saying that a site filters it; not in a
// file or a pipe. A locale that is not UTF-8 gets ASCII for the degree and plus-minus signs.
TEST(Conventions, TheTerminalAndTheLocale) {
  const std::vector<std::string> args{"events", "--from", "2016-01-01", "--days", "1", "--utc"};
  const CommandResult terminal = test_support::RunJovilabe(args, Jan2016, "", true);
  ASSERT_EQ(terminal.status, 0) << terminal.err;
  EXPECT_NE(terminal.out.find("to list only what can be seen from it"), std::string::npos);
  EXPECT_EQ(Jovilabe(args).out.find("what can be seen"), std::string::npos);
  std::vector<std::string> withSite = args;
  withSite.insert(withSite.end(), {"--lat", "37.57", "--lon", "126.98"});
  EXPECT_EQ(test_support::RunJovilabe(withSite, Jan2016, "", true).out.find("what can be seen"),
            std::string::npos);

  const CommandResult ascii = test_support::RunJovilabe(withSite, Jan2016, "", false, false);
  ASSERT_EQ(ascii.status, 0) << ascii.err;
  EXPECT_EQ(ascii.out.find("\xC2"), std::string::npos) << ascii.out;
  EXPECT_NE(ascii.out.find("+/-0."), std::string::npos) << ascii.out;
  EXPECT_NE(ascii.out.find(" deg"), std::string::npos) << ascii.out;
}

// In a locale that is not UTF-8 every command's text is ASCII, every byte of it; the same
// commands in UTF-8 write the signs that the ASCII forms stand for.
struct AsciiCase {
  const char* name;
  std::vector<std::string> args;
  bool signs;  // the UTF-8 text has characters outside ASCII
};

class InTheCLocale : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(InTheCLocale, EveryByteIsAscii) {
  const AsciiCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.push_back("--no-config");
  const CommandResult utf8 = test_support::RunJovilabe(args, Jan2016, "", true, true);
  const CommandResult ascii = test_support::RunJovilabe(args, Jan2016, "", true, false);
  ASSERT_EQ(ascii.status, 0) << ascii.err;
  ASSERT_FALSE(ascii.out.empty());
  const auto outside = [](const std::string& text) {
    return std::find_if(text.begin(), text.end(),
                        [](char b) { return static_cast<unsigned char>(b) >= 0x80U; });
  };
  EXPECT_EQ(outside(ascii.out), ascii.out.end()) << ascii.out;
  EXPECT_EQ(outside(ascii.err), ascii.err.end()) << ascii.err;
  EXPECT_EQ(ascii.out.find('?'), std::string::npos) << ascii.out;  // each sign has its form
  EXPECT_EQ(outside(utf8.out) != utf8.out.end(), c.signs) << utf8.out;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, InTheCLocale,
    ::testing::Values(
        AsciiCase{"events", {"events", "--from", "2027-01-10", "--days", "2", "--utc"}, true},
        AsciiCase{"events_site_hidden",
                  {"events", "--from", "2027-01-10", "--days", "2", "--utc", "--lat", "37.57",
                   "--lon", "126.98", "--hidden"},
                  true},
        AsciiCase{"mutual", {"mutual", "--from", "2026-10-01", "--days", "4", "--utc"}, true},
        AsciiCase{"mutual_site_hidden",
                  {"mutual", "--from", "2026-10-01", "--days", "4", "--utc", "--hidden", "--lat",
                   "34", "--lon", "-118"},
                  true},
        AsciiCase{"mutual_nothing", {"mutual", "--from", "2030-01-01", "--days", "2"}, false},
        AsciiCase{"grs", {"grs", "--grs-longitude", "70", "--from", "2027-01-10", "--utc"}, true},
        AsciiCase{"tonight_with_mutual_events",
                  {"tonight", "--lat", "34", "--lon", "-118", "--utc", "--date", "2026-09-30",
                   "--grs-longitude", "70"},
                  true},
        AsciiCase{"tonight_sets_after_dawn",
                  {"tonight", "--lat", "69.65", "--lon", "18.96", "--utc", "--date", "2027-03-20"},
                  true},
        AsciiCase{"tonight_south_west",
                  {"tonight", "--lat", "-33.45", "--lon", "-70.67", "--tz", "America/Santiago",
                   "--date", "2027-01-03"},
                  true},
        AsciiCase{"at", {"at", "2027-01-10 21:30:00", "--utc"}, false},
        AsciiCase{
            "site", {"site", "--lat", "-33.45", "--lon", "-70.67", "--grs-longitude", "70"}, true},
        AsciiCase{"help", {"--help"}, false}, AsciiCase{"events_help", {"events", "--help"}, false},
        AsciiCase{"mutual_help", {"mutual", "--help"}, false},
        AsciiCase{"tonight_help", {"tonight", "--help"}, false},
        AsciiCase{"site_help", {"site", "--help"}, false},
        AsciiCase{"at_help", {"at", "--help"}, false}),
    [](const ::testing::TestParamInfo<AsciiCase>& row) { return std::string(row.param.name); });

// The ASCII forms, written a byte at a time and flushed anywhere, even inside a character;
// anything else outside ASCII, or bytes that are not UTF-8, as '?'.
TEST(AsciiBuffer, WritesEachSignInItsAsciiForm) {
  struct Case {
    const char* utf8;
    const char* ascii;
  };
  for (const Case& c : std::vector<Case>{
           {"12.5\u00B0", "12.5 deg"},
           {"\u00B10.2 min", "+/-0.2 min"},
           {"12:12\u201312:18", "12:12-12:18"},
           {"\u22125.0", "-5.0"},
           {"a \u2014 b", "a -- b"},
           {"3\u00D74", "3x4"},
           {"wait\u2026", "wait..."},
           {"a\u2192b", "a->b"},
           {"plain ASCII\n", "plain ASCII\n"},
           {"\u00E9t\u00E9", "?t?"},         // not the program's: '?'
           {"\U0001F315 moon", "? moon"},    // four bytes
           {"cut \xE2\x80", "cut ?"},        // a character cut short at the end
           {"bad \xFF byte", "bad ? byte"},  // not UTF-8
           {"lone \x80 x", "lone ? x"},      // a continuation byte without its lead
           {"\xC2\u00B0", "? deg"},          // a lead byte followed by a new character
       }) {
    std::ostringstream target;
    {
      io::AsciiBuffer ascii(target.rdbuf());
      std::ostream out(&ascii);
      for (const char* p = c.utf8; *p != '\0'; ++p) {
        out.put(*p);
        out.flush();  // a flush inside a character leaves it whole
      }
    }
    EXPECT_EQ(target.str(), c.ascii) << c.utf8;
  }
}

// The help names each option once, with nothing glued to it.
TEST(Conventions, HelpReadsCleanly) {
  for (const std::string command : {"events", "grs", "tonight", "site", "at"}) {
    const CommandResult help = Jovilabe({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.find("Excludes"), std::string::npos) << help.out;
  }
  const CommandResult at = Jovilabe({"at", "--help"});
  for (const char* option : {"--utc", "--tz", "--json"}) {
    EXPECT_NE(at.out.find(option), std::string::npos) << option;
  }
}

// site --help lists the options --save writes, as an options list does, its example file uses
// the Red Spot longitude of docs/command-line.md, and it ends with the site options' line as the
// others do.
TEST(Conventions, SiteHelpListsWhatItSaves) {
  const CommandResult help = Jovilabe({"site", "--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  for (const char* line :
       {"\n  --lat DEG                   The observer's latitude, degrees north\n",
        "\n  --lon DEG                   The observer's longitude, degrees east\n",
        "\n  --elevation M               The observer's elevation, metres\n",
        "\n  --grs-longitude DEG         The Great Red Spot's System II longitude, degrees\n",
        "\n  --tz ZONE                   ", "\n  grs-longitude = 70\n"}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line << help.out;
  }
  const std::string footer = "Site options, on any command: --lat DEG, --lon DEG";
  const CommandResult tonight = Jovilabe({"tonight", "--help"});
  ASSERT_NE(tonight.out.find(footer), std::string::npos) << tonight.out;
  EXPECT_EQ(help.out.substr(help.out.find(footer)), tonight.out.substr(tonight.out.find(footer)));
}

// "jovilabe help" and "jovilabe help COMMAND" print what --help prints, with status 0.
TEST(Conventions, HelpAsACommand) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> same{
      {{"help"}, {"--help"}},
      {{"help", "events"}, {"events", "--help"}},
      {{"help", "tonight"}, {"tonight", "--help"}},
      {{"help", "site"}, {"site", "--help"}},
      {{"help", "at"}, {"at", "--help"}},
  };
  for (const auto& [typed, asked] : same) {
    const CommandResult help = Jovilabe(typed);
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_FALSE(help.out.empty());
    EXPECT_EQ(help.out, Jovilabe(asked).out) << typed.back();
  }
  ExpectOneLine(Jovilabe({"help", "calendar"}), "help: unknown command \"calendar\"");
  ExpectOneLine(Jovilabe({"help", "events", "grs"}), "help: name one command at most");
}

// --version, like --help, reports a standard output it cannot write.
TEST(Conventions, VersionToAFailedOutput) {
  for (const char* option : {"--version", "--help"}) {
    std::ostream broken(nullptr);
    std::ostringstream err;
    const char* argv[] = {"jovilabe", option};
    EXPECT_EQ(RunCommandLine(2, argv, broken, err, {Jan2016, "1.2.3", "", false, true, "UTC"}), 2)
        << option;
    EXPECT_EQ(err.str(), "jovilabe: cannot write to standard output\n");
  }
}

}  // namespace
}  // namespace jovilabe::cli
