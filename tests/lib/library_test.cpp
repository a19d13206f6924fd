// libjovilabe through its public header alone, against what the built program's command line
// writes as JSON for the same spans, its refusals in the command line's words, and its calls
// from several threads.
#include <gtest/gtest.h>
#include <jovilabe/jovilabe.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono;
using nlohmann::json;

// The program built beside the library.
std::string Program() {
  // The path is a macro that the build has to define.
  return JOVILABE_PROGRAM;
}

// What one run of the program left behind. The status is the exit code itself, already taken out
// of what std::system returns.
struct ProgramRun {
  int status = 0;
  std::string out;
  std::string err;
};

std::string Slurp(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string here, which then shows up as a failed
  // comparison or a JSON parse error in the caller.
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with no configuration and in UTC.
ProgramRun RunProgram(const std::string& arguments) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // The process id keeps test processes running side by side apart, and the hash of the arguments
  // keeps different commands apart. Two runs with the same arguments in one process share their
  // file names, so they must not overlap.
  const std::string stem = "jovilabe_library_test_" + std::to_string(::getpid()) + "_" +
                           std::to_string(std::hash<std::string>{}(arguments));
  const std::filesystem::path out = dir / (stem + ".out");
  const std::filesystem::path err = dir / (stem + ".err");
  // The paths are quoted for the shell but the arguments are not, so that it splits them into
  // words. An argument holding a space or a shell character would need its own quotes.
  const std::string command = "'" + Program() + "' " + arguments + " --no-config --utc >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  // WEXITSTATUS takes the exit code out of the wait status: a program that exits with 2 makes
  // std::system return 512 on Linux, and 512 gives 2. The braces evaluate from left to right, and
  // both files are read before they are removed below.
  ProgramRun run{WEXITSTATUS(status), Slurp(out), Slurp(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

json RunJson(const std::string& arguments) {
  const ProgramRun run = RunProgram(arguments + " --format json");
  // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a value.
  // After a failed run the parse below still goes ahead, and throws if the output is not JSON.
  EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
  return json::parse(run.out);
}

std::string Iso(jovilabe::Time time) {
  // floor rounds towards the past, not towards zero, so the time of day stays non-negative before
  // 1970 as well. One second before the epoch falls on 1969-12-31 and prints as 23:59:59. The
  // cases of 1610 and 1700 rely on this.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02ld:%02ld:%02ldZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text.data();
}

json IsoOrNull(const std::optional<jovilabe::Time>& time) {
  // A contact that does not take place is null in the JSON, so an absent time has to match null
  // and not a missing key or an empty string.
  return time ? json(Iso(*time)) : json(nullptr);
}

// The command line's figures are rounded for scripts: to a hundredth of a minute, a tenth of
// a degree, and so on.
double Rounded(double value, int decimals) {
  // For example, Rounded(37.568, 1) scales to 375.68, rounds to 376 and returns 37.6. Dividing by
  // the power of ten gives the same double as parsing "37.6", which is why the tests can compare
  // with EXPECT_EQ. Halves round away from zero.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A query of the span with everything else as it comes.
jovilabe::Query QueryOf(const jovilabe::Span& span, std::optional<jovilabe::Site> site = {}) {
  jovilabe::Query query;
  query.span = span;
  query.site = site;
  return query;
}

jovilabe::Time Utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

void ExpectSite(const json& object, const std::optional<jovilabe::SiteView>& site) {
  // The key "observable" stands for the whole group of sky figures: it must be there exactly when
  // the library filled in the site. An ASSERT leaves only this helper, so the caller goes on with
  // its next checks.
  ASSERT_EQ(object.contains("observable"), site.has_value());
  if (site) {
    EXPECT_EQ(object["jupiter_altitude_deg"], Rounded(site->jupiter.altitudeDeg, 1));
    EXPECT_EQ(object["jupiter_azimuth_deg"], Rounded(site->jupiter.azimuthDeg, 1));
    EXPECT_EQ(object["sun_altitude_deg"], Rounded(site->sunAltitudeDeg, 1));
    EXPECT_EQ(object["observable"], site->observable);
  }
}

// One query, written twice: as fields for the library and as options for the program. The two must
// be changed together; moons of {false, true, true, false}, for instance, is "--moon 2,3". The
// start and the number of days are not repeated in the options, because the test builds those
// arguments from the fields.
struct EventsCase {
  const char* name;
  jovilabe::Time from;
  int days;
  std::array<bool, 4> moons;
  bool hidden;
  bool observable;
  std::optional<jovilabe::Site> site;
  std::string options;  // the same on the command line
};

class LibraryEvents : public testing::TestWithParam<EventsCase> {};

TEST_P(LibraryEvents, AreTheCommandLinesJson) {
  const EventsCase& c = GetParam();
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(c.from, c.days);
  query.moons = c.moons;
  query.includeHidden = c.hidden;
  query.observableOnly = c.observable;
  query.site = c.site;
  const std::vector<jovilabe::Event> list = jovilabe::Events(query);
  const json expected = RunJson("events --from " + Iso(c.from) + " --days " +
                                std::to_string(c.days) + " " + c.options);
  // The sizes must agree before the loop indexes both lists with one counter, and an empty list
  // would pass without checking anything.
  ASSERT_EQ(list.size(), expected.size());
  ASSERT_FALSE(list.empty());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const jovilabe::Event& e = list[i];
    const json& object = expected[i];
    SCOPED_TRACE(object.dump());
    EXPECT_EQ(object["utc"], Iso(e.time));
    EXPECT_EQ(object["moon"], e.moon);
    EXPECT_EQ(object["moon_name"], jovilabe::MoonName(e.moon));
    EXPECT_EQ(object["event"], jovilabe::EventName(e.kind));
    // The library's figure goes through its own RoundedUncertainty first, since the JSON carries
    // the rounded value and not the raw minutes.
    EXPECT_EQ(object["uncertainty_min"], jovilabe::RoundedUncertainty(e.uncertaintyMinutes));
    EXPECT_EQ(object["visible"], e.visible);
    ExpectSite(object, e.site);
  }
}

// Latitude, longitude and elevation, with east positive. The same figures are spelled out in the
// option strings below, so a change here has to be made there as well. Tromso's case passes no
// --elevation and leaves it to the program's default.
const jovilabe::Site Seoul{37.57, 126.98, 38};
const jovilabe::Site Tromso{69.65, 18.96, 0};

INSTANTIATE_TEST_SUITE_P(
    Spans, LibraryEvents,
    testing::Values(EventsCase{"week_2027",
                               Utc(2027, 1, 10, 18),
                               7,
                               {true, true, true, true},
                               false,
                               false,
                               std::nullopt,
                               ""},
                    EventsCase{"month_1995_hidden",
                               Utc(1995, 6, 1),
                               30,
                               {true, true, true, true},
                               true,
                               false,
                               std::nullopt,
                               "--hidden"},
                    EventsCase{"europa_ganymede_2150",
                               Utc(2150, 3, 1, 6, 30),
                               5,
                               {false, true, true, false},
                               false,
                               false,
                               std::nullopt,
                               "--moon 2,3"},
                    EventsCase{"seoul_observable",
                               Utc(2027, 1, 1),
                               30,
                               {true, true, true, true},
                               false,
                               true,
                               Seoul,
                               "--lat 37.57 --lon 126.98 --elevation 38 --observable"},
                    EventsCase{"tromso_with_sky",
                               Utc(2030, 12, 20),
                               4,
                               {true, true, true, true},
                               true,
                               false,
                               Tromso,
                               "--lat 69.65 --lon 18.96 --hidden"}),
    [](const testing::TestParamInfo<EventsCase>& tested) { return tested.param.name; });

TEST(LibraryMutual, AreTheCommandLinesJson) {
  // As in EventsCase, the fields and the options describe the same query, apart from the start and
  // the days.
  struct Case {
    jovilabe::Time from;
    int days;
    bool hidden;
    std::optional<jovilabe::Site> site;
    std::string options;
  };
  const std::vector<Case> cases{
      {Utc(2026, 12, 1), 60, false, std::nullopt, ""},
      {Utc(2027, 2, 1), 30, true, Seoul, "--hidden --lat 37.57 --lon 126.98 --elevation 38"},
      // Io's shadow on Ganymede, greatest at 16:46, is under way at 17:30.
      {Utc(2027, 3, 2, 17, 30), 2, false, std::nullopt, ""},
      // Europa's penumbra grazes Callisto at 00:05 UTC on 2026-12-02, taking no light.
      {Utc(2026, 12, 1), 3, false, std::nullopt, "--all"}};
  for (const Case& c : cases) {
    jovilabe::Query query;
    query.span = jovilabe::DaysFrom(c.from, c.days);
    query.includeHidden = c.hidden;
    // The flag is read off the option string, and only the exact text "--all" sets it. A case that
    // combined --all with other options would leave the library's side unset.
    query.allMutual = c.options == "--all";
    query.site = c.site;
    const std::vector<jovilabe::MutualEvent> list = jovilabe::MutualEvents(query);
    const json expected = RunJson("mutual --from " + Iso(c.from) + " --days " +
                                  std::to_string(c.days) + " " + c.options);
    ASSERT_EQ(list.size(), expected.size()) << c.options;
    ASSERT_FALSE(list.empty());
    // Only the case that starts at 17:30 begins in the middle of an event, so only its first entry
    // may be marked as in progress.
    EXPECT_EQ(list.front().inProgress, c.from == Utc(2027, 3, 2, 17, 30));
    // A passage that takes less than 1 % of the light and is not even possible within the errors
    // must turn up when allMutual is set and must be absent otherwise. This shows that the flag
    // has an effect, beyond both sides agreeing.
    EXPECT_EQ(std::any_of(list.begin(), list.end(),
                          [](const jovilabe::MutualEvent& e) {
                            return e.fluxDrop < 0.01 && !e.possible && !e.umbralPossible;
                          }),
              query.allMutual);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const jovilabe::MutualEvent& e = list[i];
      const json& object = expected[i];
      SCOPED_TRACE(object.dump());
      EXPECT_EQ(object["kind"],
                e.kind == jovilabe::MutualKind::Occultation ? "occultation" : "eclipse");
      EXPECT_EQ(object["actor"], e.actor);
      EXPECT_EQ(object["target"], e.target);
      EXPECT_EQ(object["max_utc"], Iso(e.greatest));
      // Passages without contacts have no start or end, and those without an umbral phase no
      // umbral times; the JSON must then say null.
      EXPECT_EQ(object["start_utc"], IsoOrNull(e.start));
      EXPECT_EQ(object["end_utc"], IsoOrNull(e.end));
      EXPECT_EQ(object["umbral_start_utc"], IsoOrNull(e.umbralStart));
      EXPECT_EQ(object["umbral_end_utc"], IsoOrNull(e.umbralEnd));
      EXPECT_EQ(object["impact"], Rounded(e.impact, 3));
      // The library gives fractions and the JSON percentages, so the scaling comes before the
      // rounding: 0.1234 becomes 12.34 and then 12.3. Rounding the fraction first would lose two
      // digits.
      EXPECT_EQ(object["magnitude_pct"], Rounded(100 * e.magnitude, 1));
      EXPECT_EQ(object["flux_drop_pct"], Rounded(100 * e.fluxDrop, 1));
      EXPECT_EQ(object["magnitude_drop"], Rounded(e.magnitudeDrop, 2));
      EXPECT_EQ(object["relative_speed_km_s"], Rounded(e.relativeSpeedKmPerS, 2));
      EXPECT_EQ(object["uncertainty_min"], jovilabe::RoundedUncertainty(e.uncertaintyMinutes));
      EXPECT_EQ(object["visible"], e.visible);
      EXPECT_EQ(object["on_disk"], e.onDisk);
      EXPECT_EQ(object["possible"], e.possible);
      EXPECT_EQ(object["umbral_possible"], e.umbralPossible);
      EXPECT_EQ(object["in_progress"], e.inProgress);
      ExpectSite(object, e.site);
    }
  }
}

// A passage without contacts misses by less than its error bar (it is listed as possible); one
// with contacts overlaps. The calendar's description quotes the two figures.
TEST(LibraryMutual, ClosestGapAgainstTheErrorAcrossTheTrack) {
  jovilabe::Query query;
  // On L1.2 alone, eight passages of 2021 come within their error bar without a contact, among
  // them Io's shadow past Europa on 2021-03-03 at 07:32 (the corrected moons touch there).
  query.theory = jovilabe::Theory::L12;
  query.span = jovilabe::DaysFrom(Utc(2021, 1, 1), 365);
  query.includeHidden = true;
  query.allMutual = true;
  int misses = 0;
  for (const jovilabe::MutualEvent& e : jovilabe::MutualEvents(query)) {
    SCOPED_TRACE(Iso(e.greatest));
    // An empty start marks a passage without contact. The sign of the gap goes with it: negative
    // where the two overlap, positive where they miss.
    if (e.start) {
      EXPECT_LT(e.closestGapKm, 0);
    } else {
      ++misses;
      EXPECT_TRUE(e.possible);
      EXPECT_GT(e.closestGapKm, 0);
      EXPECT_LT(e.closestGapKm, e.acrossTrackErrorKm);
    }
    EXPECT_GT(e.acrossTrackErrorKm, 0);
  }
  // The exact count guards the limit between listed and unlisted passages. A small change to the
  // positions or to the error bars can move a passage over it.
  EXPECT_EQ(misses, 8);
  // The same query narrowed to one day, with its theory and flags kept, so that the single miss
  // named above can be found by its missing start.
  query.span = jovilabe::DaysFrom(Utc(2021, 3, 3), 1);
  const std::vector<jovilabe::MutualEvent> day = jovilabe::MutualEvents(query);
  const auto miss =
      std::find_if(day.begin(), day.end(), [](const jovilabe::MutualEvent& e) { return !e.start; });
  ASSERT_NE(miss, day.end());
  EXPECT_EQ(miss->actor, 1);
  EXPECT_EQ(miss->target, 2);
  // The rule from the loop in numbers: the gap of 95.2 km is positive, so the two do not touch,
  // yet it is below the error of 121.6 km across the track, so the passage counts as possible.
  EXPECT_NEAR(miss->closestGapKm, 95.2, 0.5);
  EXPECT_NEAR(miss->acrossTrackErrorKm, 121.6, 0.5);
}

TEST(LibraryRedSpot, TransitsAreTheCommandLinesJson) {
  jovilabe::RedSpotQuery query;
  // The span, longitude, uncertainty and site are repeated word for word in the command below.
  query.span = jovilabe::DaysFrom(Utc(2027, 1, 10), 5);
  query.longitudeDeg = 70;
  query.longitudeUncertaintyDeg = 2;
  query.site = Seoul;
  const std::vector<jovilabe::RedSpotTransit> list = jovilabe::RedSpotTransits(query);
  const json expected = RunJson(
      "grs --from 2027-01-10T00:00Z --days 5 --grs-longitude 70 "
      "--longitude-uncertainty 2 --lat 37.57 --lon 126.98 --elevation 38");
  ASSERT_EQ(list.size(), expected.size());
  // Jupiter turns once in a little under ten hours, so five days hold about twelve transits.
  // Requiring ten leaves some room and still catches a list cut short.
  ASSERT_GE(list.size(), 10U);
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].dump());
    EXPECT_EQ(expected[i]["utc"], Iso(list[i].time));
    EXPECT_EQ(expected[i]["system2_longitude_deg"], list[i].longitudeDeg);
    EXPECT_EQ(expected[i]["uncertainty_min"], Rounded(list[i].uncertaintyMinutes, 2));
    ExpectSite(expected[i], list[i].site);
  }
}

// The lists a part at a time are the whole lists, a search stops when its caller says so, and
// IsObservable keeps what observableOnly keeps.
TEST(LibraryParts, AreTheWholeListAndStopWhenAsked) {
  // Over two years: the search finds a long span in parts.
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(Utc(2027, 1, 10), 800);
  query.includeHidden = true;
  query.site = Seoul;
  const std::vector<jovilabe::Event> whole = jovilabe::Events(query);
  std::vector<jovilabe::Event> joined;
  int parts = 0;
  // The callback's return value steers the search: true asks for the next part. The events are
  // copied out of the span into joined, so nothing depends on the part after the callback returns.
  jovilabe::EventsInParts(query, [&](std::span<const jovilabe::Event> part) {
    ++parts;
    joined.insert(joined.end(), part.begin(), part.end());
    return true;
  });
  // With a single part the comparison below would say nothing about how parts are joined, so the
  // span has to be long enough to be split.
  ASSERT_GT(parts, 1);
  ASSERT_EQ(joined.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(joined[i].time, whole[i].time);
    EXPECT_EQ(joined[i].moon, whole[i].moon);
    EXPECT_EQ(joined[i].kind, whole[i].kind);
  }
  int calls = 0;
  std::size_t first = 0;
  // Returning false from the first call must end the search: exactly one call is made, and that
  // part is shorter than the whole list.
  jovilabe::EventsInParts(query, [&](std::span<const jovilabe::Event> part) {
    ++calls;
    first = part.size();
    return false;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_LT(first, whole.size());

  // The same selection made in two ways: IsObservable applied to the complete list, and
  // observableOnly applied inside the search. The complete list was fetched with a site and hidden
  // events, so there is something to drop on both counts.
  std::vector<jovilabe::Time> kept;
  for (const jovilabe::Event& e : whole) {
    if (jovilabe::IsObservable(e)) {
      kept.push_back(e.time);
    }
  }
  query.observableOnly = true;
  std::vector<jovilabe::Time> observable;
  for (const jovilabe::Event& e : jovilabe::Events(query)) {
    observable.push_back(e.time);
  }
  // The filter has to keep some events and drop others; if it kept all or none, the comparison of
  // the two lists would prove little.
  ASSERT_FALSE(observable.empty());
  ASSERT_LT(observable.size(), whole.size());
  EXPECT_EQ(kept, observable);
  // Hidden events are never observable, even with the sky dark and Jupiter up.
  EXPECT_TRUE(std::none_of(whole.begin(), whole.end(), [](const jovilabe::Event& e) {
    return !e.visible && jovilabe::IsObservable(e);
  }));
  // Without a site the event carries no view of the sky, and IsObservable answers false rather
  // than throwing. The observableOnly flag has to be cleared along with the site, because a query
  // that sets it without a site is refused.
  query.site.reset();
  query.observableOnly = false;
  EXPECT_FALSE(jovilabe::IsObservable(jovilabe::Events(query).front()));

  jovilabe::RedSpotQuery spot;
  spot.span = query.span;
  spot.longitudeDeg = 70;
  spot.site = Seoul;
  const std::vector<jovilabe::RedSpotTransit> transits = jovilabe::RedSpotTransits(spot);
  std::size_t transitParts = 0;
  std::vector<jovilabe::Time> transitTimes;
  jovilabe::RedSpotTransitsInParts(spot, [&](std::span<const jovilabe::RedSpotTransit> part) {
    ++transitParts;
    for (const jovilabe::RedSpotTransit& t : part) {
      transitTimes.push_back(t.time);
    }
    return true;
  });
  ASSERT_EQ(transitTimes.size(), transits.size());
  for (std::size_t i = 0; i < transits.size(); ++i) {
    EXPECT_EQ(transitTimes[i], transits[i].time);
  }
  spot.observableOnly = true;
  const std::size_t observableTransits = jovilabe::RedSpotTransits(spot).size();
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                transits.begin(), transits.end(),
                [](const jovilabe::RedSpotTransit& t) { return jovilabe::IsObservable(t); })),
            observableTransits);
  // As with the events, the count shows something only if the filter keeps some transits and drops
  // others.
  EXPECT_GT(observableTransits, 0U);
  EXPECT_LT(observableTransits, transits.size());
}

TEST(LibraryNight, IsTonightsJson) {
  // Noon in Seoul's local mean solar time, where tonight --date plans the night from.
  const jovilabe::Time now = Utc(2027, 1, 12, 12) - seconds{std::lround(126.98 * 240)};
  const jovilabe::Night night = jovilabe::PlanNight(Seoul, now);
  const json expected =
      RunJson("tonight --date 2027-01-12 --lat 37.57 --lon 126.98 --elevation 38");
  ASSERT_EQ(night.darkness, jovilabe::Night::Darkness::Night);
  EXPECT_EQ(expected["dusk"]["utc"], IsoOrNull(night.dusk));
  EXPECT_EQ(expected["dawn"]["utc"], IsoOrNull(night.dawn));
  EXPECT_EQ(expected["from"]["utc"], Iso(night.start));
  EXPECT_EQ(expected["to"]["utc"], Iso(night.end));
  // On this night Jupiter rises once in Seoul and does not set before the night ends. The ASSERT
  // also guards the access to the first rising below.
  ASSERT_EQ(night.jupiterRisings.size(), 1U);
  EXPECT_TRUE(night.jupiterSettings.empty());
  EXPECT_EQ(expected["jupiter"]["rises"]["utc"], Iso(night.jupiterRisings[0]));
  EXPECT_EQ(expected["jupiter"]["highest_at"]["utc"], Iso(night.jupiterHighest));
  EXPECT_EQ(expected["jupiter"]["highest_deg"], Rounded(night.jupiterHighestDeg, 1));
  // The sky at the highest point is the night's highest altitude.
  EXPECT_NEAR(jovilabe::SkyAt(Seoul, night.jupiterHighest).jupiter.altitudeDeg,
              night.jupiterHighestDeg, 0.01);
}

// A date's night is the one planned from its noon at the site; its listing span is the dark
// span's whole seconds, and Jupiter's lowest is tonight's.
TEST(LibraryNight, OfADateIsTheNightFromItsNoon) {
  using std::chrono::January;
  using std::chrono::September;
  const jovilabe::Time noon = Utc(2027, 1, 12, 12) - seconds{std::lround(126.98 * 240)};
  const jovilabe::Night byNoon = jovilabe::PlanNight(Seoul, noon);
  const jovilabe::Night night =
      jovilabe::PlanNightOfDate(Seoul, std::chrono::year{2027} / January / 12);
  EXPECT_EQ(night.start, byNoon.start);
  EXPECT_EQ(night.end, byNoon.end);
  EXPECT_EQ(night.listing.from, byNoon.listing.from);
  EXPECT_EQ(night.listing.to, byNoon.listing.to);
  // start is the dark span's beginning to the nearest second, listing.from its first whole
  // second: the same or one on; likewise at the end.
  EXPECT_GE(night.listing.from, night.start);
  EXPECT_LE(night.listing.from - night.start, seconds{1});
  EXPECT_GE(night.listing.to, night.end);
  EXPECT_LE(night.listing.to - night.end, seconds{2});
  const json expected =
      RunJson("tonight --date 2027-01-12 --lat 37.57 --lon 126.98 --elevation 38");
  EXPECT_EQ(expected["jupiter"]["lowest_deg"], Rounded(night.jupiterLowestDeg, 1));
  EXPECT_LT(night.jupiterLowestDeg, night.jupiterHighestDeg);

  // At 180 degrees west the last date's noon is past the forecast's end: its night is planned
  // and begins after LatestTime(), where PlanNight refuses the moment itself.
  const jovilabe::Site west{0, -180, 0};
  const jovilabe::Night last =
      jovilabe::PlanNightOfDate(west, std::chrono::year{2762} / September / 26);
  EXPECT_GT(last.listing.from, jovilabe::LatestTime() + seconds{1});
  EXPECT_THROW((void)jovilabe::PlanNight(west, jovilabe::LatestTime() + seconds{1}),
               jovilabe::InvalidInput);
  // Gives the refusal's words, or "(none)" if the date was accepted, so that acceptance can be
  // compared as a string like the refusals.
  const auto refusal = [&](std::chrono::year_month_day date) {
    try {
      (void)jovilabe::PlanNightOfDate(Seoul, date);
    } catch (const jovilabe::InvalidInput& error) {
      return std::string(error.what());
    }
    return std::string("(none)");
  };
  // The calendar type holds 2027-02-29 without complaint, so it is PlanNightOfDate that has to
  // notice the missing day.
  EXPECT_EQ(refusal(std::chrono::year{2027} / 2 / 29),
            "date: 2027-02-29 is a date that does not exist");
  EXPECT_EQ(refusal(std::chrono::year{2762} / September / 27),
            "date: the forecast covers 1130-04-05 to 2762-09-26 (UTC), and 2762-09-27T00:00:00Z "
            "lies beyond it");
  // The first date the forecast covers is accepted. Seoul's noon on it falls at 03:32 UTC, on the
  // same UTC date.
  EXPECT_EQ(refusal(std::chrono::year{1130} / 4 / 5).substr(0, 7), "(none)");
}

TEST(LibraryMoons, StripByTheForecastIsAtPrecise) {
  // Europa's eclipse begins: the two methods put it on either side of the shadow's edge.
  const jovilabe::Time time = Utc(2027, 1, 11, 0, 30) + std::chrono::seconds{19};
  const jovilabe::StripMoons moons = jovilabe::StripMoonsByForecastAt(time);
  const json expected = RunJson("at --precise " + Iso(time));
  // The two methods must disagree about Europa's layer at this second. If they agreed, the test
  // could not tell whether --precise and StripMoonsByForecastAt really use the forecast.
  EXPECT_NE(moons.moons.at(1).layer, jovilabe::StripMoonsAt(time).moons.at(1).layer);
  for (std::size_t i = 0; i < 4; ++i) {
    // Pairs each JSON key with the library's marker for it, so that a moon and its shadow go
    // through the same checks.
    for (const auto& [key, marker] :
         {std::pair{"satellite", moons.moons.at(i)}, std::pair{"shadow", moons.shadows.at(i)}}) {
      const json& place = expected["moons"][i][key];
      EXPECT_EQ(place["x"], marker.x);
      EXPECT_EQ(place["y"], marker.y);
      EXPECT_EQ(place["layer"], marker.layer);
      EXPECT_EQ(place["pixel"]["x"], marker.pixelX);
      EXPECT_EQ(place["pixel"]["y"], marker.pixelY);
    }
  }
}

TEST(LibraryMoons, StripIsTheWindowsAsAtSaysIt) {
  // One moment near the present and one centuries before 1970. Without --precise the command has
  // to agree with StripMoonsAt, down to the exact coordinates and pixels.
  for (const jovilabe::Time time : {Utc(2027, 1, 10, 20, 30), Utc(1610, 1, 7, 18)}) {
    const jovilabe::StripMoons moons = jovilabe::StripMoonsAt(time);
    const json expected = RunJson("at " + Iso(time));
    SCOPED_TRACE(Iso(time));
    EXPECT_EQ(expected["utc"], Iso(time));
    EXPECT_EQ(expected["julian_date"], moons.julianDate);
    for (std::size_t i = 0; i < 4; ++i) {
      for (const auto& [key, marker] :
           {std::pair{"satellite", moons.moons.at(i)}, std::pair{"shadow", moons.shadows.at(i)}}) {
        const json& place = expected["moons"][i][key];
        EXPECT_EQ(place["x"], marker.x);
        EXPECT_EQ(place["y"], marker.y);
        EXPECT_EQ(place["layer"], marker.layer);
        EXPECT_EQ(place["in_front_of_jupiter"], marker.inFrontOfJupiter);
        EXPECT_EQ(place["pixel"]["x"], marker.pixelX);
        EXPECT_EQ(place["pixel"]["y"], marker.pixelY);
      }
    }
  }
}

// The forecast's moons against its own events: inside a transit the moon is on the disk, in
// an eclipse in the shadow, and each flag goes with the distance it is judged by.
TEST(LibraryMoons, ForecastAgreesWithTheEvents) {
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(Utc(2027, 1, 10), 3);
  query.includeHidden = true;
  const std::vector<jovilabe::Event> list = jovilabe::Events(query);
  int checked = 0;
  for (const jovilabe::Event& start : list) {
    // Only beginnings are probed, since for these "before" means outside and "after" means inside;
    // for the ends it would be the other way round.
    const bool transit = start.kind == jovilabe::EventKind::TransitStart;
    const bool eclipse = start.kind == jovilabe::EventKind::EclipseDisappear;
    if (!transit && !eclipse) {
      continue;
    }
    // The moon is looked at five minutes to either side of the contact. A transit that begins at
    // 20:00 must show at 20:05 and must not at 19:55. The margin keeps both probes away from the
    // edge itself, where rounding to the second could tip the flag.
    const auto inside = start.time + minutes{5};
    const auto before = start.time - minutes{5};
    // Moons are numbered from 1 to 4 and the array from 0, so Europa, moon 2, is at index 1.
    const jovilabe::ForecastMoon in =
        jovilabe::ForecastMoonsAt(inside).at(static_cast<std::size_t>(start.moon - 1));
    const jovilabe::ForecastMoon out =
        jovilabe::ForecastMoonsAt(before).at(static_cast<std::size_t>(start.moon - 1));
    SCOPED_TRACE(Iso(start.time) + " " + std::string(jovilabe::EventName(start.kind)));
    EXPECT_TRUE(transit ? in.transiting : in.eclipsed);
    EXPECT_FALSE(transit ? out.transiting : out.eclipsed);
    // A transit is judged by the distance from the disk's centre as seen from the Earth, an
    // eclipse by the distance as seen from the Sun. Both are in radii, so 1 is the edge: below it
    // inside, above it outside.
    EXPECT_LT(transit ? in.distanceFromEarthRadii : in.distanceFromSunRadii, 1);
    EXPECT_GT(transit ? out.distanceFromEarthRadii : out.distanceFromSunRadii, 1);
    ++checked;
  }
  // The loop skips every other kind of event, so this makes sure that enough contacts were really
  // checked.
  EXPECT_GE(checked, 4);
}

// Each refusal, in the words the command line prints for the same fault (after what it names
// the value by: its option there, the parameter here).
TEST(LibraryRefusals, SayWhatTheCommandLineSays) {
  // Reduces the program's message to its reason. The closing hint and the line breaks go first,
  // then everything up to the second colon and space: from "a: b: c" it keeps "c". A message with
  // fewer prefixes would be cut in the wrong place.
  const auto reason = [](const std::string& message) {
    std::string text = message;
    if (const std::size_t see = text.find(" (see jovilabe"); see != std::string::npos) {
      text.erase(see);
    }
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    return text.substr(text.find(": ", text.find(": ") + 2) + 2);
  };
  // The library's message has one prefix less than the program's, so only the text up to the first
  // colon and space is dropped: "b: c" gives "c". A call that is accepted yields a text that
  // matches no refusal.
  const auto libraryReason = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const jovilabe::InvalidInput& error) {
      const std::string text = error.what();
      return text.substr(text.find(": ") + 2);
    }
    return std::string("nothing thrown");
  };
  const jovilabe::Span week = jovilabe::DaysFrom(Utc(2027, 1, 10), 7);
  // A command and a call that make the same mistake. The calls are stored and not run here, so
  // that each one throws inside libraryReason.
  struct Case {
    const char* arguments;
    std::function<void()> call;
  };
  // The last two spans leave the forecast at either end: one starts on 1130-04-04, the day before
  // it begins, and the other runs thirty days from 2762-09-20, past its last date, 2762-09-26. The
  // elevation is tried on PlanNight against the events command, so its wording has to be the same
  // for both.
  const std::vector<Case> cases{
      {"events --lat 91 --lon 0",
       [&] {
         jovilabe::Events(QueryOf(week, jovilabe::Site{91, 0, 0}));
       }},
      {"mutual --lat 10 --lon -180.5",
       [&] {
         jovilabe::MutualEvents(QueryOf(week, jovilabe::Site{10, -180.5, 0}));
       }},
      {"events --lat 10 --lon 10 --elevation 9001",
       [&] {
         (void)jovilabe::PlanNight(jovilabe::Site{10, 10, 9001}, Utc(2027, 1, 1));
       }},
      {"grs --grs-longitude 361",
       [&] {
         // The fields are filled in by position, so reordering RedSpotQuery would change the
         // meaning of this line.
         jovilabe::RedSpotTransits({week, 361, 1, false, std::nullopt, {}});
       }},
      {"events --days 0", [&] { (void)jovilabe::DaysFrom(Utc(2027, 1, 1), 0); }},
      {"events --days 36526", [&] { (void)jovilabe::DaysFrom(Utc(2027, 1, 1), 36526); }},
      {"events --from 1130-04-04T00:00Z --days 7",
       [&] { jovilabe::Events(QueryOf(jovilabe::DaysFrom(Utc(1130, 4, 4), 7))); }},
      {"mutual --from 2762-09-20T00:00Z --days 30",
       [&] { jovilabe::MutualEvents(QueryOf(jovilabe::DaysFrom(Utc(2762, 9, 20), 30))); }},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.arguments);
    // The program exits with 2 when it refuses its input. Any other status means that there is no
    // refusal to compare.
    ASSERT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(libraryReason(c.call), reason(run.err)) << c.arguments;
  }
  // What has no option to compare with: an empty span, and --observable without a site.
  EXPECT_THROW(jovilabe::Events(QueryOf({Utc(2027, 1, 2), Utc(2027, 1, 1)})),
               jovilabe::InvalidInput);
  jovilabe::Query observable = QueryOf(week);
  // Asking for observable events without a site is refused, whereas IsObservable on an event
  // without a site just answers false.
  observable.observableOnly = true;
  EXPECT_THROW(jovilabe::Events(observable), jovilabe::InvalidInput);
  EXPECT_THROW(jovilabe::MutualEvents(observable), jovilabe::InvalidInput);
  EXPECT_THROW((void)jovilabe::StripMoonsAt(Utc(3000, 1, 1)), jovilabe::InvalidInput);
}

// Searches on several threads at once give what each gives alone.
TEST(LibraryThreads, GiveWhatOneThreadGives) {
  const std::array<jovilabe::Time, 4> starts{Utc(2027, 1, 1), Utc(1990, 6, 1), Utc(2200, 3, 3),
                                             Utc(2026, 12, 15)};
  // Turns a whole search into one string, so that results from different threads can be compared
  // in one step. The figures go in with six decimals rather than rounded as in the JSON, so small
  // differences between threads show as well.
  const auto search = [](jovilabe::Time from) {
    jovilabe::Query query;
    query.span = jovilabe::DaysFrom(from, 40);
    query.site = Seoul;
    const std::vector<jovilabe::Event> list = jovilabe::Events(query);
    const std::vector<jovilabe::MutualEvent> mutual = jovilabe::MutualEvents(query);
    std::string text;
    for (const jovilabe::Event& e : list) {
      // Reading the site without a check relies on the query above having set one.
      text += Iso(e.time) + std::to_string(e.uncertaintyMinutes) +
              std::to_string(e.site->jupiter.altitudeDeg) + "\n";
    }
    for (const jovilabe::MutualEvent& e : mutual) {
      text += Iso(e.greatest) + std::to_string(e.magnitude) + "\n";
    }
    return text;
  };
  // The reference results are complete before the first thread starts, so they cannot be affected
  // by it.
  std::vector<std::string> alone;
  for (const jovilabe::Time from : starts) {
    alone.push_back(search(from));
  }
  std::vector<std::future<std::string>> together;
  // Two rounds over four starts give eight searches at once, so every span is also searched twice
  // at the same time.
  for (int round = 0; round < 2; ++round) {
    for (const jovilabe::Time from : starts) {
      // The async policy makes each search start on a thread of its own. With the default policy
      // the library could put the search off until get() and run it there, one after the other.
      together.push_back(std::async(std::launch::async, search, from));
    }
  }
  for (std::size_t i = 0; i < together.size(); ++i) {
    // The results lie round after round, so the remainder leads back to the start: number 6
    // belongs to starts[2]. get() may be called once per future, and it passes on an exception
    // thrown in the thread.
    EXPECT_EQ(together[i].get(), alone[i % starts.size()]) << i;
  }
}

TEST(LibraryVersion, IsTheProjects) {
  EXPECT_EQ(jovilabe::Version(), JOVILABE_TEST_VERSION);
}

}  // namespace

namespace {

// Io's shadow on Europa of 2026-10-03, as the library lists it.
jovilabe::MutualEvent EclipseOf20261003() {
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(Utc(2026, 10, 3), 1);
  for (const jovilabe::MutualEvent& e : jovilabe::MutualEvents(query)) {
    if (e.kind == jovilabe::MutualKind::Eclipse && e.actor == 1 && e.target == 2) {
      return e;
    }
  }
  // Records the failure and hands back an empty event, since a function that returns a value
  // cannot use FAIL. The calling test goes on with that event and is reported as failed in any
  // case.
  ADD_FAILURE() << "no 1e2 on 2026-10-03";
  return {};
}

// The query's theory is the command line's --theory: each listing is the command's on the
// same theory and names it, and a listed event's curve is found again on its own theory.
TEST(LibraryTheory, IsTheCommandLinesTheory) {
  for (const jovilabe::Theory theory : {jovilabe::Theory::L12Jup365, jovilabe::Theory::L12}) {
    // The library's own name for the theory is passed as the --theory option, so the two spellings
    // are tested along with the listing.
    const std::string name{jovilabe::TheoryName(theory)};
    SCOPED_TRACE(name);
    jovilabe::Query query = QueryOf(jovilabe::DaysFrom(Utc(2027, 3, 2), 1));
    query.theory = theory;
    const std::vector<jovilabe::Event> events = jovilabe::Events(query);
    const json expectedEvents =
        RunJson("events --from 2027-03-02T00:00Z --days 1 --theory " + name);
    ASSERT_EQ(events.size(), expectedEvents.size());
    ASSERT_FALSE(events.empty());
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].theory, theory);
      EXPECT_EQ(expectedEvents[i]["theory"], name);
      EXPECT_EQ(Iso(events[i].time), expectedEvents[i]["utc"]);
    }
    const std::vector<jovilabe::MutualEvent> mutual = jovilabe::MutualEvents(query);
    const json expectedMutual =
        RunJson("mutual --from 2027-03-02T00:00Z --days 1 --theory " + name);
    ASSERT_EQ(mutual.size(), expectedMutual.size());
    ASSERT_FALSE(mutual.empty());
    // The event carries the theory it was computed with, and PredictLightCurve below receives
    // nothing but the event.
    EXPECT_EQ(mutual.front().theory, theory);
    EXPECT_EQ(Iso(mutual.front().greatest), expectedMutual[0]["max_utc"]);
    // Found again to the second at its greatest phase, or it throws.
    EXPECT_FALSE(jovilabe::PredictLightCurve(mutual.front()).samples.empty());
  }
  // Pins the theory a query has when none is set. The tests above that set none compare this
  // default with the command line's.
  EXPECT_EQ(jovilabe::TheoryName(jovilabe::Query{}.theory), "l1.2+jup365");
}

TEST(LibraryCurve, IsTheCommandLinesCurve) {
  const jovilabe::MutualEvent event = EclipseOf20261003();
  const jovilabe::LightCurve curve = jovilabe::PredictLightCurve(event);
  const json expected = RunJson("curve 1e2 2026-10-03");
  ASSERT_EQ(curve.samples.size(), expected["samples"].size());
  for (std::size_t i = 0; i < curve.samples.size(); ++i) {
    // The times must match exactly, while the fluxes may differ by 5e-7. That is half a unit in
    // the sixth decimal, the most that rounding to six decimals can move a value.
    EXPECT_EQ(curve.samples[i].secondsFromGreatest,
              expected["samples"][i]["seconds_from_max"].get<double>());
    EXPECT_NEAR(curve.samples[i].fluxTarget, expected["samples"][i]["flux_target"].get<double>(),
                5e-7);
    EXPECT_NEAR(curve.samples[i].fluxPair, expected["samples"][i]["flux_pair"].get<double>(), 5e-7);
  }
  EXPECT_THROW(jovilabe::PredictLightCurve(event, 0.0), jovilabe::InvalidInput);
  jovilabe::MutualEvent moved = event;
  // The curve is found again from the event's own time. Five hours off, the passage is no longer
  // there, and the call must throw instead of returning the curve of something else.
  moved.greatest += hours(5);
  EXPECT_THROW(jovilabe::PredictLightCurve(moved), jovilabe::InvalidInput);
}

TEST(LibraryCurve, FitRecoversTheShift) {
  const jovilabe::MutualEvent event = EclipseOf20261003();
  const jovilabe::LightCurve curve = jovilabe::PredictLightCurve(event);
  std::vector<jovilabe::ObservedPoint> observed;
  // The observed points take their time as seconds since the epoch in a double, which holds whole
  // seconds of this size exactly.
  const double max = static_cast<double>(event.greatest.time_since_epoch().count());
  for (std::size_t i = 0; i < curve.samples.size(); ++i) {
    // A fixed wiggle of 1 % in place of noise.
    const double wiggle = 0.01 * (static_cast<double>((i * 7919) % 13) - 6.0) / 6.0;
    // Every point is put 20 s later than predicted, and that is the shift the fit has to find. The
    // last value is the point's error, equal to the wiggle's largest size.
    observed.push_back({max + curve.samples[i].secondsFromGreatest + 20.0,
                        curve.samples[i].fluxPair + wiggle, 0.01});
  }
  const jovilabe::CurveFit fit = jovilabe::FitLightCurve(event, observed);
  EXPECT_NEAR(fit.oMinusCSeconds, 20.0, 1.0);
  EXPECT_GT(fit.sigmaSeconds, 0.0);
  // Every point came with its error, so the fit has to report that the errors were given.
  EXPECT_TRUE(fit.sigmasGiven);
  // The difference is observed minus predicted, so a late event is positive.
  EXPECT_NEAR(fit.observedGreatestUtc - fit.predictedGreatestUtc, fit.oMinusCSeconds, 1e-6);
  // Observations that stop before the minimum are refused in the command's words.
  observed.resize(observed.size() / 3);
  try {
    jovilabe::FitLightCurve(event, observed);
    // Reached only if the fit returns normally; a refusal jumps straight to the handler.
    ADD_FAILURE() << "a curve without its minimum was fitted";
  } catch (const jovilabe::InvalidInput& e) {
    EXPECT_NE(std::string(e.what()).find("do not cover the event's minimum"), std::string::npos)
        << e.what();
  }
}

}  // namespace

namespace {

// The span is given by its two ends and not in days, because one case ends at an odd minute.
struct ChartCase {
  const char* name;
  jovilabe::Time from;
  jovilabe::Time to;
  int stepMinutes;
};

class LibraryChart : public testing::TestWithParam<ChartCase> {};

// Each sample, offsets rounded as the JSON gives them, against `chart --format json`'s.
TEST_P(LibraryChart, SamplesAreTheCommandLinesJson) {
  const ChartCase& c = GetParam();
  const std::vector<jovilabe::ChartSample> samples =
      jovilabe::ChartSamples({c.from, c.to}, c.stepMinutes);
  const json expected = RunJson("chart --from " + Iso(c.from) + " --until " + Iso(c.to) +
                                " --step " + std::to_string(c.stepMinutes));
  EXPECT_EQ(expected["step_min"], c.stepMinutes);
  const json& list = expected["samples"];
  ASSERT_EQ(samples.size(), list.size());
  ASSERT_FALSE(samples.empty());
  // Marks the states met over the whole span, indexed by the enum's value. at() throws if a state
  // beyond the fourth is ever added, so the array has to grow with the enum.
  std::array<bool, 4> states{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const jovilabe::ChartSample& sample = samples[i];
    const json& object = list[i];
    SCOPED_TRACE(object["utc"].dump());
    ASSERT_EQ(object["utc"], Iso(sample.time));
    ASSERT_EQ(object["moons"].size(), 4U);
    for (std::size_t m = 0; m < 4; ++m) {
      const jovilabe::ChartMoon& moon = sample.moons.at(m);
      const json& entry = object["moons"][m];
      EXPECT_EQ(entry["moon"], m + 1);
      EXPECT_EQ(entry["x"], Rounded(moon.x, 4));
      EXPECT_EQ(entry["y"], Rounded(moon.y, 4));
      EXPECT_EQ(entry["state"], jovilabe::ChartStateName(moon.state));
      // A shadow has both coordinates or neither. The JSON says the same in three ways, the flag
      // and two values, which are null when the shadow is off the disk.
      ASSERT_EQ(moon.shadowX.has_value(), moon.shadowY.has_value());
      EXPECT_EQ(entry["shadow_on_disk"], moon.shadowX.has_value());
      EXPECT_EQ(entry["shadow_x"], moon.shadowX ? json(Rounded(*moon.shadowX, 4)) : json());
      EXPECT_EQ(entry["shadow_y"], moon.shadowY ? json(Rounded(*moon.shadowY, 4)) : json());
      states.at(static_cast<std::size_t>(moon.state)) = true;
    }
  }
  // Every state is met, so that a state named wrong shows.
  EXPECT_EQ(states, (std::array<bool, 4>{true, true, true, true}));
  // The last sample lies a step or less before the span's end.
  EXPECT_LT(samples.back().time, c.to);
  EXPECT_GE(samples.back().time + minutes(c.stepMinutes), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, LibraryChart,
    testing::Values(
        ChartCase{"week_2027", Utc(2027, 1, 10), Utc(2027, 1, 17), 10},
        ChartCase{"odd_span_by_7_minutes", Utc(1995, 6, 1, 3, 17), Utc(1995, 6, 9, 21, 50), 7},
        ChartCase{"three_days_by_the_minute", Utc(2150, 3, 1, 6, 30), Utc(2150, 3, 4, 6, 30), 1},
        ChartCase{"sixty_two_days_hourly", Utc(1700, 1, 1), Utc(1700, 3, 4), 60}),
    [](const testing::TestParamInfo<ChartCase>& tested) { return tested.param.name; });

// Through the library as in the core: a moon's state (its shadow's presence on the disk)
// changes between two samples only where the events list that moon's contact (its shadow's),
// and each contact changes one, but for an eclipse of a moon behind the disk.
TEST(LibraryChart, StatesChangeAtTheListedContacts) {
  const jovilabe::Span span = jovilabe::ChartDaysFrom(Utc(2027, 3, 1), 10);
  const std::vector<jovilabe::ChartSample> samples = jovilabe::ChartSamples(span, 5);
  jovilabe::Query query;
  query.span = span;
  query.includeHidden = true;
  const std::vector<jovilabe::Event> list = jovilabe::Events(query);
  ASSERT_GT(list.size(), 60U);
  const auto isShadow = [](jovilabe::EventKind kind) {
    return kind == jovilabe::EventKind::ShadowStart || kind == jovilabe::EventKind::ShadowEnd;
  };
  // Marks the events that explain at least one change, so the test can be read both ways: first
  // from changes to events, then from events to changes.
  std::vector<bool> matched(list.size(), false);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    for (std::size_t m = 0; m < 4; ++m) {
      const jovilabe::ChartMoon& a = samples[i - 1].moons.at(m);
      const jovilabe::ChartMoon& b = samples[i].moons.at(m);
      // The moon's own state and its shadow are followed separately, each against its own kind of
      // event, so a shadow contact cannot excuse a change of the moon's state.
      for (const bool shadow : {false, true}) {
        const bool changed =
            shadow ? a.shadowX.has_value() != b.shadowX.has_value() : a.state != b.state;
        if (!changed) {
          continue;
        }
        bool found = false;
        for (std::size_t e = 0; e < list.size(); ++e) {
          // The event must lie between the two samples, with a second to spare on either side
          // because its time is given in whole seconds. For samples at 20:00 and 20:05 that
          // accepts 19:59:59 to 20:05:01. All events that fit are marked, not just the first,
          // since a moon may have two contacts within one step.
          if (list[e].moon == static_cast<int>(m + 1) && isShadow(list[e].kind) == shadow &&
              list[e].time >= samples[i - 1].time - seconds(1) &&
              list[e].time <= samples[i].time + seconds(1)) {
            found = true;
            matched[e] = true;
          }
        }
        EXPECT_TRUE(found) << Iso(samples[i].time) << ": moon " << m + 1
                           << (shadow ? " shadow" : " state") << " changes with no event";
      }
    }
  }
  for (std::size_t e = 0; e < list.size(); ++e) {
    const jovilabe::Event& event = list[e];
    // An eclipse that begins or ends while the moon is behind the disk is not visible and need not
    // change the state, so such events are excused below.
    const bool eclipse = event.kind == jovilabe::EventKind::EclipseDisappear ||
                         event.kind == jovilabe::EventKind::EclipseReappear;
    // Leaves out one step of five minutes at either end of the span, where a contact may not have
    // a sample on both sides.
    const bool inside = event.time >= span.from + minutes(5) && event.time < span.to - minutes(5);
    EXPECT_TRUE(matched[e] || !inside || (eclipse && !event.visible))
        << Iso(event.time) << ": moon " << event.moon << ' ' << jovilabe::EventName(event.kind)
        << " changes nothing";
  }
}

// The chart's refusals in the words `jovilabe chart` prints for the same fault.
TEST(LibraryChart, RefusalsSayWhatTheCommandSays) {
  // Cuts the program's message as in LibraryRefusals: "a: b: c" gives "c".
  const auto reason = [](std::string text) {
    if (const std::size_t see = text.find(" (see jovilabe"); see != std::string::npos) {
      text.erase(see);
    }
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    return text.substr(text.find(": ", text.find(": ") + 2) + 2);
  };
  const auto libraryReason = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const jovilabe::InvalidInput& error) {
      const std::string text = error.what();
      return text.substr(text.find(": ") + 2);
    }
    return std::string("nothing thrown");
  };
  const jovilabe::Span week = jovilabe::DaysFrom(Utc(2027, 1, 10), 7);
  struct Case {
    const char* arguments;
    std::function<void()> call;
  };
  // The values lie just outside what the checks after the loop accept: 63 days against 62, and a
  // step of 61 minutes against 60. From 2027-01-01 to 2027-03-04 is 31 + 28 + 3 = 62 days, so one
  // more second is already refused.
  const std::vector<Case> cases{
      {"chart --days 63", [&] { (void)jovilabe::ChartDaysFrom(Utc(2027, 1, 1), 63); }},
      {"chart --days 0", [&] { (void)jovilabe::ChartDaysFrom(Utc(2027, 1, 1), 0); }},
      {"chart --step 61", [&] { (void)jovilabe::ChartSamples(week, 61); }},
      {"chart --step 0", [&] { (void)jovilabe::ChartSamples(week, 0); }},
      {"chart --from 2027-01-01T00:00Z --until 2027-03-04T00:00:01Z",
       [&] {
         (void)jovilabe::ChartSamples({Utc(2027, 1, 1), Utc(2027, 3, 4) + seconds(1)});
       }},
      {"chart --from 2762-09-20T00:00Z --days 30",
       [&] { (void)jovilabe::ChartSamples(jovilabe::ChartDaysFrom(Utc(2762, 9, 20), 30)); }},
  };
  for (const Case& c : cases) {
    // Even with JSON asked for, the refusal is read from the error output, as plain text.
    const ProgramRun run = RunProgram(std::string(c.arguments) + " --format json");
    ASSERT_EQ(run.status, 2) << c.arguments << ": " << run.out;
    EXPECT_EQ(libraryReason(c.call), reason(run.err)) << c.arguments;
  }
  // 62 days to the second are taken, as the command takes them.
  EXPECT_NO_THROW((void)jovilabe::ChartSamples({Utc(2027, 1, 1), Utc(2027, 3, 4)}, 60));
  // A span whose two ends are equal is empty and is refused.
  EXPECT_THROW((void)jovilabe::ChartSamples({Utc(2027, 1, 2), Utc(2027, 1, 2)}),
               jovilabe::InvalidInput);
}

}  // namespace

namespace {

// Europa's occultation of Callisto of 2026-10-14, as the library lists it with the site or
// without: from Seoul some 2 s before the Earth's centre.
jovilabe::MutualEvent OccultationOf20261014(const std::optional<jovilabe::Site>& site) {
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(Utc(2026, 10, 14), 1);
  // Passing the site on decides from where an occultation is timed, so the two variants are
  // different events to the functions that take them.
  query.site = site;
  for (const jovilabe::MutualEvent& e : jovilabe::MutualEvents(query)) {
    if (e.kind == jovilabe::MutualKind::Occultation && e.actor == 2 && e.target == 4) {
      return e;
    }
  }
  ADD_FAILURE() << "no 2o4 on 2026-10-14";
  return {};
}

// The InvalidInput's words, or nothing if none is thrown.
template <typename Call>
std::string Refusal(const Call& call) {
  // Catches InvalidInput alone; any other exception goes through and fails the test.
  try {
    call();
  } catch (const jovilabe::InvalidInput& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(LibraryCurve, ASiteQuerysOccultationGivesTheSitesCurve) {
  const jovilabe::MutualEvent event = OccultationOf20261014(Seoul);
  // The flag records that the times hold for the query's site. It decides below which calls are
  // accepted.
  ASSERT_TRUE(event.topocentric);
  const json expected = RunJson("--lat 37.57 --lon 126.98 --elevation 38 curve 2o4 2026-10-14");
  // Both sides must mean the same passage, timed from the same place, before their curves can be
  // compared sample by sample.
  ASSERT_EQ(Iso(event.greatest), expected["mutual"]["max_utc"]);
  const jovilabe::LightCurve curve = jovilabe::PredictLightCurve(event, Seoul);
  ASSERT_EQ(curve.samples.size(), expected["samples"].size());
  for (std::size_t i = 0; i < curve.samples.size(); ++i) {
    EXPECT_EQ(curve.samples[i].secondsFromGreatest,
              expected["samples"][i]["seconds_from_max"].get<double>());
    EXPECT_NEAR(curve.samples[i].fluxTarget, expected["samples"][i]["flux_target"].get<double>(),
                5e-7);
  }
  // The site's curve, 20 s late, fitted from the site.
  std::vector<jovilabe::ObservedPoint> observed;
  const double max = static_cast<double>(event.greatest.time_since_epoch().count());
  for (const jovilabe::CurveSample& s : curve.samples) {
    // No errors are given here and no wiggle is added, so the shift must come back within 0.2 s,
    // against 1 s in FitRecoversTheShift.
    observed.push_back({max + s.secondsFromGreatest + 20.0, s.fluxPair, std::nullopt});
  }
  EXPECT_NEAR(jovilabe::FitLightCurve(event, observed, Seoul).oMinusCSeconds, 20.0, 0.2);

  // Each without the site it was listed from is refused, in so many words.
  const jovilabe::MutualEvent central = OccultationOf20261014(std::nullopt);
  ASSERT_FALSE(central.topocentric);
  // If the two times were equal, the mix-ups refused below would make no difference.
  EXPECT_NE(event.greatest, central.greatest);
  // Predicting and fitting are both tried, since each takes the event and the site for itself and
  // has to check that they belong together.
  for (const std::string& words : {Refusal([&] { jovilabe::PredictLightCurve(event); }),
                                   Refusal([&] { jovilabe::FitLightCurve(event, observed); })}) {
    EXPECT_NE(words.find("timed as seen from its query's site: give that site"), std::string::npos)
        << words;
  }
  // The opposite mix-up: an event timed from the Earth's centre, given with a site.
  for (const std::string& words :
       {Refusal([&] { jovilabe::PredictLightCurve(central, Seoul); }),
        Refusal([&] { jovilabe::FitLightCurve(central, observed, Seoul); })}) {
    EXPECT_NE(words.find("timed from the Earth's centre"), std::string::npos) << words;
  }
  // An event timed from the centre and given without a site is accepted, so Refusal returns an
  // empty string.
  EXPECT_EQ(Refusal([&] { jovilabe::PredictLightCurve(central); }), "");
  // A site out of range, in CheckSite's words.
  EXPECT_NE(Refusal([&] {
              jovilabe::PredictLightCurve(event, jovilabe::Site{91, 0, 0});
            }).find("latitude"),
            std::string::npos);
}

TEST(LibraryCurve, AnEclipseTakesASiteOrNone) {
  const jovilabe::MutualEvent event = EclipseOf20261003();
  const jovilabe::LightCurve centre = jovilabe::PredictLightCurve(event);
  const jovilabe::LightCurve site = jovilabe::PredictLightCurve(event, Seoul);
  ASSERT_EQ(site.samples.size(), centre.samples.size());
  for (std::size_t i = 0; i < site.samples.size(); ++i) {
    // The shadow falls on the moon in the same way wherever the observer stands, so the values
    // must be equal and not just close. An eclipse therefore accepts a site, where an occultation
    // timed from the centre refuses one.
    EXPECT_EQ(site.samples[i].fluxTarget, centre.samples[i].fluxTarget);
  }
}
