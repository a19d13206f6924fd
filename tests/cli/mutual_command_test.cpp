// jovilabe mutual in-process: its four formats read back and against each other, the
// filters, the night's list, and its answers to bad input.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "events/mutual_search.hpp"
#include "run_jovilabe.hpp"

namespace jovilabe::cli {
namespace {

constexpr std::int64_t Oct2026 = 1'790'812'800;  // 2026-10-01 00:00 UTC, "now" in these tests

test_support::CommandResult Jovilabe(const std::vector<std::string>& args) {
  return test_support::RunJovilabe(args, Oct2026);
}

using test_support::Lines;

const std::vector<std::string> TenDays{"mutual", "--from", "2026-10-01", "--days", "10", "--utc"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(MutualCommand, TextLinesAsDocumented) {
  const auto r = Jovilabe(TenDays);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  // "2027-01-15  03:09–03:16  max 03:12:40  UTC  1 Io occults 2 Europa  47 %  38 % 0.55 mag
  // 25 % 0.45 mag  ±0.2 min", columns aligned (the target's drop "100 % total" where all its
  // light is lost); a passage that may miss shows no contacts.
  const std::regex line(
      "\\d{4}-\\d\\d-\\d\\d  (\\d\\d:\\d\\d–\\d\\d:\\d\\d|no contact )  max \\d\\d:\\d\\d:\\d\\d  "
      "UTC +\\d (Io|Europa|Ganymede|Callisto) (occults|eclipses) \\d "
      "(Io|Europa|Ganymede|Callisto) +\\d+ % +\\d+ % (\\d+\\.\\d\\d mag|total) +\\d+ % "
      "\\d\\.\\d\\d mag +±\\d+\\.\\d\\d? min(  .*)?");
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 10U);
  // A header names the columns over the figures' cells.
  const std::regex header(
      "Date {8}Contacts {5}Greatest {6}Zone  Event +Magnitude  Target's drop +Pair's drop  "
      "Error bar  Notes");
  EXPECT_TRUE(std::regex_match(lines.front(), header)) << lines.front();
  // Right-aligned as the figures are ("–" is three bytes and one column).
  const std::string first = std::regex_replace(lines[1], std::regex("–"), "-");
  EXPECT_EQ(lines.front().find("Magnitude") + 9, first.find(" %  ") + 2) << r.out;
  lines.erase(lines.begin());
  for (const std::string& l : lines) {
    EXPECT_TRUE(std::regex_match(l, line)) << l;
  }
  const auto json = nlohmann::json::parse(Jovilabe(With(TenDays, {"--format", "json"})).out);
  EXPECT_EQ(json.size(), lines.size());
}

// The help says what each column the text's header names holds, and each note and field.
TEST(MutualCommand, HelpExplainsEveryColumnAndFigure) {
  const auto help = Jovilabe({"mutual", "--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  const auto text = Jovilabe(With(TenDays, {"--lat", "37.57", "--lon", "126.98"}));
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string header = Lines(text.out).front();
  for (const char* column :
       {"Magnitude", "Target's drop", "Pair's drop", "Error bar", "At greatest", "Notes"}) {
    EXPECT_NE(header.find(column), std::string::npos) << column;
    const std::size_t at = help.out.find(std::string(column) + ": ");
    EXPECT_TRUE(at != std::string::npos && at > 0 && help.out[at - 1] == '\n') << column;
  }
  for (const char* term :
       {"greatest phase", "no contact", "in progress", "possible", "umbral phase possible",
        "on Jupiter's disk", "(hidden)", "impact", "flux_drop_pct", "--all"}) {
    EXPECT_NE(help.out.find(term), std::string::npos) << term;
  }
}

TEST(MutualCommand, JsonFieldsAndTheirOrder) {
  const auto r = Jovilabe(With(TenDays, {"--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json list = nlohmann::json::parse(r.out);
  ASSERT_FALSE(list.empty());
  bool sawEclipse = false;
  bool sawOccultation = false;
  for (const nlohmann::json& e : list) {
    for (const char* field : {"kind",
                              "actor",
                              "target",
                              "actor_name",
                              "target_name",
                              "start_utc",
                              "max_utc",
                              "end_utc",
                              "umbral_start_utc",
                              "umbral_end_utc",
                              "impact",
                              "magnitude_pct",
                              "flux_drop_pct",
                              "magnitude_drop",
                              "relative_speed_km_s",
                              "uncertainty_min",
                              "visible",
                              "on_disk",
                              "possible",
                              "umbral_possible",
                              "in_progress",
                              "start_local",
                              "max_local",
                              "end_local",
                              "zone"}) {
      EXPECT_TRUE(e.contains(field)) << field;
    }
    EXPECT_FALSE(e.contains("jupiter_altitude_deg"));  // no site given
    EXPECT_NE(e["actor"], e["target"]);
    const std::string kind = e["kind"];
    if (kind == "occultation") {
      sawOccultation = true;
      EXPECT_TRUE(e["umbral_start_utc"].is_null());
      EXPECT_FALSE(e["umbral_possible"].get<bool>());
    } else {
      ASSERT_EQ(kind, "eclipse");
      sawEclipse = true;
      // The umbra lies inside the penumbra.
      if (!e["umbral_start_utc"].is_null()) {
        EXPECT_LT(e["start_utc"].get<std::string>(), e["umbral_start_utc"].get<std::string>());
        EXPECT_LT(e["umbral_end_utc"].get<std::string>(), e["end_utc"].get<std::string>());
      } else {
        EXPECT_EQ(e["magnitude_pct"], 0.0);
      }
    }
    if (!e["start_utc"].is_null()) {
      EXPECT_LT(e["start_utc"].get<std::string>(), e["max_utc"].get<std::string>());
      EXPECT_LT(e["max_utc"].get<std::string>(), e["end_utc"].get<std::string>());
    } else {
      EXPECT_TRUE(e["possible"].get<bool>());  // only a near miss has no contacts
    }
    EXPECT_GE(e["impact"].get<double>(), 0.0);
    EXPECT_LE(e["flux_drop_pct"].get<double>(), 100.0);
    EXPECT_TRUE(e["visible"].get<bool>());       // hidden ones left out
    EXPECT_FALSE(e["in_progress"].get<bool>());  // the span starts at midnight, between events
  }
  EXPECT_TRUE(sawEclipse);
  EXPECT_TRUE(sawOccultation);
}

// Ganymede's shadow on Callisto on 2014-10-05 misses the umbra by some 70 km, less than the
// error bar: the eclipse is listed with its penumbral contacts and its umbral phase in doubt.
TEST(MutualCommand, AnUmbraMissedByLessThanTheBarIsMarked) {
  const std::vector<std::string> day{"mutual",     "--theory", "l1.2", "--from",
                                     "2014-10-05", "--days",   "1",    "--utc"};
  const auto text = Jovilabe(day);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("3 Ganymede eclipses 4 Callisto"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("umbral phase possible"), std::string::npos) << text.out;
  const auto json = nlohmann::json::parse(Jovilabe(With(day, {"--format", "json"})).out);
  int marked = 0;
  for (const auto& e : json) {
    if (e["kind"] == "eclipse" && e["actor"] == 3 && e["target"] == 4) {
      EXPECT_TRUE(e["umbral_possible"].get<bool>());
      EXPECT_FALSE(e["possible"].get<bool>());  // the penumbral eclipse itself is sure
      EXPECT_FALSE(e["start_utc"].is_null());
      EXPECT_TRUE(e["umbral_start_utc"].is_null());
      ++marked;
    } else {
      EXPECT_FALSE(e["umbral_possible"].get<bool>()) << e.dump();
    }
  }
  EXPECT_EQ(marked, 1);
}

// Io's shadow on Ganymede runs 16:12-18:40 UTC on 2027-03-02, greatest at 16:46 and again at
// 18:05 (a double event): a list from 17:30 begins with the first minimum under way, its real
// contacts kept; one from after the second's greatest phase has both under way; one from just
// past the passage's end, or from before its first greatest phase, marks neither.
TEST(MutualCommand, AnEventUnderWayAtTheStartIsListedInProgress) {
  struct Case {
    std::string name;
    std::string from;
    bool listed;
    bool inProgress;
    bool secondInProgress;
  };
  const std::vector<Case> cases{
      {"after_its_greatest_phase", "2027-03-02 17:30:00", true, true, false},
      {"a_second_before_its_end", "2027-03-02 18:39:37", true, true, true},
      {"at_its_end", "2027-03-02 18:39:38", false, false, false},
      {"before_its_greatest_phase", "2027-03-02 16:30:00", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> args{"mutual", "--theory", "l1.2", "--from",
                                        c.from,   "--days",   "1",    "--utc"};
    const auto json = Jovilabe(With(args, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    int found = 0;
    for (const auto& e : nlohmann::json::parse(json.out)) {
      const bool passage = e["actor"] == 1 && e["target"] == 3 && e["kind"] == "eclipse" &&
                           e["start_utc"] == "2027-03-02T16:11:53Z";
      if (passage && e["max_utc"] == "2027-03-02T16:46:37Z") {
        ++found;
        EXPECT_EQ(e["in_progress"].get<bool>(), c.inProgress);
        EXPECT_EQ(e["end_utc"], "2027-03-02T18:39:38Z");
      } else if (passage) {
        EXPECT_EQ(e["max_utc"], "2027-03-02T18:05:28Z");
        EXPECT_EQ(e["in_progress"].get<bool>(), c.secondInProgress);
      } else {
        EXPECT_FALSE(e["in_progress"].get<bool>()) << e.dump();
      }
    }
    EXPECT_EQ(found, c.listed ? 1 : 0);
    const auto text = Jovilabe(args);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string line =
        "2027-03-02  16:12–18:40  max 16:46:37  UTC   1 Io eclipses 3 Ganymede";
    EXPECT_EQ(text.out.find(line) != std::string::npos, c.listed) << text.out;
    EXPECT_EQ(text.out.find("in progress") != std::string::npos, c.inProgress) << text.out;
    const auto csv = Jovilabe(With(args, {"--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.find(",true,2027-03-02T16:11:53+00:00") != std::string::npos, c.inProgress)
        << csv.out;
    const auto ics = Jovilabe(With(args, {"--format", "ics"}));
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(ics.out.find("DTSTART:20270302T161153Z") != std::string::npos, c.listed) << ics.out;
  }
}

// Ganymede's shadow on Io runs 23:50-00:12 UTC across 2026-12-30/31, greatest at 00:01: its
// line is dated the 31st, the day it is listed on, whether the list begins on the 30th or the
// 31st.
TEST(MutualCommand, TheDateIsTheGreatestPhases) {
  const std::string line = "2026-12-31  23:50–00:12  max 00:01:03  UTC   3 Ganymede eclipses 1 Io";
  for (const char* from : {"2026-12-30", "2026-12-31"}) {
    SCOPED_TRACE(from);
    const auto r = Jovilabe({"mutual", "--theory", "l1.2", "--from", from, "--days", "2", "--utc"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(line, 0) == 0; }),
              1)
        << r.out;
    EXPECT_EQ(r.out.find("2026-12-30  23:50"), std::string::npos) << r.out;
  }
}

TEST(MutualCommand, CsvHasTheJsonFields) {
  const auto r = Jovilabe(With(TenDays, {"--format", "csv", "--lat", "37.57", "--lon", "126.98"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 1U);
  EXPECT_EQ(
      lines[0],
      "kind,actor,target,actor_name,target_name,start_utc,max_utc,end_utc,umbral_start_utc,"
      "umbral_end_utc,impact,magnitude_pct,flux_drop_pct,magnitude_drop,relative_speed_km_s,"
      "uncertainty_min,visible,on_disk,possible,umbral_possible,in_progress,start_local,max_local,"
      "end_local,"
      "umbral_start_local,umbral_end_local,zone,topocentric,minimum,minima,passage_start_utc,"
      "passage_end_utc,bar_exceeds_passage,jupiter_altitude_deg,jupiter_azimuth_deg,"
      "sun_altitude_deg,observable,target_magnitude_drop,pair_flux_drop_pct,quoted_drop,"
      "limb_distance_arcsec,io_distance_arcsec,europa_distance_arcsec,ganymede_distance_arcsec,"
      "callisto_distance_arcsec,sun_elongation_deg,jupiter_altitude_start_deg,"
      "jupiter_altitude_end_deg,observable_from_utc,observable_until_utc,observable_from_local,"
      "observable_until_local,observable_fraction,theory");
  const auto json = nlohmann::json::parse(Jovilabe(With(TenDays, {"--format", "json"})).out);
  EXPECT_EQ(lines.size() - 1, json.size());
  for (const std::string& l : lines) {
    EXPECT_EQ(std::count(l.begin(), l.end(), ','), 53) << l;
  }
}

// An iCalendar UTC time as the JSON writes it, 2026-10-01T12:12:03Z.
std::string IsoUtc(const icaltimetype& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

TEST(MutualCommand, CalendarHasOneEventFromStartToEnd) {
  // The passages that may miss below are L1.2's.
  const auto r = Jovilabe(With(TenDays, {"--format", "ics", "--theory", "l1.2"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json list =
      nlohmann::json::parse(Jovilabe(With(TenDays, {"--format", "json", "--theory", "l1.2"})).out);
  icalcomponent* calendar = icalparser_parse_string(r.out.c_str());
  ASSERT_NE(calendar, nullptr);
  std::size_t i = 0;
  std::size_t moments = 0;  // passages that may miss: 2026-10-05 00:16, Callisto's shadow and Io
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++i) {
    ASSERT_LT(i, list.size());
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const auto startUtc = icaltime_as_timet_with_zone(start, icaltimezone_get_utc_timezone());
    icalproperty* end = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY);
    if (list[i]["start_utc"].is_null()) {
      // A passage that may miss: its closest approach, as an instant.
      EXPECT_EQ(end, nullptr);
      icalproperty* duration = icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY);
      ASSERT_NE(duration, nullptr);
      EXPECT_EQ(icaldurationtype_as_int(icalproperty_get_duration(duration)), 0);
      ++moments;
      continue;
    }
    ASSERT_NE(end, nullptr);
    const auto endUtc =
        icaltime_as_timet_with_zone(icalproperty_get_dtend(end), icaltimezone_get_utc_timezone());
    EXPECT_LT(startUtc, endUtc);
    // From the first exterior contact to the last, as the JSON gives them.
    EXPECT_EQ(IsoUtc(start), list[i]["start_utc"].get<std::string>());
    EXPECT_EQ(IsoUtc(icalproperty_get_dtend(end)), list[i]["end_utc"].get<std::string>());
    const std::string summary = icalcomponent_get_summary(e);
    EXPECT_NE(summary.find(list[i]["actor_name"].get<std::string>()), std::string::npos);
    EXPECT_EQ(std::string(icalcomponent_get_uid(e)).rfind("mutual-", 0), 0U);
  }
  EXPECT_EQ(i, list.size());
  EXPECT_GE(moments, 1U);
  EXPECT_LT(moments, list.size());
  icalcomponent_free(calendar);
}

TEST(MutualCommand, HiddenAndMoonFilters) {
  // 2014-10-16 06:18 UTC Callisto occults Io behind Jupiter: listed only with --hidden.
  const std::vector<std::string> day{"mutual", "--from", "2014-10-16", "--days", "1", "--utc"};
  const auto shown = Jovilabe(day);
  const auto all = Jovilabe(With(day, {"--hidden"}));
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(shown.out.find("(hidden)"), std::string::npos);
  EXPECT_NE(all.out.find("4 Callisto occults 1 Io"), std::string::npos);
  EXPECT_NE(all.out.find("(hidden)"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(Jovilabe(With(day, {"--hidden", "--format", "json"})).out).size(),
            nlohmann::json::parse(Jovilabe(With(day, {"--format", "json"})).out).size() + 1);

  const auto callisto =
      nlohmann::json::parse(Jovilabe(With(TenDays, {"--moon", "4", "--format", "json"})).out);
  ASSERT_FALSE(callisto.empty());
  for (const nlohmann::json& e : callisto) {
    EXPECT_TRUE(e["actor"] == 4 || e["target"] == 4) << e.dump();
  }
}

// A passage that takes less than 1 % of the target's light and is not in doubt is left out
// unless --all asks for it: Europa's penumbra grazes Callisto on 2026-12-02 at 00:05 UTC
// ("0 %, 0.00 mag"); the near misses marked possible stay, though they take no light at all.
TEST(MutualCommand, SlightPassagesOnlyWithAll) {
  const std::vector<std::string> span{"mutual",     "--theory", "l1.2", "--from",
                                      "2026-08-15", "--days",   "120",  "--utc",
                                      "--hidden",   "--format", "json"};
  const auto shown = nlohmann::json::parse(Jovilabe(span).out);
  const auto all = nlohmann::json::parse(Jovilabe(With(span, {"--all"})).out);
  const auto slight = [](const nlohmann::json& e) {
    return e["flux_drop_pct"].get<double>() < 1.0 && !e["possible"].get<bool>() &&
           !e["umbral_possible"].get<bool>();
  };
  nlohmann::json kept = nlohmann::json::array();
  int left = 0;
  bool graze = false;
  bool missKept = false;
  for (const nlohmann::json& e : all) {
    if (!slight(e)) {
      kept.push_back(e);
      missKept = missKept || (e["start_utc"].is_null() && e["flux_drop_pct"] == 0.0);
      continue;
    }
    ++left;
    graze = graze || (e["max_utc"] == "2026-12-02T00:05:27Z" && e["actor"] == 2 &&
                      e["target"] == 4 && e["kind"] == "eclipse");
  }
  EXPECT_EQ(shown, kept);
  EXPECT_TRUE(graze);
  EXPECT_TRUE(missKept);
  EXPECT_GE(left, 5);
  const std::vector<std::string> day{"mutual",     "--theory", "l1.2", "--from",
                                     "2026-12-02", "--days",   "1",    "--utc"};
  const std::string grazeLine = "2 Europa eclipses 4 Callisto";
  EXPECT_EQ(Jovilabe(day).out.find(grazeLine), std::string::npos);
  EXPECT_NE(Jovilabe(With(day, {"--all"})).out.find(grazeLine), std::string::npos);
  // tonight --all the same: Callisto's penumbra on Ganymede, 0.9 % of its light, at 18:33 UTC.
  const std::vector<std::string> night{"tonight", "--theory", "l1.2",  "--date", "2027-01-31",
                                       "--utc",   "--lat",    "37.57", "--lon",  "126.98"};
  const std::string nightLine =
      "4 Callisto  eclipses 3 Ganymede to 18:38, greatest 18:33, target's drop 1 %";
  EXPECT_EQ(Jovilabe(night).out.find("eclipses 3 Ganymede"), std::string::npos);
  const auto nightAll = Jovilabe(With(night, {"--all"}));
  ASSERT_EQ(nightAll.status, 0) << nightAll.err;
  EXPECT_NE(nightAll.out.find(nightLine), std::string::npos) << nightAll.out;
}

TEST(MutualCommand, ObservableNeedsASiteAndFilters) {
  const auto noSite = Jovilabe(With(TenDays, {"--observable"}));
  EXPECT_EQ(noSite.status, 2);
  EXPECT_EQ(Lines(noSite.err).size(), 1U);
  const auto seen = Jovilabe(
      With(TenDays, {"--observable", "--lat", "37.57", "--lon", "126.98", "--format", "json"}));
  ASSERT_EQ(seen.status, 0) << seen.err;
  for (const nlohmann::json& e : nlohmann::json::parse(seen.out)) {
    EXPECT_TRUE(e["observable"].get<bool>());
    EXPECT_GE(e["jupiter_altitude_deg"].get<double>(), 5.0);
    EXPECT_LE(e["sun_altitude_deg"].get<double>(), -6.0);
  }
}

TEST(MutualCommand, NothingFoundSaysSo) {
  // 2029 lies between seasons.
  const auto r = Jovilabe({"mutual", "--from", "2029-06-01", "--days", "3", "--utc"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "No visible mutual events from 2029-06-01  00:00  UTC to 2029-06-04  00:00  UTC.\n");
}

struct BadMutualInput {
  const char* name;
  std::vector<std::string> args;
};

class MutualBadInput : public testing::TestWithParam<BadMutualInput> {};

TEST_P(MutualBadInput, OneLineAndStatusTwo) {
  const auto r = Jovilabe(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(Lines(r.err).size(), 1U) << r.err;
  EXPECT_EQ(r.err.rfind("jovilabe: ", 0), 0U) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Mutual, MutualBadInput,
    testing::Values(BadMutualInput{"moon_zero", {"mutual", "--moon", "0"}},
                    BadMutualInput{"moon_five", {"mutual", "--moon", "5"}},
                    BadMutualInput{"no_date", {"mutual", "--from", "2026-13-01"}},
                    BadMutualInput{"no_days", {"mutual", "--days", "0"}},
                    BadMutualInput{"format", {"mutual", "--format", "xml"}},
                    BadMutualInput{"zone", {"mutual", "--tz", "Mars/Olympus"}},
                    BadMutualInput{"beyond_the_years", {"mutual", "--from", "3000-12-30"}}),
    [](const testing::TestParamInfo<BadMutualInput>& row) { return std::string(row.param.name); });

TEST(MutualCommand, TonightListsTheNightsMutualEvents) {
  // The night of 3-4 October 2026 in Seoul: Io eclipses and then occults Europa before dawn.
  const std::vector<std::string> night{"tonight", "--lat",      "37.57", "--lon",     "126.98",
                                       "--date",  "2026-10-03", "--tz",  "Asia/Seoul"};
  const auto text = Jovilabe(night);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("1 Io  eclipses 2 Europa to "), std::string::npos) << text.out;
  const auto json = Jovilabe(With(night, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  ASSERT_TRUE(report["mutual_events"].is_array());
  ASSERT_FALSE(report["mutual_events"].empty());
  for (const nlohmann::json& e : report["mutual_events"]) {
    EXPECT_TRUE(e["observable"].get<bool>());
  }
}

}  // namespace
}  // namespace jovilabe::cli
