#include "cli/event_formats.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/civil_time.hpp"

namespace jovilabe::cli {

namespace {

// Terminal columns of a UTF-8 text: one per character (all of ours are narrow).
std::size_t DisplayWidth(std::string_view text) noexcept {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Shortest text that reads back as the same double, as JSON writes numbers.
std::string NumberText(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

// The uncertainty for scripts, in minutes to a hundredth (about half a second): more digits
// than the figure deserves would only be noise.
double UncertaintyValue(double minutes) noexcept {
  return std::round(minutes * 100.0) / 100.0;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  quoted += '"';
  return quoted;
}

// The site's columns of a text row.
void AddSiteCells(std::vector<std::string>& row, const std::optional<SiteView>& site) {
  if (!site) {
    return;
  }
  row.push_back(AltitudeCell("Jupiter", site->sky.jupiter.altitudeDeg));
  row.push_back(AltitudeCell("Sun", site->sky.sunAltitudeDeg));
  row.emplace_back(site->observable ? "observable" : "");
}

std::string CsvSiteHeader(bool withSite) {
  return withSite ? ",jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,observable" : "";
}

std::string CsvSiteCells(const std::optional<SiteView>& site) {
  std::string cells;
  if (site) {
    for (const double value :
         {site->sky.jupiter.altitudeDeg, site->sky.jupiter.azimuthDeg, site->sky.sunAltitudeDeg}) {
      cells += ',';
      cells += NumberText(events::RoundToTenth(value));
    }
    cells += site->observable ? ",true" : ",false";
  }
  return cells;
}

void AddSiteFields(nlohmann::ordered_json& object, const std::optional<SiteView>& site) {
  if (!site) {
    return;
  }
  object["jupiter_altitude_deg"] = events::RoundToTenth(site->sky.jupiter.altitudeDeg);
  object["jupiter_azimuth_deg"] = events::RoundToTenth(site->sky.jupiter.azimuthDeg);
  object["sun_altitude_deg"] = events::RoundToTenth(site->sky.sunAltitudeDeg);
  object["observable"] = site->observable;
}

std::string NothingLine(std::string_view what, const ZoneRules& zone, const EventSpan& span) {
  return std::string(what) + " from " + MinuteMomentText(span.fromUtc, zone) + " to " +
         MinuteMomentText(span.toUtc, zone) + ".\n";
}

std::string DumpJson(const nlohmann::ordered_json& json) {
  // A zone abbreviation is the one text from outside; one that is not UTF-8 is mended, not fatal.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string AlignedRows(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned) {
  std::vector<std::size_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  std::string text;
  for (const auto& row : rows) {
    std::size_t used = row.size();
    while (used > 0 && row[used - 1].empty()) {
      --used;
    }
    std::string line;
    for (std::size_t i = 0; i < used; ++i) {
      const std::string padding(widths[i] - DisplayWidth(row[i]), ' ');
      if (i > 0) {
        line += "  ";
      }
      if (rightAligned[i]) {
        line += padding + row[i];
      } else {
        line += row[i];
        if (i + 1 < used) {
          line += padding;
        }
      }
    }
    text += line;
    text += '\n';
  }
  return text;
}

ShownMinute ShowMinute(std::int64_t utcSeconds, const ZoneRules& zone) {
  const std::int64_t rounded = RoundToMinute(utcSeconds);
  return {CivilFromSeconds(rounded - std::int64_t{zone.BiasAt(rounded)} * 60),
          zone.AbbreviationAt(rounded)};
}

std::string_view MoonName(int moon) noexcept {
  return moon >= 1 && moon <= 4 ? events::MoonNames[static_cast<std::size_t>(moon - 1)] : "?";
}

std::string EventWords(events::EventKind kind) {
  std::string words{events::EventName(kind)};
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

std::string UncertaintyText(double minutes) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), minutes,
                                    std::chars_format::fixed, 1);
  return "±" + std::string(buffer.data(), result.ptr) + " min";
}

std::string DegreesText(double degrees) {
  std::array<char, 64> buffer{};
  const double shown = events::RoundToTenth(degrees);
  // No "-0.0".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    shown == 0 ? 0.0 : shown, std::chars_format::fixed, 1);
  return std::string(buffer.data(), result.ptr) + "°";
}

std::string AltitudeCell(std::string_view body, double degrees) {
  std::string value = DegreesText(degrees);
  // "-31.0°" is the widest: pad on the left to line the numbers up.
  std::string cell(body);
  cell += ' ';
  cell.append(value.size() < 7 ? 7 - value.size() : 0, ' ');
  cell += value;
  return cell;
}

std::string MinuteMomentText(std::int64_t utcSeconds, const ZoneRules& zone) {
  const ShownMinute shown = ShowMinute(utcSeconds, zone);
  return DateText(shown.local) + "  " + MinuteText(shown.local) + "  " + shown.zone;
}

std::string EventsText(std::span<const ListedEvent> list, const ZoneRules& zone,
                       const EventSpan& span) {
  if (list.empty()) {
    const char* what = span.observableOnly  ? "No observable events"
                       : span.includeHidden ? "No events"
                                            : "No visible events";
    return NothingLine(what, zone, span);
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(list.size());
  for (const ListedEvent& listed : list) {
    const events::SatelliteEvent& event = listed.event;
    const ShownMinute shown = ShowMinute(event.utcSeconds, zone);
    std::vector<std::string> row{
        DateText(shown.local),
        MinuteText(shown.local),
        shown.zone,
        std::to_string(event.moon) + " " + std::string(MoonName(event.moon)),
        EventWords(event.kind),
        UncertaintyText(event.uncertaintyMinutes)};
    AddSiteCells(row, listed.site);
    row.push_back(event.visible ? "" : "(hidden)");
    rows.push_back(std::move(row));
  }
  std::vector<bool> right{false, false, false, false, false, true};
  if (list.front().site) {
    right.insert(right.end(), {false, false, false});
  }
  right.push_back(false);
  return AlignedRows(rows, right);
}

std::string EventsCsv(std::span<const ListedEvent> list, const ZoneRules& zone, bool withSite) {
  std::string text = "utc,local,zone,moon,moon_name,event,uncertainty_min,visible" +
                     CsvSiteHeader(withSite) + "\n";
  for (const ListedEvent& listed : list) {
    const events::SatelliteEvent& event = listed.event;
    const std::int32_t bias = zone.BiasAt(event.utcSeconds);
    text += IsoUtcText(event.utcSeconds) + ',' + IsoLocalText(event.utcSeconds, bias) + ',' +
            CsvField(zone.AbbreviationAt(event.utcSeconds)) + ',' + std::to_string(event.moon) +
            ',' + std::string(MoonName(event.moon)) + ',' +
            std::string(events::EventName(event.kind)) + ',' +
            NumberText(UncertaintyValue(event.uncertaintyMinutes)) + ',' +
            (event.visible ? "true" : "false") + CsvSiteCells(listed.site) + '\n';
  }
  return text;
}

std::string EventsJson(std::span<const ListedEvent> list, const ZoneRules& zone) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const ListedEvent& listed : list) {
    const events::SatelliteEvent& event = listed.event;
    const std::int32_t bias = zone.BiasAt(event.utcSeconds);
    nlohmann::ordered_json object{{"utc", IsoUtcText(event.utcSeconds)},
                                  {"local", IsoLocalText(event.utcSeconds, bias)},
                                  {"zone", zone.AbbreviationAt(event.utcSeconds)},
                                  {"moon", event.moon},
                                  {"moon_name", MoonName(event.moon)},
                                  {"event", events::EventName(event.kind)},
                                  {"uncertainty_min", UncertaintyValue(event.uncertaintyMinutes)},
                                  {"visible", event.visible}};
    AddSiteFields(object, listed.site);
    array.push_back(std::move(object));
  }
  return DumpJson(array);
}

std::string TransitsText(std::span<const ListedTransit> list, const ZoneRules& zone,
                         const EventSpan& span) {
  if (list.empty()) {
    return NothingLine(
        span.observableOnly ? "No observable Red Spot transits" : "No Red Spot transits", zone,
        span);
  }
  std::vector<std::vector<std::string>> rows;
  for (const ListedTransit& listed : list) {
    const ShownMinute shown = ShowMinute(listed.transit.utcSeconds, zone);
    std::vector<std::string> row{DateText(shown.local), MinuteText(shown.local), shown.zone,
                                 "Red Spot transit",
                                 UncertaintyText(listed.transit.uncertaintyMinutes)};
    AddSiteCells(row, listed.site);
    rows.push_back(std::move(row));
  }
  std::vector<bool> right{false, false, false, false, true};
  if (list.front().site) {
    right.insert(right.end(), {false, false, false});
  }
  return AlignedRows(rows, right);
}

std::string TransitsCsv(std::span<const ListedTransit> list, const ZoneRules& zone, bool withSite) {
  std::string text =
      "utc,local,zone,system2_longitude_deg,uncertainty_min" + CsvSiteHeader(withSite) + "\n";
  for (const ListedTransit& listed : list) {
    const std::int64_t utc = listed.transit.utcSeconds;
    text += IsoUtcText(utc) + ',' + IsoLocalText(utc, zone.BiasAt(utc)) + ',' +
            CsvField(zone.AbbreviationAt(utc)) + ',' + NumberText(listed.longitudeDeg) + ',' +
            NumberText(UncertaintyValue(listed.transit.uncertaintyMinutes)) +
            CsvSiteCells(listed.site) + '\n';
  }
  return text;
}

std::string TransitsJson(std::span<const ListedTransit> list, const ZoneRules& zone) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const ListedTransit& listed : list) {
    const std::int64_t utc = listed.transit.utcSeconds;
    nlohmann::ordered_json object{
        {"utc", IsoUtcText(utc)},
        {"local", IsoLocalText(utc, zone.BiasAt(utc))},
        {"zone", zone.AbbreviationAt(utc)},
        {"system2_longitude_deg", listed.longitudeDeg},
        {"uncertainty_min", UncertaintyValue(listed.transit.uncertaintyMinutes)}};
    AddSiteFields(object, listed.site);
    array.push_back(std::move(object));
  }
  return DumpJson(array);
}

}  // namespace jovilabe::cli
