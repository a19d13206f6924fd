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

// Rows of cells written in columns two spaces apart, each column as wide as its widest cell;
// right-aligned where asked. Trailing empty cells leave no trailing blanks.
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

// "2016-01-02 08:01 EST" of a moment rounded to the minute.
std::string MinuteMomentText(std::int64_t utcSeconds, const ZoneRules& zone) {
  const std::int64_t rounded = RoundToMinute(utcSeconds);
  const CivilTime local = CivilFromSeconds(rounded - std::int64_t{zone.BiasAt(rounded)} * 60);
  return DateText(local) + " " + MinuteText(local) + " " + zone.AbbreviationAt(rounded);
}

}  // namespace

std::string_view MoonName(int moon) noexcept {
  constexpr std::array<std::string_view, 4> Names{"Io", "Europa", "Ganymede", "Callisto"};
  return moon >= 1 && moon <= 4 ? Names[static_cast<std::size_t>(moon - 1)] : "?";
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

std::string EventsText(std::span<const events::SatelliteEvent> list, const ZoneRules& zone,
                       const EventSpan& span) {
  if (list.empty()) {
    return std::string(span.includeHidden ? "No events" : "No visible events") + " from " +
           MinuteMomentText(span.fromUtc, zone) + " to " + MinuteMomentText(span.toUtc, zone) +
           ".\n";
  }
  std::vector<std::vector<std::string>> rows;
  rows.reserve(list.size());
  for (const events::SatelliteEvent& event : list) {
    const std::int64_t rounded = RoundToMinute(event.utcSeconds);
    const CivilTime local = CivilFromSeconds(rounded - std::int64_t{zone.BiasAt(rounded)} * 60);
    rows.push_back({DateText(local), MinuteText(local), zone.AbbreviationAt(rounded),
                    std::to_string(event.moon) + " " + std::string(MoonName(event.moon)),
                    EventWords(event.kind), UncertaintyText(event.uncertaintyMinutes),
                    event.visible ? "" : "(hidden)"});
  }
  return AlignedRows(rows, {false, false, false, false, false, true, false});
}

std::string EventsCsv(std::span<const events::SatelliteEvent> list, const ZoneRules& zone) {
  std::string text = "utc,local,zone,moon,moon_name,event,uncertainty_min,visible\n";
  for (const events::SatelliteEvent& event : list) {
    const std::int32_t bias = zone.BiasAt(event.utcSeconds);
    text += IsoUtcText(event.utcSeconds) + ',' + IsoLocalText(event.utcSeconds, bias) + ',' +
            CsvField(zone.AbbreviationAt(event.utcSeconds)) + ',' + std::to_string(event.moon) +
            ',' + std::string(MoonName(event.moon)) + ',' +
            std::string(events::EventName(event.kind)) + ',' +
            NumberText(UncertaintyValue(event.uncertaintyMinutes)) + ',' +
            (event.visible ? "true" : "false") + '\n';
  }
  return text;
}

std::string EventsJson(std::span<const events::SatelliteEvent> list, const ZoneRules& zone) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const events::SatelliteEvent& event : list) {
    const std::int32_t bias = zone.BiasAt(event.utcSeconds);
    array.push_back({{"utc", IsoUtcText(event.utcSeconds)},
                     {"local", IsoLocalText(event.utcSeconds, bias)},
                     {"zone", zone.AbbreviationAt(event.utcSeconds)},
                     {"moon", event.moon},
                     {"moon_name", MoonName(event.moon)},
                     {"event", events::EventName(event.kind)},
                     {"uncertainty_min", UncertaintyValue(event.uncertaintyMinutes)},
                     {"visible", event.visible}});
  }
  // A zone abbreviation is the one text from outside; one that is not UTF-8 is mended, not fatal.
  return array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace jovilabe::cli
