#include "io/mutual_formats.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "io/calendar_component.hpp"
#include "io/civil_time.hpp"
#include "io/event_calendar.hpp"
#include "io/json_records.hpp"
#include "io/number_text.hpp"

namespace jovilabe::io {

namespace {

using events::MutualEvent;
using events::MutualKind;

// A figure for scripts, rounded to what it deserves.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

std::string NumberText(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

CivilTime LocalTime(std::int64_t utcSeconds, const ZoneRules& zone) {
  return CivilFromSeconds(zone.ToLocal(utcSeconds).localSeconds);
}

std::string LocalIsoText(std::int64_t utcSeconds, const ZoneRules& zone) {
  const LocalMoment local = zone.ToLocal(utcSeconds);
  return IsoLocalText(local.localSeconds, local.offsetSeconds);
}

std::string SecondText(const CivilTime& time) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%02d:%02d:%02d", time.hour, time.minute,
                time.second);
  return buffer.data();
}

const char* KindName(MutualKind kind) noexcept {
  return kind == MutualKind::Occultation ? "occultation" : "eclipse";
}

// The moments of an event, by name, as they go into JSON and CSV.
struct Moment {
  const char* name;
  std::optional<std::int64_t> utc;
};
std::array<Moment, 5> Moments(const MutualEvent& e) {
  return {{{"start", e.startUtc},
           {"max", e.maxUtc},
           {"end", e.endUtc},
           {"umbral_start", e.umbralStartUtc},
           {"umbral_end", e.umbralEndUtc}}};
}

// The figures of an event as scripts get them: name and value.
struct Figure {
  const char* name;
  double value;
};
std::array<Figure, 6> Figures(const MutualEvent& e) {
  const events::FoundMutual& f = e.found;
  return {{{"impact", Rounded(f.depth.impact, 3)},
           {"magnitude_pct", Rounded(100.0 * f.depth.magnitude, 1)},
           {"flux_drop_pct", Rounded(100.0 * f.depth.fluxDrop, 1)},
           {"magnitude_drop", Rounded(f.depth.magnitudeDrop, 2)},
           {"relative_speed_km_s", Rounded(f.relativeSpeedKmPerS, 2)},
           {"uncertainty_min", Rounded(e.uncertaintyMinutes, 2)}}};
}

std::string Flags(const MutualEvent& e) {
  std::string flags;
  const auto add = [&](const char* flag) {
    if (!flags.empty()) {
      flags += "  ";
    }
    flags += flag;
  };
  if (e.inProgress) {
    add("in progress");
  }
  if (e.found.minima > 1) {
    add(MinimumWords(e.found).c_str());
  }
  if (e.possible) {
    add("possible");
  }
  if (e.umbralPossible) {
    add("umbral phase possible");
  }
  if (e.onDisk) {
    add("on Jupiter's disk");
  }
  if (!e.visible) {
    add("(hidden)");
  }
  if (e.longBar != events::LongBar::No) {
    add(LongBarWords(e).c_str());
  }
  return flags;
}

// The figures added for the two conventions of the depth and the event's surroundings,
// written after the others (the site's last) so that every earlier column keeps its place.
std::optional<double> TargetMagnitude(const events::FoundMutual& f) {
  const std::optional<double> drop = events::TargetMagnitudeDrop(f.depth.fluxDrop);
  if (!drop) {
    return std::nullopt;
  }
  return Rounded(*drop, 2);
}

double PairFluxPct(const events::FoundMutual& f) {
  return Rounded(100.0 * events::PairFluxDrop(f.actor - 1, f.target - 1, f.depth.fluxDrop), 1);
}

// Each moon's distance from the target where it is a neighbour, Io first.
std::array<std::optional<double>, 4> NeighbourDistances(const events::MutualSurroundings& around) {
  std::array<std::optional<double>, 4> distances{};
  for (const events::Neighbour& n : around.neighbours) {
    distances.at(static_cast<std::size_t>(n.moon - 1)) = Rounded(n.distanceArcsec, 1);
  }
  return distances;
}

const char* LongBarName(events::LongBar bar) noexcept {
  switch (bar) {
    case events::LongBar::Positions:
      return "positions";
    case events::LongBar::Clock:
      return "clock";
    case events::LongBar::No:
      break;
  }
  return nullptr;
}

}  // namespace

std::string TargetDropText(const events::FoundMutual& event) {
  const std::optional<double> magnitudes = events::TargetMagnitudeDrop(event.depth.fluxDrop);
  return FixedText(100.0 * event.depth.fluxDrop, 0) + " % " +
         (magnitudes ? FixedText(*magnitudes, 2) + " mag" : std::string("total"));
}

std::string PairDropText(const events::FoundMutual& event) {
  return FixedText(
             100.0 * events::PairFluxDrop(event.actor - 1, event.target - 1, event.depth.fluxDrop),
             0) +
         " % " + FixedText(event.depth.magnitudeDrop, 2) + " mag";
}

const char* QuotedDropName(MutualKind kind) noexcept {
  return events::QuotedDropOf(kind) == events::QuotedDrop::Target ? "target" : "pair";
}

std::string ObservablePartText(const MutualEvent& event, const events::MutualSkySpan& sky,
                               const ZoneRules& zone) {
  if (!event.startUtc || !event.endUtc) {
    return sky.observableFromUtc ? "at its closest approach" : "not at its closest approach";
  }
  if (!sky.observableFromUtc || !sky.observableUntilUtc) {
    return "none of it";
  }
  const bool fromStart = *sky.observableFromUtc == *event.startUtc;
  const bool toEnd = *sky.observableUntilUtc == *event.endUtc;
  if (fromStart && toEnd) {
    return "all of it";
  }
  const auto minute = [&](std::int64_t utc) { return MinuteText(ShowMinute(utc, zone).local); };
  return "from " + (fromStart ? std::string("the start") : minute(*sky.observableFromUtc)) +
         " to " + (toEnd ? std::string("the end") : minute(*sky.observableUntilUtc));
}

std::string NeighboursText(const events::MutualSurroundings& around) {
  if (around.neighbours.empty()) {
    return "none";
  }
  std::string text;
  for (const events::Neighbour& n : around.neighbours) {
    if (!text.empty()) {
      text += ", ";
    }
    text += std::string(MoonName(n.moon)) + " " + FixedText(n.distanceArcsec, 1) + "″";
  }
  return text;
}

std::string MutualActionWords(const events::FoundMutual& event) {
  return (event.kind == MutualKind::Occultation ? "occults " : "eclipses ") +
         std::to_string(event.target) + " " + std::string(MoonName(event.target));
}

std::string MinimumWords(const events::FoundMutual& event) {
  if (event.minima < 2) {
    return {};
  }
  constexpr std::array<const char*, 3> Ordinals{"first", "second", "third"};
  constexpr std::array<const char*, 2> Counts{"double", "triple"};
  if (event.minima <= 3 && event.minimum >= 1) {
    return std::string(Ordinals.at(static_cast<std::size_t>(event.minimum - 1))) +
           " minimum of a " + Counts.at(static_cast<std::size_t>(event.minima - 2)) + " event";
  }
  return "minimum " + std::to_string(event.minimum) + " of " + std::to_string(event.minima) +
         " of one passage";
}

std::string LongBarWords(const events::MutualEvent& event) {
  const char* name = LongBarName(event.longBar);
  return name == nullptr ? std::string()
                         : std::string("bar longer than the passage (") + name + ")";
}

std::string MutualWords(const events::FoundMutual& event) {
  return std::to_string(event.actor) + " " + std::string(MoonName(event.actor)) + " " +
         MutualActionWords(event);
}

std::string MutualText(std::span<const ListedMutual> list, const ZoneRules& zone,
                       const EventSpan& span) {
  if (list.empty()) {
    const char* what = span.observableOnly  ? "No observable mutual events"
                       : span.includeHidden ? "No mutual events"
                                            : "No visible mutual events";
    return std::string(what) + " from " + MinuteMomentText(span.fromUtc, zone) + " to " +
           MinuteMomentText(span.toUtc, zone) + ".\n";
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(list.size() + 1);
  // A header names the columns, the figures as `mutual --help` explains them.
  std::vector<std::string> header{"Date",      "Contacts",      "Greatest",    "Zone",     "Event",
                                  "Magnitude", "Target's drop", "Pair's drop", "Error bar"};
  if (list.front().site) {
    header.insert(header.end(), {"At greatest", "", ""});
  }
  header.emplace_back("Notes");
  rows.push_back(std::move(header));
  for (const ListedMutual& listed : list) {
    const MutualEvent& e = listed.event;
    const std::int64_t first = e.startUtc.value_or(e.maxUtc);
    const ShownMinute shown = ShowMinute(first, zone);
    std::string contacts = "no contact";
    if (e.startUtc && e.endUtc) {
      contacts = MinuteText(shown.local) + "–" + MinuteText(ShowMinute(*e.endUtc, zone).local);
    }
    // The date is the greatest phase's, as the list is kept, though the first contact may
    // fall on the day before it.
    const CivilTime greatest = LocalTime(e.maxUtc, zone);
    std::vector<std::string> row{DateText(greatest),
                                 contacts,
                                 "max " + SecondText(greatest),
                                 zone.AbbreviationAt(e.maxUtc),
                                 MutualWords(e.found),
                                 FixedText(100.0 * e.found.depth.magnitude, 0) + " %",
                                 TargetDropText(e.found),
                                 PairDropText(e.found),
                                 UncertaintyText(e.uncertaintyMinutes)};
    if (listed.site) {
      row.push_back(AltitudeCell("Jupiter", listed.site->sky.jupiter.altitudeDeg));
      row.push_back(AltitudeCell("Sun", listed.site->sky.sunAltitudeDeg));
      row.emplace_back(listed.site->observable ? "observable" : "");
    }
    row.push_back(Flags(e));
    rows.push_back(std::move(row));
  }
  std::vector<bool> right{false, false, false, false, false, true, true, true, true};
  if (list.front().site) {
    right.insert(right.end(), {false, false, false});
  }
  right.push_back(false);
  return AlignedRows(rows, right);
}

namespace {

std::string CsvHeader(bool withSite) {
  std::string text = "kind,actor,target,actor_name,target_name";
  for (const Moment& m : Moments(MutualEvent{})) {
    text += std::string(",") + m.name + "_utc";
  }
  for (const Figure& f : Figures(MutualEvent{})) {
    text += std::string(",") + f.name;
  }
  text += ",visible,on_disk,possible,umbral_possible,in_progress";
  for (const Moment& m : Moments(MutualEvent{})) {
    text += std::string(",") + m.name + "_local";
  }
  text += ",zone,topocentric,minimum,minima,passage_start_utc,passage_end_utc,bar_exceeds_passage";
  if (withSite) {
    text += ",jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,observable";
  }
  text += ",target_magnitude_drop,pair_flux_drop_pct,quoted_drop,limb_distance_arcsec";
  for (const char* name : {"io", "europa", "ganymede", "callisto"}) {
    text += std::string(",") + name + "_distance_arcsec";
  }
  text += ",sun_elongation_deg";
  if (withSite) {
    text +=
        ",jupiter_altitude_start_deg,jupiter_altitude_end_deg,observable_from_utc,"
        "observable_until_utc,observable_from_local,observable_until_local,"
        "observable_fraction";
  }
  text += ",theory\n";
  return text;
}

std::string CsvRow(const ListedMutual& listed, const ZoneRules& zone, bool withSite) {
  const MutualEvent& e = listed.event;
  const events::FoundMutual& f = e.found;
  std::string text = std::string(KindName(f.kind)) + ',' + std::to_string(f.actor) + ',' +
                     std::to_string(f.target) + ',' + std::string(MoonName(f.actor)) + ',' +
                     std::string(MoonName(f.target));
  for (const Moment& m : Moments(e)) {
    text += ',' + (m.utc ? IsoUtcText(*m.utc) : std::string());
  }
  for (const Figure& figure : Figures(e)) {
    text += ',' + NumberText(figure.value);
  }
  text += std::string(e.visible ? ",true" : ",false") + (e.onDisk ? ",true" : ",false") +
          (e.possible ? ",true" : ",false") + (e.umbralPossible ? ",true" : ",false") +
          (e.inProgress ? ",true" : ",false");
  for (const Moment& m : Moments(e)) {
    text += ',' + (m.utc ? LocalIsoText(*m.utc, zone) : std::string());
  }
  text += ',' + CsvField(zone.AbbreviationAt(e.maxUtc));
  text += std::string(f.topocentric ? ",true," : ",false,") + std::to_string(f.minimum) + ',' +
          std::to_string(f.minima);
  for (const std::optional<std::int64_t>& t : {e.startUtc, e.endUtc}) {
    text += ',' + (t ? IsoUtcText(*t) : std::string());
  }
  const char* longBar = LongBarName(e.longBar);
  text += ',' + std::string(longBar == nullptr ? "" : longBar);
  if (withSite) {
    if (listed.site) {
      const events::SkyAtMoment& sky = listed.site->sky;
      for (const double value :
           {sky.jupiter.altitudeDeg, sky.jupiter.azimuthDeg, sky.sunAltitudeDeg}) {
        text += ',' + NumberText(events::RoundToTenth(value));
      }
      text += listed.site->observable ? ",true" : ",false";
    } else {
      text += ",,,,";
    }
  }
  const auto number = [](const std::optional<double>& value) {
    return value ? NumberText(*value) : std::string();
  };
  const auto add = [&](const std::string& field) {
    text += ',';
    text += field;
  };
  add(number(TargetMagnitude(f)));
  add(NumberText(PairFluxPct(f)));
  add(QuotedDropName(f.kind));
  add(NumberText(Rounded(listed.around.limbDistanceArcsec, 1)));
  for (const std::optional<double>& distance : NeighbourDistances(listed.around)) {
    add(number(distance));
  }
  add(NumberText(Rounded(listed.around.sunElongationDeg, 1)));
  if (withSite) {
    if (listed.whole) {
      const events::MutualSkySpan& whole = *listed.whole;
      const auto tenth = [](const std::optional<double>& value) -> std::optional<double> {
        return value ? std::optional<double>(events::RoundToTenth(*value)) : std::nullopt;
      };
      add(number(tenth(whole.jupiterAltitudeStartDeg)));
      add(number(tenth(whole.jupiterAltitudeEndDeg)));
      add(whole.observableFromUtc ? IsoUtcText(*whole.observableFromUtc) : std::string());
      add(whole.observableUntilUtc ? IsoUtcText(*whole.observableUntilUtc) : std::string());
      add(whole.observableFromUtc ? LocalIsoText(*whole.observableFromUtc, zone) : std::string());
      add(whole.observableUntilUtc ? LocalIsoText(*whole.observableUntilUtc, zone) : std::string());
      add(NumberText(Rounded(whole.observableFraction, 2)));
    } else {
      text += ",,,,,,,";
    }
  }
  text += ',' + TheoryName(e.theory) + '\n';
  return text;
}

}  // namespace

nlohmann::ordered_json JsonObject(const ListedMutual& listed, const ZoneRules& zone) {
  const MutualEvent& e = listed.event;
  const events::FoundMutual& f = e.found;
  nlohmann::ordered_json object{{"kind", KindName(f.kind)},
                                {"actor", f.actor},
                                {"target", f.target},
                                {"actor_name", MoonName(f.actor)},
                                {"target_name", MoonName(f.target)}};
  for (const Moment& m : Moments(e)) {
    object[std::string(m.name) + "_utc"] =
        m.utc ? nlohmann::ordered_json(IsoUtcText(*m.utc)) : nlohmann::ordered_json(nullptr);
  }
  for (const Figure& figure : Figures(e)) {
    object[figure.name] = figure.value;
  }
  object["visible"] = e.visible;
  object["on_disk"] = e.onDisk;
  object["possible"] = e.possible;
  object["umbral_possible"] = e.umbralPossible;
  object["in_progress"] = e.inProgress;
  for (const Moment& m : Moments(e)) {
    object[std::string(m.name) + "_local"] =
        m.utc ? nlohmann::ordered_json(LocalIsoText(*m.utc, zone))
              : nlohmann::ordered_json(nullptr);
  }
  object["zone"] = zone.AbbreviationAt(e.maxUtc);
  object["topocentric"] = f.topocentric;
  object["minimum"] = f.minimum;
  object["minima"] = f.minima;
  // The minima of one passage share its exterior contacts.
  object["passage_start_utc"] = e.startUtc ? nlohmann::ordered_json(IsoUtcText(*e.startUtc))
                                           : nlohmann::ordered_json(nullptr);
  object["passage_end_utc"] =
      e.endUtc ? nlohmann::ordered_json(IsoUtcText(*e.endUtc)) : nlohmann::ordered_json(nullptr);
  const char* longBar = LongBarName(e.longBar);
  object["bar_exceeds_passage"] =
      longBar == nullptr ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(longBar);
  if (listed.site) {
    const events::SkyAtMoment& sky = listed.site->sky;
    object["jupiter_altitude_deg"] = events::RoundToTenth(sky.jupiter.altitudeDeg);
    object["jupiter_azimuth_deg"] = events::RoundToTenth(sky.jupiter.azimuthDeg);
    object["sun_altitude_deg"] = events::RoundToTenth(sky.sunAltitudeDeg);
    object["observable"] = listed.site->observable;
  }
  const auto orNull = [](const auto& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  object["target_magnitude_drop"] = orNull(TargetMagnitude(f));
  object["pair_flux_drop_pct"] = PairFluxPct(f);
  object["quoted_drop"] = QuotedDropName(f.kind);
  object["limb_distance_arcsec"] = Rounded(listed.around.limbDistanceArcsec, 1);
  nlohmann::ordered_json neighbours = nlohmann::ordered_json::array();
  for (const events::Neighbour& n : listed.around.neighbours) {
    neighbours.push_back({{"moon", n.moon},
                          {"moon_name", MoonName(n.moon)},
                          {"distance_arcsec", Rounded(n.distanceArcsec, 1)}});
  }
  object["neighbours"] = std::move(neighbours);
  object["sun_elongation_deg"] = Rounded(listed.around.sunElongationDeg, 1);
  if (listed.whole) {
    const events::MutualSkySpan& whole = *listed.whole;
    const auto tenth = [](const std::optional<double>& value) -> std::optional<double> {
      return value ? std::optional<double>(events::RoundToTenth(*value)) : std::nullopt;
    };
    const auto text = [](const std::optional<std::int64_t>& t, auto write) {
      return t ? nlohmann::ordered_json(write(*t)) : nlohmann::ordered_json(nullptr);
    };
    const auto local = [&](std::int64_t t) { return LocalIsoText(t, zone); };
    object["jupiter_altitude_start_deg"] = orNull(tenth(whole.jupiterAltitudeStartDeg));
    object["jupiter_altitude_end_deg"] = orNull(tenth(whole.jupiterAltitudeEndDeg));
    object["observable_from_utc"] = text(whole.observableFromUtc, IsoUtcText);
    object["observable_until_utc"] = text(whole.observableUntilUtc, IsoUtcText);
    object["observable_from_local"] = text(whole.observableFromUtc, local);
    object["observable_until_local"] = text(whole.observableUntilUtc, local);
    object["observable_fraction"] = Rounded(whole.observableFraction, 2);
  }
  object["theory"] = TheoryName(e.theory);
  return object;
}

namespace {

std::string Description(const ListedMutual& listed) {
  const MutualEvent& e = listed.event;
  const events::FoundMutual& f = e.found;
  const std::string actor{MoonName(f.actor)};
  const std::string target{MoonName(f.target)};
  std::string text = f.kind == MutualKind::Occultation
                         ? actor + " passes in front of " + target + " as seen from the Earth."
                         : actor + "'s shadow falls on " + target + ".";
  if (!e.startUtc) {
    text += " Closest approach at " + IsoUtcText(e.maxUtc) + ", the disks " +
            FixedText(f.leastSeparationKm - f.outerContactKm, 0) + " km apart, less than the " +
            FixedText(f.acrossErrorKm, 0) + " km the positions may be off.";
  } else {
    // Both depths, each named, the one the field quotes for the kind said so.
    const bool eclipse = f.kind == MutualKind::Eclipse;
    text += " Greatest phase at " + IsoUtcText(e.maxUtc) + ": " +
            FixedText(100.0 * f.depth.magnitude, 0) + " % of " + target + "'s diameter " +
            (eclipse ? "in the umbra" : "covered") + "; " + target + "'s own light drops " +
            TargetDropText(f) + (eclipse ? " (the figure quoted for an eclipse)" : "") +
            "; the pair's combined light drops " + PairDropText(f) +
            (eclipse ? "" : " (the figure quoted for an occultation)") + ".";
  }
  if (e.umbralStartUtc && e.umbralEndUtc) {
    text += " In the umbra from " + IsoUtcText(*e.umbralStartUtc) + " to " +
            IsoUtcText(*e.umbralEndUtc) + ".";
  }
  if (f.minima > 1) {
    std::string words = MinimumWords(f);
    words.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(words.front())));
    text += " " + words + ": the passage comes closest " + std::to_string(f.minima) +
            " times without leaving contact in between.";
  }
  text += " The times are uncertain by " + UncertaintyText(e.uncertaintyMinutes) + ".";
  if (e.longBar == events::LongBar::Positions) {
    text +=
        " That is longer than the passage: the moons' places along their track are less "
        "sure than the distance the pair covers in it.";
  } else if (e.longBar == events::LongBar::Clock) {
    text +=
        " That is longer than the passage: the clock's offset from TT is that unsure so far "
        "from now.";
  }
  if (f.topocentric) {
    text += " Times as seen from the site.";
  }
  if (e.umbralPossible) {
    text += e.umbralStartUtc ? " It reaches the umbra by less than the error: it may not."
                             : " It misses the umbra by less than the error: it may reach it.";
  }
  if (e.possible) {
    text += e.startUtc ? " It touches by less than the error: it may not happen."
                       : " It misses by less than the error: it may happen.";
  }
  if (e.inProgress) {
    text += " It is under way when the list begins.";
  }
  if (e.onDisk) {
    text += " " + target + " stands in front of Jupiter's disk.";
  }
  if (!e.visible) {
    text += " " + target + " cannot be seen from the Earth then.";
  }
  if (listed.site) {
    text += " From the site Jupiter stands " + DegreesText(listed.site->sky.jupiter.altitudeDeg) +
            " high and the Sun at " + DegreesText(listed.site->sky.sunAltitudeDeg) +
            (listed.site->observable ? ": observable." : ": not observable.");
  }
  return text + " " + TheorySentence(e.theory);
}

}  // namespace

std::string MutualUid(const MutualEvent& event) {
  const events::FoundMutual& f = event.found;
  return "mutual-" + std::to_string(f.actor) + (f.kind == MutualKind::Occultation ? "o" : "e") +
         std::to_string(f.target) + "-" + BasicUtcText(event.maxUtc) + "@" +
         std::string(CalendarUidDomain);
}

CalendarEntry MutualCalendarEntry(const ListedMutual& listed) {
  const MutualEvent& e = listed.event;
  // The depth the field quotes for the kind, named.
  const events::FoundMutual& f = e.found;
  const std::string quoted =
      events::QuotedDropOf(f.kind) == events::QuotedDrop::Target
          ? FixedText(100.0 * f.depth.fluxDrop, 0) + " % of " + std::string(MoonName(f.target)) +
                "'s light"
          : FixedText(100.0 * events::PairFluxDrop(f.actor - 1, f.target - 1, f.depth.fluxDrop),
                      0) +
                " % of the pair's light";
  std::string summary =
      MutualWords(f) + ", " + quoted + " " + UncertaintyText(e.uncertaintyMinutes);
  if (e.inProgress) {
    summary += " (in progress)";
  }
  if (e.found.minima > 1) {
    summary += " (" + MinimumWords(e.found) + ")";
  }
  if (e.possible) {
    summary += " (possible)";
  }
  if (!e.visible) {
    summary += " (hidden)";
  }
  const bool whole = e.startUtc && e.endUtc;
  return {MutualUid(e), whole ? *e.startUtc : e.maxUtc, whole ? e.endUtc : std::nullopt, summary,
          Description(listed)};
}

namespace {

// The list as given: the search has kept what the query asks for.
class MutualTextList final : public ListWriter<ListedMutual> {
 public:
  MutualTextList(std::ostream& out, const ZoneRules& zone, const EventSpan& span)
      : out_(out), zone_(zone), span_(span) {}
  // Its columns are as wide as their widest cells: the lines wait for the last event.
  void Add(std::span<const ListedMutual> next) override {
    list_.insert(list_.end(), next.begin(), next.end());
  }
  void Finish() override { out_ << MutualText(list_, zone_, span_); }

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  EventSpan span_;
  std::vector<ListedMutual> list_;
};

class MutualCsvList final : public ListWriter<ListedMutual> {
 public:
  MutualCsvList(std::ostream& out, const ZoneRules& zone, bool withSite)
      : out_(out), zone_(zone), withSite_(withSite) {
    out_ << CsvHeader(withSite);
  }
  void Add(std::span<const ListedMutual> next) override {
    for (const ListedMutual& listed : next) {
      out_ << CsvRow(listed, zone_, withSite_);
    }
  }
  void Finish() override {}

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  bool withSite_;
};

class MutualJsonList final : public ListWriter<ListedMutual> {
 public:
  MutualJsonList(std::ostream& out, const ZoneRules& zone) : array_(out), zone_(zone) {}
  void Add(std::span<const ListedMutual> next) override {
    for (const ListedMutual& listed : next) {
      array_.Add(JsonObject(listed, zone_));
    }
  }
  void Finish() override { array_.Finish(); }

 private:
  JsonArray array_;
  const ZoneRules& zone_;
};

class MutualCalendarList final : public ListWriter<ListedMutual> {
 public:
  MutualCalendarList(std::ostream& out, const CalendarContext& context) : calendar_(out, context) {}
  void Add(std::span<const ListedMutual> next) override {
    for (const ListedMutual& listed : next) {
      calendar_.Add(MutualCalendarEntry(listed));
    }
  }
  void Finish() override { calendar_.Finish(); }

 private:
  CalendarStream calendar_;
};

}  // namespace

std::unique_ptr<ListWriter<ListedMutual>> MutualTextWriter(std::ostream& out, const ZoneRules& zone,
                                                           const EventSpan& span) {
  return std::make_unique<MutualTextList>(out, zone, span);
}

std::unique_ptr<ListWriter<ListedMutual>> MutualCsvWriter(std::ostream& out, const ZoneRules& zone,
                                                          bool withSite) {
  return std::make_unique<MutualCsvList>(out, zone, withSite);
}

std::unique_ptr<ListWriter<ListedMutual>> MutualJsonWriter(std::ostream& out,
                                                           const ZoneRules& zone) {
  return std::make_unique<MutualJsonList>(out, zone);
}

std::unique_ptr<ListWriter<ListedMutual>> MutualCalendarWriter(std::ostream& out,
                                                               const CalendarContext& context) {
  return std::make_unique<MutualCalendarList>(out, context);
}

}  // namespace jovilabe::io
