// The observer's site on the command line: where it comes from, what it adds to the lists,
// the Red Spot's transits and the night's plan.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "io/site_config.hpp"
#include "io/zone.hpp"
#include "run_jovilabe.hpp"
#include "zone_database.hpp"

namespace jovilabe::cli {
namespace {

constexpr std::int64_t Dec24 = 1'798'087'200;  // 2026-12-24 04:40 UTC, "now" in these tests

using Result = test_support::CommandResult;

Result Jovilabe(const std::vector<std::string>& args, const std::string& configFile = "",
                std::int64_t now = Dec24) {
  return test_support::RunJovilabe(args, now, configFile);
}

// A configuration file in a fresh directory, removed after the test.
class ConfigFile {
 public:
  explicit ConfigFile(const std::string& text) {
    // Named after the test, and made unique, so that two runs of the suite at once (two
    // checkouts on one machine) never share it.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');  // a parameterised case's name has one
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("jovilabe-config-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a folder " << pattern;
    }
    dir_ = pattern;
    std::ofstream(Path()) << text;
  }
  ~ConfigFile() { std::filesystem::remove_all(dir_); }
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  [[nodiscard]] std::string Path() const { return (dir_ / "jovilabe.ini").string(); }

 private:
  std::filesystem::path dir_;
};

const std::vector<std::string> Seoul{"--lat", "37.57", "--lon", "126.98"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void ExpectBadInput(const Result& r, const std::string& mentions) {
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(mentions), std::string::npos) << r.err;
}

TEST(Site, DefaultConfigurationFile) {
  EXPECT_EQ(io::DefaultConfigFile("/x/config", "/home/u"), "/x/config/jovilabe/jovilabe.ini");
  EXPECT_EQ(io::DefaultConfigFile(nullptr, "/home/u"), "/home/u/.config/jovilabe/jovilabe.ini");
  EXPECT_EQ(io::DefaultConfigFile("", "/home/u"), "/home/u/.config/jovilabe/jovilabe.ini");
  EXPECT_EQ(io::DefaultConfigFile("relative", "/home/u"), "/home/u/.config/jovilabe/jovilabe.ini");
  EXPECT_EQ(io::DefaultConfigFile(nullptr, nullptr), "");
}

TEST(Site, OptionsWinOverTheFileAndSaySoEach) {
  const ConfigFile config("lat = 37.57\nlon = 126.98\nelevation = 38\ngrs-longitude = 76\n");
  const Result fromFile = Jovilabe({"site"}, config.Path());
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_NE(fromFile.out.find("37.57° N, 126.98° E, 38 m"), std::string::npos) << fromFile.out;
  EXPECT_NE(fromFile.out.find("latitude   37.5700°  from " + config.Path()), std::string::npos);
  EXPECT_NE(fromFile.out.find("System II 76°"), std::string::npos);

  const Result mixed = Jovilabe({"site", "--lat", "-33.9"}, config.Path());
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_NE(mixed.out.find("33.90° S, 126.98° E"), std::string::npos) << mixed.out;
  EXPECT_NE(mixed.out.find("latitude   -33.9000°  from the command line"), std::string::npos);
  EXPECT_NE(mixed.out.find("longitude  126.9800°  from " + config.Path()), std::string::npos);

  // --config names another file, and the options still win over it.
  const ConfigFile other("lat = 10\nlon = 20\n");
  const Result named = Jovilabe({"site", "--config", other.Path(), "--lon", "-20"}, config.Path());
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("10.00° N, 20.00° W, 0 m"), std::string::npos) << named.out;

  // A default file that does not exist is no error; the options alone give the site.
  const Result none = Jovilabe(With({"site"}, Seoul), "/nonexistent/jovilabe.ini");
  EXPECT_EQ(none.status, 0) << none.err;
}

// A figure that shows as zero carries no minus: a latitude a hair south, an elevation a hair
// below the sea.
TEST(Site, AFigureThatShowsAsZeroHasNoMinus) {
  const Result r = Jovilabe(
      {"site", "--no-config", "--lat", "-0.00001", "--lon", "-0.00002", "--elevation", "-0.3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("-0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  latitude   0.0000°"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  elevation  0 m"), std::string::npos) << r.out;
}

TEST(Site, BadValuesNameTheValueAndItsSource) {
  const ConfigFile badLatitude("lat = 91\nlon = 0\n");
  ExpectBadInput(Jovilabe({"site"}, badLatitude.Path()), "lat = \"91\" in " + badLatitude.Path());
  const ConfigFile notANumber("lat = north\nlon = 0\n");
  ExpectBadInput(Jovilabe({"site"}, notANumber.Path()), "lat = \"north\" in ");
  const ConfigFile badSpot("lat = 1\nlon = 2\ngrs-longitude = 400\n");
  ExpectBadInput(Jovilabe({"site"}, badSpot.Path()), "grs-longitude = \"400\"");
  // The file's own mistakes, each named by its line.
  struct FileCase {
    std::string text;
    std::string mentions;
  };
  const std::vector<FileCase> files{
      {"lat = 1\nlon = 2\nlatitude = 3\n", "line 3: unknown key \"latitude\""},
      {"[[[\nlat 37\n", "line 1: \"[[[\": sections are not used"},
      {"[events]\ndays = 3\n", "line 1: \"[events]\""},
      {"lat = 1\nlat = 2\nlon = 3\n", "line 2: lat is given again (first on line 1)"},
      {"lat = 1 = 2\nlon = 3\n", "line 1: \"lat = 1 = 2\" is not key = value"},
      {"lat 37\n", "line 1: \"lat 37\" is not key = value"},
      {"lat =\n", "line 1: \"lat =\" is not key = value"},
      {"=\n", "unknown key \"\""},
      {"\xEF\xBB\xBFlat = 1\nlon = 2\n", "byte-order mark"},
  };
  for (const FileCase& f : files) {
    const ConfigFile config(f.text);
    ExpectBadInput(Jovilabe({"site"}, config.Path()), f.mentions);
    ExpectBadInput(Jovilabe({"site"}, config.Path()), config.Path());
  }
  // Comments and blank lines are fine.
  const ConfigFile commented("# my garden\n\n; south fence\nlat = 1\n  lon=2  \n");
  EXPECT_EQ(Jovilabe({"site"}, commented.Path()).status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases{
      {{"site", "--lat", "90.5", "--lon", "0"}, "--lat \"90.5\""},
      {{"site", "--lat", "-91", "--lon", "0"}, "--lat \"-91\""},
      {{"site", "--lat", "0", "--lon", "180.01"}, "--lon \"180.01\""},
      {{"site", "--lat", "0", "--lon", "-181"}, "--lon \"-181\""},
      {{"site", "--lat", "abc", "--lon", "0"}, "--lat \"abc\""},
      {{"site", "--lat", "12,5", "--lon", "0"}, "--lat \"12,5\""},
      {{"site", "--lat", "nan", "--lon", "0"}, "--lat \"nan\""},
      {{"site", "--lat", "1e999", "--lon", "0"}, "--lat \"1e999\""},
      {{"site", "--lat", "0", "--lon", "0", "--elevation", "high"}, "--elevation \"high\""},
      {{"site", "--lat", "10"}, "without --lon"},
      {{"site", "--lon", "10"}, "without --lat"},
      {{"site", "--config", "/nonexistent/jovilabe.ini"}, "/nonexistent/jovilabe.ini"},
      {{"site"}, "no site is set"},
      {{"tonight"}, "--lat and --lon"},
      {{"events", "--observable"}, "--lat and --lon"},
      {With({"grs"}, Seoul), "--grs-longitude"},
      {With({"grs", "--longitude", "360.5"}, Seoul), "--longitude \"360.5\""},
      {{"events", "--min-altitude", "91"}, "--min-altitude"},
      {With({"events", "--min-altitude", "nan"}, Seoul), "--min-altitude"},
      {With({"events", "--max-sun-altitude", "nan"}, Seoul), "--max-sun-altitude"},
      {With({"tonight", "--max-sun-altitude", "inf"}, Seoul), "--max-sun-altitude"},
      {{"grs", "--longitude", "70", "--longitude-uncertainty", "nan"}, "--longitude-uncertainty"},
      {With({"tonight", "--date", "1130-04-03"}, Seoul), "1130-04-05 to 2762-09-26"},
  };
  for (const Case& c : cases) {
    ExpectBadInput(Jovilabe(c.args), c.mentions);
  }
  // The extremes themselves are sites.
  for (const char* lon : {"-180", "180"}) {
    EXPECT_EQ(Jovilabe({"site", "--lat", "-90", "--lon", lon}).status, 0) << lon;
  }
}

TEST(Site, EventsGainAltitudesAndObservable) {
  const Result r = Jovilabe(With({"events", "--theory", "l1.2", "--from", "2025-12-24", "--days",
                                  "3", "--utc", "--format", "json"},
                                 Seoul));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json list = nlohmann::json::parse(r.out);
  ASSERT_GT(list.size(), 10U);
  int observable = 0;
  for (const nlohmann::json& e : list) {
    const double jupiter = e.at("jupiter_altitude_deg");
    const double sun = e.at("sun_altitude_deg");
    EXPECT_GE(e.at("jupiter_azimuth_deg").get<double>(), 0.0);
    EXPECT_LT(e.at("jupiter_azimuth_deg").get<double>(), 360.0);
    EXPECT_EQ(e.at("observable").get<bool>(), jupiter >= 5.0 && sun <= -6.0) << e;
    observable += e.at("observable").get<bool>() ? 1 : 0;
  }
  EXPECT_GT(observable, 0);
  EXPECT_LT(observable, static_cast<int>(list.size()));

  // --observable keeps exactly those.
  const Result kept = Jovilabe(With({"events", "--theory", "l1.2", "--from", "2025-12-24", "--days",
                                     "3", "--utc", "--format", "json", "--observable"},
                                    Seoul));
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(nlohmann::json::parse(kept.out).size(), static_cast<std::size_t>(observable));

  // CSV has the same columns.
  const Result csv = Jovilabe(
      With({"events", "--theory", "l1.2", "--days", "1", "--utc", "--format", "csv"}, Seoul));
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "utc,local,zone,moon,moon_name,event,uncertainty_min,visible,jupiter_altitude_deg,"
            "jupiter_azimuth_deg,sun_altitude_deg,observable,theory");
  // The text shows both altitudes.
  const Result text = Jovilabe(
      With({"events", "--theory", "l1.2", "--from", "2025-12-24", "--days", "3", "--utc"}, Seoul));
  EXPECT_NE(text.out.find("Jupiter "), std::string::npos);
  EXPECT_NE(text.out.find("Sun "), std::string::npos);
  EXPECT_NE(text.out.find("observable"), std::string::npos);
}

TEST(Site, LimitsAtAndBesideTheirValues) {
  const Result r = Jovilabe(
      With({"events", "--from", "2025-12-24", "--days", "3", "--utc", "--format", "json"}, Seoul));
  const nlohmann::json list = nlohmann::json::parse(r.out);
  // An event with Jupiter up in the dark: move each limit onto its altitude, then just past.
  const auto it = std::find_if(list.begin(), list.end(),
                               [](const nlohmann::json& e) { return e["observable"].get<bool>(); });
  ASSERT_NE(it, list.end());
  const double jupiter = (*it)["jupiter_altitude_deg"];
  const double sun = (*it)["sun_altitude_deg"];
  const auto observableWith = [&](const std::string& option, double value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", value);
    const Result run = Jovilabe(With({"events", "--from", "2025-12-24", "--days", "3", "--utc",
                                      "--format", "json", option, number},
                                     Seoul));
    for (const nlohmann::json& e : nlohmann::json::parse(run.out)) {
      if (e["utc"] == (*it)["utc"] && e["event"] == (*it)["event"]) {
        return e["observable"].get<bool>();
      }
    }
    ADD_FAILURE() << "event gone";
    return false;
  };
  EXPECT_TRUE(observableWith("--min-altitude", jupiter));
  EXPECT_FALSE(observableWith("--min-altitude", jupiter + 0.1));
  EXPECT_TRUE(observableWith("--max-sun-altitude", sun));
  EXPECT_FALSE(observableWith("--max-sun-altitude", sun - 0.1));
}

TEST(Site, CalendarCarriesTheSite) {
  const Result r = Jovilabe(With({"events", "--days", "2", "--utc", "--format", "ics"}, Seoul));
  ASSERT_EQ(r.status, 0) << r.err;
  icalcomponent* calendar = icalparser_parse_string(r.out.c_str());
  ASSERT_NE(calendar, nullptr);
  int events = 0;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ++events;
    icalproperty* geo = icalcomponent_get_first_property(e, ICAL_GEO_PROPERTY);
    ASSERT_NE(geo, nullptr);
    const icalgeotype place = icalproperty_get_geo(geo);
    EXPECT_NEAR(place.lat, 37.57, 1e-6);
    EXPECT_NEAR(place.lon, 126.98, 1e-6);
    // A contact alone says where Jupiter stands; a passage gives each contact's altitudes.
    const std::string description = icalcomponent_get_description(e);
    EXPECT_TRUE(description.find("Jupiter stands") != std::string::npos ||
                description.find(", Jupiter ") != std::string::npos)
        << description;
  }
  icalcomponent_free(calendar);
  EXPECT_GT(events, 0);
}

TEST(RedSpotCommand, TransitsWithTheirFields) {
  const Result r = Jovilabe({"grs", "--longitude", "184", "--from", "2012-10-01", "--days", "2",
                             "--utc", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 5U);  // one every 9 h 56 min
  EXPECT_EQ(list[0]["utc"].get<std::string>().substr(0, 16), "2012-10-01T04:39");
  EXPECT_EQ(list[0]["system2_longitude_deg"], 184.0);
  EXPECT_NEAR(list[0]["uncertainty_min"].get<double>(), 1.65, 0.02);
  EXPECT_FALSE(list[0].contains("jupiter_altitude_deg"));

  // The longitude from the configuration, its uncertainty from the option, and a site.
  const ConfigFile config("grs-longitude = 184\nlat = 37.57\nlon = 126.98\n");
  const Result configured = Jovilabe({"grs", "--from", "2012-10-01", "--days", "2", "--utc",
                                      "--format", "json", "--longitude-uncertainty", "2"},
                                     config.Path());
  ASSERT_EQ(configured.status, 0) << configured.err;
  const nlohmann::json withSite = nlohmann::json::parse(configured.out);
  ASSERT_EQ(withSite.size(), list.size());
  EXPECT_EQ(withSite[0]["utc"], list[0]["utc"]);
  EXPECT_NEAR(withSite[0]["uncertainty_min"].get<double>(), 3.3, 0.05);
  EXPECT_TRUE(withSite[0].contains("jupiter_altitude_deg"));
  EXPECT_TRUE(withSite[0].contains("observable"));

  const Result text =
      Jovilabe({"grs", "--longitude", "184", "--from", "2012-10-01", "--days", "1", "--utc"});
  EXPECT_NE(text.out.find("2012-10-01  04:39  UTC  Red Spot transit  ±1.7 min"), std::string::npos)
      << text.out;
}

// A moment of a list as its text writes it in the zone, rounded to the minute.
std::string MinuteLine(const std::string& zone, const nlohmann::json& utc) {
  const std::int64_t seconds = test_support::IsoUtcSeconds(utc);
  return test_support::ZoneDatabase(zone).MinuteLine((seconds + 30) / 60 * 60);
}

TEST(Tonight, APlanForSeoul) {
  const Result json = Jovilabe(
      With({"tonight", "--tz", "Asia/Seoul", "--format", "json", "--grs-longitude", "76"}, Seoul));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json plan = nlohmann::json::parse(json.out);
  EXPECT_EQ(plan["darkness"], "night");
  const std::string dusk = plan["dusk"]["utc"];
  const std::string dawn = plan["dawn"]["utc"];
  // Dusk and dawn in Seoul that night, and how its clocks read them (the tz database's).
  EXPECT_EQ(dusk.substr(0, 15), "2026-12-24T08:4");
  EXPECT_EQ(dawn.substr(0, 15), "2026-12-24T22:1");
  const test_support::ZoneDatabase seoul("Asia/Seoul");
  EXPECT_EQ(plan["dusk"]["local"], seoul.IsoLocal(test_support::IsoUtcSeconds(dusk)));
  EXPECT_EQ(plan["dawn"]["local"], seoul.IsoLocal(test_support::IsoUtcSeconds(dawn)));

  const Result r = Jovilabe(With({"tonight", "--tz", "Asia/Seoul"}, Seoul));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Night at 37.57° N, 126.98° E"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Dusk     " + MinuteLine("Asia/Seoul", dusk)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Dawn     " + MinuteLine("Asia/Seoul", dawn)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Jupiter  rises above 5.0°"), std::string::npos) << r.out;

  for (const char* list : {"events", "red_spot_transits"}) {
    for (const nlohmann::json& e : plan[list]) {
      EXPECT_TRUE(e["observable"].get<bool>());
      EXPECT_GE(e["utc"].get<std::string>(), dusk);
      EXPECT_LE(e["utc"].get<std::string>(), dawn);
    }
  }
  EXPECT_FALSE(plan["red_spot_transits"].empty());
}

TEST(Tonight, AnotherNightByItsDate) {
  const std::vector<std::string> night =
      With({"tonight", "--tz", "Asia/Seoul", "--date", "2027-01-05"}, Seoul);
  const Result json = Jovilabe(With(night, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const std::string dusk = nlohmann::json::parse(json.out)["dusk"]["utc"];
  EXPECT_EQ(dusk.substr(0, 15), "2027-01-05T08:5");
  const Result r = Jovilabe(night);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Dusk     " + MinuteLine("Asia/Seoul", dusk)), std::string::npos) << r.out;
  // Io's shadow and Io itself cross the disk after midnight, high in the south.
  EXPECT_NE(r.out.find("1 Io        shadow start"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 Io        transit end"), std::string::npos) << r.out;
  ExpectBadInput(Jovilabe(With({"tonight", "--date", "2027-02-29"}, Seoul)), "2027-02-29");
  ExpectBadInput(Jovilabe(With({"tonight", "--date", "2027-01-05 10:00"}, Seoul)), "--date");
}

TEST(Tonight, TheNightIsTheSitesWhateverZoneItIsShownIn) {
  // Auckland: in UTC the night straddles noon UTC; the same events either way.
  const std::vector<std::string> auckland{"tonight", "--lat",      "-36.85",   "--lon", "174.76",
                                          "--date",  "2027-02-16", "--format", "json"};
  const Result inUtc = Jovilabe(With(auckland, {"--utc"}));
  const Result inLocal = Jovilabe(With(auckland, {"--tz", "Pacific/Auckland"}));
  ASSERT_EQ(inUtc.status, 0) << inUtc.err;
  ASSERT_EQ(inLocal.status, 0) << inLocal.err;
  const nlohmann::json a = nlohmann::json::parse(inUtc.out);
  const nlohmann::json b = nlohmann::json::parse(inLocal.out);
  EXPECT_EQ(a["dusk"]["utc"], b["dusk"]["utc"]);
  EXPECT_EQ(a["dawn"]["utc"], b["dawn"]["utc"]);
  ASSERT_EQ(a["events"].size(), b["events"].size());
  EXPECT_FALSE(a["events"].empty());
  EXPECT_EQ(a["from"]["utc"], a["dusk"]["utc"]);
  // Shown in Auckland, each moment under the offset the tz database gives it then.
  const test_support::ZoneDatabase database("Pacific/Auckland");
  for (const char* moment : {"dusk", "dawn"}) {
    EXPECT_EQ(b[moment]["local"], database.IsoLocal(test_support::IsoUtcSeconds(b[moment]["utc"])))
        << moment;
  }
  // A chosen date is not now, and each line says its zone.
  const Result text = Jovilabe({"tonight", "--lat", "-36.85", "--lon", "174.76", "--date",
                                "2027-02-16", "--tz", "Pacific/Auckland"});
  EXPECT_EQ(text.out.find("Now "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Dusk     " + MinuteLine("Pacific/Auckland", b["dusk"]["utc"])),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Dawn     " + MinuteLine("Pacific/Auckland", b["dawn"]["utc"])),
            std::string::npos)
      << text.out;
}

// With no zone given or saved, site still says which zone the times are in and where it comes
// from: the TZ variable, or the system's.
TEST(Site, NamesTheZoneFromTzOrTheSystem) {
  const std::optional<io::ZoneRules> system = io::ZoneRules::System();
  const std::string systemLine =
      system ? "  time zone  " + system->Name() + "  from the system (/etc/localtime)\n"
             : "  time zone  UTC  (/etc/localtime names no zone of the tz database)\n";
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
      {"Asia/Tokyo", "  time zone  Asia/Tokyo  from TZ\n"},
      {":/usr/share/zoneinfo/Europe/Berlin", "  time zone  Europe/Berlin  from TZ\n"},
      {"", "  time zone  UTC  from TZ (set but empty)\n"},
      {"Mars/Olympus",
       "  time zone  UTC  (TZ is \"Mars/Olympus\", which is neither a zone of the tz database nor "
       "a POSIX TZ rule)\n"},
      {"JST-9", "  time zone  JST-9  from TZ\n"},
      {std::nullopt, systemLine},
  };
  const char* argv[] = {"jovilabe", "site", "--no-config", "--lat", "1", "--lon", "2"};
  for (const auto& [tz, line] : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(7, argv, out, err, {Dec24, "1.2.3", "", false, true, tz}), 0)
        << err.str();
    EXPECT_TRUE(out.str().ends_with(line)) << tz.value_or("(unset)") << "\n" << out.str();
  }
}

// Jupiter through a night where it is up at the start or in a polar night: the text says so,
// its passes and highest point come in time order, and the JSON lists the passes in order.
struct JupiterNight {
  const char* name;
  const char* latitude;
  const char* longitude;
  const char* date;
  const char* says;  // the Jupiter line begins so
  bool upAtStart;
  std::vector<std::string> passes;  // "rises" or "sets", in time order
  bool setsAfterDawn = false;       // up all night, it sets within a day of the night's start
};

class TonightJupiter : public ::testing::TestWithParam<JupiterNight> {};

TEST_P(TonightJupiter, InTimeOrder) {
  const JupiterNight& c = GetParam();
  const std::vector<std::string> args{"tonight", "--no-config", "--utc",  "--lat", c.latitude,
                                      "--lon",   c.longitude,   "--date", c.date};
  const Result text = Jovilabe(args);
  ASSERT_EQ(text.status, 0) << text.err;
  const std::size_t at = text.out.find("\nJupiter  ");
  ASSERT_NE(at, std::string::npos) << text.out;
  const std::string line = text.out.substr(at + 1, text.out.find('\n', at + 1) - at - 1);
  EXPECT_EQ(line.rfind(std::string("Jupiter  ") + c.says, 0), 0U) << line;
  // Every moment on the line ("2026-12-21  11:51"), each no earlier than the one before.
  std::vector<std::string> moments;
  for (std::size_t i = 0; (i = line.find("  UTC", i)) != std::string::npos; i += 5) {
    moments.push_back(line.substr(i - 17, 17));
  }
  EXPECT_TRUE(std::is_sorted(moments.begin(), moments.end())) << line;
  // Each pass, the highest point, and where the span begins when it is not at dusk.
  const bool stays = line.find("stays below") != std::string::npos;
  const bool from = line.find(" from ") != std::string::npos;
  EXPECT_EQ(moments.size(),
            stays ? 0U : c.passes.size() + 1 + (from ? 1 : 0) + (c.setsAfterDawn ? 1 : 0))
      << line;
  EXPECT_EQ(line.find("(it does not set)") != std::string::npos,
            c.passes.empty() && c.upAtStart && !c.setsAfterDawn)
      << line;

  const Result json = Jovilabe(With(args, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json jupiter = nlohmann::json::parse(json.out)["jupiter"];
  EXPECT_EQ(jupiter["up_at_start"], c.upAtStart);
  // Setting after dawn, within a day of the night's start; nothing when it stays up.
  const nlohmann::json night = nlohmann::json::parse(json.out);
  ASSERT_EQ(jupiter["sets_after_dawn"].is_null(), !c.setsAfterDawn) << jupiter;
  if (c.setsAfterDawn) {
    const std::string sets = jupiter["sets_after_dawn"]["utc"];
    EXPECT_GT(sets, night["dawn"]["utc"].get<std::string>());
  }
  std::vector<std::string> passes;
  std::string previous;
  for (const nlohmann::json& pass : jupiter["crossings"]) {
    passes.push_back(pass["event"]);
    EXPECT_GT(pass["utc"].get<std::string>(), previous);
    previous = pass["utc"];
  }
  EXPECT_EQ(passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Nights, TonightJupiter,
    ::testing::Values(
        // Longyearbyen's polar night: up at noon, sets, rises again, highest after midnight.
        JupiterNight{"north_polar_night_sets_and_rises",
                     "78",
                     "15",
                     "2026-12-21",
                     "above 5.0° from 2026-12-21  11:00  UTC, sets below 5.0° at 2026-12-21  "
                     "11:51  UTC, rises again above 5.0° at 2026-12-21  18:02  UTC, highest 25.4°",
                     true,
                     {"sets", "rises"}},
        JupiterNight{"north_polar_night_never_sets",
                     "85",
                     "0",
                     "2026-12-24",
                     "above 5.0° all night (it does not set), highest",
                     true,
                     {}},
        // The other pole in June: Jupiter at declination -16 in 2018, +20 in 2026.
        JupiterNight{"south_polar_night_sets_and_rises",
                     "-78",
                     "0",
                     "2018-06-10",
                     "above 5.0° from 2018-06-10  12:00  UTC, highest 27.1°",
                     true,
                     {"sets", "rises"}},
        JupiterNight{"south_polar_night_never_rises",
                     "-78",
                     "15",
                     "2026-06-21",
                     "stays below 5.0° all night (highest",
                     false,
                     {}},
        JupiterNight{"south_pole_never_sets",
                     "-89.9",
                     "0",
                     "2018-06-10",
                     "above 5.0° all night (it does not set)",
                     true,
                     {}},
        // High southern latitude in June: up at dusk, sets before dawn.
        JupiterNight{"south_june_up_at_dusk",
                     "-66",
                     "0",
                     "2019-06-20",
                     "above 5.0° at dusk, highest 46.4° at 2019-06-20  23:13  UTC, sets below "
                     "5.0° at 2019-06-21  08:07  UTC",
                     true,
                     {"sets"}},
        // Tromsø at the equinox: up from dusk to dawn, but it sets an hour after dawn.
        JupiterNight{"tromso_up_all_night_sets_after_dawn",
                     "69.65",
                     "18.96",
                     "2027-03-20",
                     "up all night above 5.0°, highest 36.8° at 2027-03-20  20:14  UTC, sets "
                     "at 2027-03-21  04:23  UTC after dawn",
                     true,
                     {},
                     true},
        // An ordinary night: rises after dusk and is still up at dawn.
        JupiterNight{"seoul_rises_after_dusk",
                     "37.57",
                     "126.98",
                     "2027-01-12",
                     "rises above 5.0° at 2027-01-12  11:40  UTC, highest 66.4°",
                     false,
                     {"rises"}}),
    [](const ::testing::TestParamInfo<JupiterNight>& row) { return std::string(row.param.name); });

TEST(Tonight, NightsWithNothingOrNoNight) {
  // Midsummer in Longyearbyen.
  const Result summer =
      Jovilabe({"tonight", "--lat", "78.22", "--lon", "15.65", "--utc"}, "", 1'782'043'200);
  ASSERT_EQ(summer.status, 0) << summer.err;
  EXPECT_NE(summer.out.find("No night"), std::string::npos) << summer.out;
  // December 2019 there: dark all day, but Jupiter never clears the limit.
  const Result winter =
      Jovilabe({"tonight", "--lat", "78.22", "--lon", "15.65", "--utc"}, "", 1'576'411'200);
  ASSERT_EQ(winter.status, 0) << winter.err;
  EXPECT_NE(winter.out.find("stays below 5.0°"), std::string::npos) << winter.out;
  EXPECT_NE(winter.out.find("Nothing to see"), std::string::npos) << winter.out;
}

TEST(Tonight, ANightAcrossADaylightSavingSwitch) {
  // New York on the night its clocks go back in 2026, as the tz database has it (2 a.m. on
  // 1 November in the releases of the last decades): dusk is under the offset before, dawn
  // under the one after.
  const test_support::ZoneDatabase database("America/New_York");
  const std::int64_t from = 1'767'225'600;  // 2026-01-01 00:00 UTC
  std::optional<test_support::ZoneDatabase::Switch> back;
  for (const auto& change : database.Switches(from, from + 365 * 86'400)) {
    if (change.after < change.before) {
      back = change;
    }
  }
  ASSERT_TRUE(back) << "the database has New York put no clock back in 2026";
  // Noon local the day before the switch.
  const std::int64_t noon =
      (back->utc + back->before) / 86'400 * 86'400 - 86'400 + 43'200 - back->before;
  const Result r = Jovilabe({"tonight", "--lat", "40.71", "--lon", "-74.01", "--tz",
                             "America/New_York", "--format", "json"},
                            "", noon);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json plan = nlohmann::json::parse(r.out);
  EXPECT_EQ(plan["dusk"]["local"].get<std::string>().substr(19),
            test_support::OffsetSuffix(back->before));
  EXPECT_EQ(plan["dawn"]["local"].get<std::string>().substr(19),
            test_support::OffsetSuffix(back->after));
  const Result text = Jovilabe(
      {"tonight", "--lat", "40.71", "--lon", "-74.01", "--tz", "America/New_York"}, "", noon);
  EXPECT_NE(text.out.find(database.AtUtc(back->utc - 1).abbreviation), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(database.AtUtc(back->utc).abbreviation), std::string::npos) << text.out;
}

}  // namespace
}  // namespace jovilabe::cli
