/*
 * Turns a finished NightReport into text, JSON or CSV, and words a site for the text. The search
 * has already been done: the functions here read the plan, the limits and the lists of moon
 * events, mutual events and Red Spot transits, and change none of them. The text and the CSV
 * gather the three lists into NightLine rows and sort them by UTC second, while the JSON keeps
 * them as separate arrays. Times pass through the caller's ZoneRules for their local form. The
 * mutual events and their row skies are parallel lists, so they must have the same order and
 * length.
 */
#include "io/night_report.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "io/civil_time.hpp"
#include "io/json_records.hpp"
#include "io/number_text.hpp"
#include "io/public_records.hpp"

namespace jovilabe::io {

namespace {

using jovilabe::Night;

// "2027-01-12  22:01  KST" of a moment, to the nearest local minute, with its date every time.
std::string ClockText(jovilabe::Time time, const ZoneRules& zone) {
  return MinuteMomentText(UtcSeconds(time), zone);
}

// An absent moment becomes a JSON null, so callers can pass the plan's optional times straight in
// and the key stays in the object.
nlohmann::ordered_json MomentJson(const std::optional<jovilabe::Time>& time,
                                  const ZoneRules& zone) {
  if (!time) {
    return nullptr;
  }
  const std::int64_t t = UtcSeconds(*time);
  const LocalMoment local = zone.ToLocal(t);
  return {{"utc", IsoUtcText(t)}, {"local", IsoLocalText(local.localSeconds, local.offsetSeconds)}};
}

// A pass of Jupiter's altitude limit.
struct Crossing {
  jovilabe::Time time;
  bool rising = false;
};

// Every pass of the limit in the night, in time order.
std::vector<Crossing> Crossings(const Night& p) {
  // Risings go in before settings and the sort is stable, so a rise and a set at the same instant
  // come out with the rise first.
  std::vector<Crossing> crossings;
  for (const jovilabe::Time t : p.jupiterRisings) {
    crossings.push_back({t, true});
  }
  for (const jovilabe::Time t : p.jupiterSettings) {
    crossings.push_back({t, false});
  }
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& a, const Crossing& b) { return a.time < b.time; });
  return crossings;
}

// Jupiter through the night in time order: up at the start or not, each pass of the limit
// and the highest point, so a long polar night that begins with it up, sees it set and rise
// again reads as it happens.
std::string JupiterLine(const NightReport& r, const ZoneRules& zone) {
  const Night& p = r.plan;
  const std::string limit = DegreesText(r.limits.minJupiterAltitudeDeg);
  // The highest altitude is compared after rounding to a tenth. With a limit of 20, a highest of
  // 19.96 counts as 20.0 and goes on to the lines below, while 19.94 counts as 19.9 and is said to
  // stay below.
  if (events::RoundToTenth(p.jupiterHighestDeg) < r.limits.minJupiterAltitudeDeg) {
    return "Jupiter  stays below " + limit + " all night (highest " +
           DegreesText(p.jupiterHighestDeg) + ")";
  }
  const std::string highest =
      "highest " + DegreesText(p.jupiterHighestDeg) + " at " + ClockText(p.jupiterHighest, zone);
  const std::vector<Crossing> crossings = Crossings(p);
  // No pass of the limit, and the test above has ruled out a night spent below it, so Jupiter is
  // up throughout. What is left to tell is whether it sets after dawn or not at all.
  if (crossings.empty()) {
    if (p.jupiterSetsAfter) {
      return "Jupiter  up all night above " + limit + ", " + highest + ", sets at " +
             ClockText(*p.jupiterSetsAfter, zone) + " after dawn";
    }
    return "Jupiter  above " + limit + " all night (it does not set), " + highest;
  }
  std::vector<std::pair<jovilabe::Time, std::string>> steps;
  bool passed = false;  // a rise after an earlier pass rises again
  for (const Crossing& c : crossings) {
    const std::string at = " at " + ClockText(c.time, zone);
    steps.emplace_back(c.time, c.rising
                                   ? (passed ? "rises again above " : "rises above ") + limit + at
                                   : "sets below " + limit + at);
    // Set by a pass of either kind: a night that begins with Jupiter up and sees it set words the
    // next rise as "rises again above".
    passed = true;
  }
  // The highest point is appended last and then sorted in among the passes; being stable, the sort
  // leaves it after a pass at the same instant.
  steps.emplace_back(p.jupiterHighest, highest);
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string line = "Jupiter  ";
  // A start equal to dusk is worded "at dusk"; a later one, or a night without a dusk, gives the
  // start's clock time instead. The trailing comma is why the first step below adds no separator.
  if (p.jupiterUpAtStart) {
    line += "above " + limit +
            (p.dusk && p.start == *p.dusk ? " at dusk" : " from " + ClockText(p.start, zone)) +
            ", ";
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    line += (i == 0 ? "" : ", ") + steps[i].second;
  }
  return line;
}

// Each pass of Jupiter's altitude limit in time order: {"event": "rises" or "sets", utc, local}.
nlohmann::ordered_json CrossingsJson(const Night& night, const ZoneRules& zone) {
  // Made an array explicitly so that a night without passes writes [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Crossing& c : Crossings(night)) {
    nlohmann::ordered_json item{{"event", c.rising ? "rises" : "sets"}};
    // Merges utc and local into the same object as the event word. A crossing has a time, so
    // MomentJson returns an object here and not the null that update could not take.
    item.update(MomentJson(c.time, zone));
    list.push_back(item);
  }
  return list;
}

// A list as the lists' own JSON writes it.
template <class Listed>
nlohmann::ordered_json JsonList(const std::vector<Listed>& list, const ZoneRules& zone) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Listed& listed : list) {
    array.push_back(JsonObject(listed, zone));
  }
  return array;
}

// One line of the night's list: an event or a transit, with its moment for ordering.
struct NightLine {
  // The sort key, in whole UTC seconds; the cells hold only formatted local text, which would not
  // sort reliably.
  std::int64_t utc;
  // One cell per column in the text report; the CSV puts its whole joined row into a single cell.
  std::vector<std::string> cells;
};

}  // namespace

// The moment a mutual event is listed under: its first contact, or its greatest phase where it has
// no contacts. The text and the CSV both sort by it, and mutualRowSkies must hold the sky at this
// same moment.
jovilabe::Time MutualRowTime(const jovilabe::MutualEvent& event) noexcept {
  return event.start.value_or(event.greatest);
}

std::string SiteName(const events::ObserverSite& site) {
  return SiteName(*PublicSite(site));
}

std::string SiteName(const jovilabe::Site& site) {
  const double lat = site.latitudeDeg;
  const double lon = site.longitudeDeg;
  // The sign turns into a letter, so a latitude of -33.87 reads 33.87° S. Zero counts as N and E.
  return FixedText(std::abs(lat), 2) + "° " + (lat < 0 ? "S" : "N") + ", " +
         FixedText(std::abs(lon), 2) + "° " + (lon < 0 ? "W" : "E");
}

std::vector<std::string> NightHeaderLines(const NightReport& r, const ZoneRules& zone) {
  const Night& p = r.plan;
  std::vector<std::string> lines{"Night at " + SiteName(r.site)};
  const std::string sunLimit = DegreesText(r.limits.maxSunAltitudeDeg);
  // Without a night the plan's other times are not used: the header ends here, and NightReportText
  // stops after it too.
  if (p.darkness == Night::Darkness::NoNight) {
    lines.push_back("No night: the Sun stays above " + sunLimit + " for the next 36 hours.");
    return lines;
  }
  if (p.dusk) {
    lines.push_back("Dusk     " + ClockText(*p.dusk, zone) + "  (the Sun below " + sunLimit + ")");
  }
  if (p.dawn) {
    lines.push_back("Dawn     " + ClockText(*p.dawn, zone));
  } else {
    lines.push_back("Dark     the Sun stays below " + sunLimit + " for the next 24 hours at least");
  }
  // A start within a second of dusk counts as dusk and gets no line of its own. Where there is no
  // dusk, the start is compared with itself plus a second, so the line is left out as well.
  if (r.fromNow && p.start > (p.dusk ? *p.dusk : p.start) + std::chrono::seconds{1}) {
    lines.push_back(
        (r.chosenMoment ? "From     " : "Now      ") + MinuteMomentText(r.nowUtc, zone) +
        (r.chosenMoment ? "  (it is dark: listed from then)" : "  (it is dark: listed from now)"));
  }
  lines.push_back(JupiterLine(r, zone));
  // The forecast's end is exclusive, hence the second taken off: an end at 00:00:00 UTC names
  // 23:59:59 as the last second covered.
  if (r.forecastEndsUtc) {
    lines.push_back("The list stops at " + MinuteMomentText(*r.forecastEndsUtc, zone) +
                    ", where the forecast ends (its last second is " +
                    IsoUtcText(*r.forecastEndsUtc - 1) +
                    "): nothing later in the night is listed.");
  }
  return lines;
}

std::string NightReportText(const NightReport& r, const ZoneRules& zone) {
  std::string text;
  for (const std::string& line : NightHeaderLines(r, zone)) {
    text += line + "\n";
  }
  if (r.plan.darkness == Night::Darkness::NoNight) {
    return text;
  }
  // A blank line, then the list.
  text += "\n";

  std::vector<NightLine> lines;
  // Each row in this function has seven cells in the same order: date, minute, zone, subject,
  // words, uncertainty, Jupiter's altitude. An event without a site view keeps its last cell,
  // empty, so the columns still line up.
  for (const jovilabe::Event& e : r.events) {
    const std::int64_t utc = UtcSeconds(e.time);
    const ShownMinute shown = ShowMinute(utc, zone);
    lines.push_back({utc,
                     {DateText(shown.local), MinuteText(shown.local), shown.zone,
                      std::to_string(e.moon) + " " + std::string(MoonName(e.moon)),
                      EventWords(e.kind), UncertaintyText(e.uncertaintyMinutes),
                      e.site ? AltitudeCell("Jupiter", e.site->jupiter.altitudeDeg) : ""}});
  }
  // Walked by index because the altitude comes from the sky at the same position in
  // mutualRowSkies; at() throws if that list is shorter.
  for (std::size_t i = 0; i < r.mutualEvents.size(); ++i) {
    // "1 Io  occults 2 Europa to 03:16, greatest 03:12, pair's drop 47 %": the first contact's
    // minute, the last's, the greatest phase's, the drop the field quotes.
    const jovilabe::MutualEvent& e = r.mutualEvents[i];
    const std::int64_t first = UtcSeconds(MutualRowTime(e));
    const std::int64_t max = UtcSeconds(e.greatest);
    const ShownMinute shown = ShowMinute(first, zone);
    std::string words = MutualActionWords(e);
    // An event with an end has contacts and quotes a drop: a fraction of 0.47 is written as 47 %.
    // The end and the greatest phase are given as minutes alone, so for an event over midnight the
    // row's date is that of the first contact.
    if (e.end) {
      const bool target = e.quotedDrop == jovilabe::QuotedDrop::Target;
      const double drop = target ? e.fluxDrop : e.pairFluxDrop;
      words += " to " + MinuteText(ShowMinute(UtcSeconds(*e.end), zone).local) + ", greatest " +
               MinuteText(ShowMinute(max, zone).local) + ", " +
               (target ? "target's drop " : "pair's drop ") + FixedText(100.0 * drop, 0) + " %";
    } else {
      words += ", closest at " + MinuteText(ShowMinute(max, zone).local);
    }
    if (e.minima > 1) {
      words += " (" + MinimumWords(e) + ")";
    }
    if (e.inProgress) {
      words += " (in progress)";
    }
    if (e.possible) {
      words += " (possible)";
    }
    if (e.umbralPossible) {
      words += " (umbral phase possible)";
    }
    lines.push_back({first,
                     {DateText(shown.local), MinuteText(shown.local), shown.zone,
                      std::to_string(e.actor) + " " + std::string(MoonName(e.actor)), words,
                      UncertaintyText(e.uncertaintyMinutes),
                      AltitudeCell("Jupiter", r.mutualRowSkies.at(i).jupiter.altitudeDeg)}});
  }
  for (const jovilabe::RedSpotTransit& t : r.transits) {
    const std::int64_t utc = UtcSeconds(t.time);
    const ShownMinute shown = ShowMinute(utc, zone);
    lines.push_back({utc,
                     {DateText(shown.local), MinuteText(shown.local), shown.zone, "Red Spot",
                      "transit", UncertaintyText(t.uncertaintyMinutes),
                      t.site ? AltitudeCell("Jupiter", t.site->jupiter.altitudeDeg) : ""}});
  }
  // The Red Spot is named as absent only when a longitude was given; without one its transits
  // cannot be said to be missing.
  if (lines.empty()) {
    return text + "Nothing to see: no event" +
           std::string(r.redSpotLongitude ? " and no Red Spot transit" : "") +
           " while Jupiter is up and the sky dark" +
           (r.forecastEndsUtc ? " before the forecast's end.\n" : ".\n");
  }
  // Rows of the same second keep the order they were added in: moon events, mutual events,
  // transits. The two minima of a double event share a first contact, so they stay in the order of
  // the list.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const NightLine& a, const NightLine& b) { return a.utc < b.utc; });
  std::vector<std::vector<std::string>> rows;
  for (const NightLine& line : lines) {
    rows.push_back(line.cells);
  }
  // One flag per cell, in the order of the cells; the one set belongs to the uncertainty.
  text += AlignedRows(rows, {false, false, false, false, false, true, false});
  if (!r.redSpotLongitude) {
    text += "(Red Spot transits: set grs-longitude in the configuration or give --grs-longitude)\n";
  }
  return text;
}

std::string NightReportJson(const NightReport& r, const ZoneRules& zone) {
  const Night& p = r.plan;
  const char* darkness = p.darkness == Night::Darkness::Night     ? "night"
                         : p.darkness == Night::Darkness::NoNight ? "no_night"
                                                                  : "all_dark";
  nlohmann::ordered_json json{
      {"site",
       {{"latitude_deg", r.site.latitudeDeg},
        {"longitude_deg", r.site.longitudeDeg},
        {"elevation_m", r.site.elevationM}}},
      {"min_jupiter_altitude_deg", r.limits.minJupiterAltitudeDeg},
      {"max_sun_altitude_deg", r.limits.maxSunAltitudeDeg},
      {"darkness", darkness},
      {"dusk", MomentJson(p.dusk, zone)},
      {"dawn", MomentJson(p.dawn, zone)},
      {"theory", io::TheoryName(r.theory)},
  };
  // These keys are set to null first so that they are present even when there is no night. The
  // ordered object keeps a key where it was first inserted, so filling them in later does not move
  // them.
  json["from"] = nullptr;
  json["to"] = nullptr;
  json["jupiter"] = nullptr;
  if (p.darkness != Night::Darkness::NoNight) {
    const auto first = [](const std::vector<jovilabe::Time>& list) {
      return list.empty() ? std::nullopt : std::optional<jovilabe::Time>(list.front());
    };
    const auto last = [](const std::vector<jovilabe::Time>& list) {
      return list.empty() ? std::nullopt : std::optional<jovilabe::Time>(list.back());
    };
    json["from"] = MomentJson(p.start, zone);
    json["to"] = MomentJson(p.end, zone);
    // The first rise and the last set, which need not be in that order: if Jupiter sets at 20:00
    // and rises at 04:00, "sets" is earlier than "rises". The crossings list gives the full
    // sequence.
    json["jupiter"] = {{"rises", MomentJson(first(p.jupiterRisings), zone)},
                       {"sets", MomentJson(last(p.jupiterSettings), zone)},
                       {"up_at_start", p.jupiterUpAtStart},
                       {"sets_after_dawn", MomentJson(p.jupiterSetsAfter, zone)},
                       {"crossings", CrossingsJson(p, zone)},
                       {"highest_deg", events::RoundToTenth(p.jupiterHighestDeg)},
                       {"highest_at", MomentJson(p.jupiterHighest, zone)},
                       {"lowest_deg", events::RoundToTenth(p.jupiterLowestDeg)}};
  }
  json["forecast_ends"] = nullptr;
  if (r.forecastEndsUtc) {
    json["forecast_ends"] =
        MomentJson(jovilabe::Time{std::chrono::seconds{*r.forecastEndsUtc}}, zone);
  }
  json["events"] = JsonList(r.events, zone);
  json["mutual_events"] = JsonList(r.mutualEvents, zone);
  // Null means no Red Spot longitude was given; an empty array means one was given and no transit
  // was found.
  json["red_spot_transits"] = nullptr;
  if (r.redSpotLongitude) {
    json["red_spot_transits"] = JsonList(r.transits, zone);
  }
  // Indents by two spaces, leaves non-ASCII characters as they are, and replaces invalid UTF-8
  // where the default handler would throw.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string NightReportCsv(const NightReport& r, const ZoneRules& zone) {
  std::vector<NightLine> lines;
  // Builds one complete CSV line. The defaulted arguments are the columns only mutual events fill;
  // a row that omits them still writes their commas, so the column count stays the same.
  const auto row = [&zone, &r](std::int64_t utc, const std::string& moon, std::string_view name,
                               std::string_view event, double uncertainty,
                               const std::optional<jovilabe::SiteView>& site,
                               const std::string& target = "", std::string_view targetName = "",
                               std::string_view inProgress = "",
                               const jovilabe::MutualEvent* mutual = nullptr) {
    const LocalMoment local = zone.ToLocal(utc);
    // Below 0.005 minutes two decimals would show 0.00, so a third is written: 0.003 gets three
    // places, 0.25 gets two.
    std::string cells = IsoUtcText(utc) + ',' +
                        IsoLocalText(local.localSeconds, local.offsetSeconds) + ',' +
                        CsvField(local.abbreviation) + ',' + moon + ',' + std::string(name) + ',' +
                        std::string(event) + ',' +
                        FixedText(UncertaintyValue(uncertainty), uncertainty < 0.005 ? 3 : 2);
    // The zeros only stand in when there is no site view; the cell is then written empty, so a
    // missing altitude cannot be read as 0.0.
    for (const double value :
         {site ? site->jupiter.altitudeDeg : 0.0, site ? site->jupiter.azimuthDeg : 0.0,
          site ? site->sunAltitudeDeg : 0.0}) {
      cells += ',' + (site ? FixedText(events::RoundToTenth(value), 1) : std::string());
    }
    // Of a mutual event, after the columns the other rows share (empty for them): whether it is
    // under way at the night's start, as mutual's CSV says, its greatest phase, and which
    // minimum of its passage it is (the two of a double event share their first contact).
    cells += ',' + target + ',' + std::string(targetName) + ',' + io::TheoryName(r.theory) + ',' +
             std::string(inProgress) + ',' +
             (mutual != nullptr
                  ? IsoUtcText(UtcSeconds(mutual->greatest)) + ',' +
                        std::to_string(mutual->minimum) + ',' + std::to_string(mutual->minima)
                  : std::string(",,"));
    return NightLine{utc, {cells}};
  };
  for (const jovilabe::Event& e : r.events) {
    lines.push_back(row(UtcSeconds(e.time), std::to_string(e.moon), MoonName(e.moon),
                        io::EventName(e.kind), e.uncertaintyMinutes, e.site));
  }
  for (std::size_t i = 0; i < r.mutualEvents.size(); ++i) {
    // At its first contact, as the text lists it (a passage that may miss: its closest), with
    // the sky then.
    const jovilabe::MutualEvent& e = r.mutualEvents[i];
    const jovilabe::Sky& sky = r.mutualRowSkies.at(i);
    // The row's sky is repacked as a SiteView so the shared altitude columns can be filled from
    // it. in_progress is written as true or false here, while the other kinds of row leave it
    // empty.
    lines.push_back(
        row(UtcSeconds(MutualRowTime(e)), std::to_string(e.actor), MoonName(e.actor),
            e.kind == jovilabe::MutualKind::Occultation ? "mutual_occultation" : "mutual_eclipse",
            e.uncertaintyMinutes, jovilabe::SiteView{sky.jupiter, sky.sun.altitudeDeg, true},
            std::to_string(e.target), MoonName(e.target), e.inProgress ? "true" : "false", &e));
  }
  for (const jovilabe::RedSpotTransit& t : r.transits) {
    // A transit belongs to no moon, so both moon columns are empty.
    lines.push_back(
        row(UtcSeconds(t.time), "", "", "red_spot_transit", t.uncertaintyMinutes, t.site));
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const NightLine& a, const NightLine& b) { return a.utc < b.utc; });
  // The 17 names must follow the order in which the row lambda joins its cells. The header is
  // written even when no rows follow.
  std::string text =
      "utc,local,zone,moon,moon_name,event,uncertainty_min,jupiter_altitude_deg,jupiter_azimuth_"
      "deg,sun_altitude_deg,target,target_name,theory,in_progress,max_utc,minimum,minima\n";
  for (const NightLine& line : lines) {
    text += line.cells.front() + '\n';
  }
  return text;
}

// Lists the site's values with where each came from. Coordinates are given here to four decimals
// with their sign, finer than the two decimals and letters of SiteName in the first line. An empty
// elevation source means none was given.
std::string SiteText(const jovilabe::Site& site, const std::string& latitudeSource,
                     const std::string& longitudeSource, const std::string& elevationSource,
                     const std::optional<std::string>& redSpotLongitude,
                     const std::string& redSpotSource) {
  std::string text = "Site: " + SiteName(site) + ", " + FixedText(site.elevationM, 0) + " m\n";
  text += "  latitude   " + FixedText(site.latitudeDeg, 4) + "°  from " + latitudeSource + "\n";
  text += "  longitude  " + FixedText(site.longitudeDeg, 4) + "°  from " + longitudeSource + "\n";
  text += "  elevation  " + FixedText(site.elevationM, 0) + " m  " +
          (elevationSource.empty() ? std::string("(not given: sea level)")
                                   : "from " + elevationSource) +
          "\n";
  if (redSpotLongitude) {
    text += "  Red Spot   System II " + *redSpotLongitude + "°  from " + redSpotSource + "\n";
  }
  return text;
}

}  // namespace jovilabe::io
