/*
 * Turns lists of moon events and Red Spot transits into aligned text, CSV and JSON, together with
 * the small text helpers these formats share. A writer takes the list in batches through Add,
 * drops entries with IsShown, converts each time to the zone's local time and sends the row to the
 * stream at once. Finish then closes the output, so it must come once, after the last batch. The
 * text writers fix their column widths before the first row because they never see the whole list.
 * EventsText and TransitsText run such a writer over a complete list and return the string.
 */
#include "io/event_formats.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "io/civil_time.hpp"
#include "io/json_records.hpp"
#include "io/public_records.hpp"

namespace jovilabe::io {

namespace {

// Terminal columns of a UTF-8 text: one per character (all of ours are narrow).
std::size_t DisplayWidth(std::string_view text) noexcept {
  // Bytes of the form 10xxxxxx continue a character and are skipped, so what is counted is the
  // lead bytes. "±0.6 min" is 9 bytes but 8 columns, because "±" takes two bytes.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Shortest text that reads back as the same double, as JSON writes numbers.
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
  // to_chars also ignores the locale, so the decimal sign stays a point and cannot be mistaken for
  // a CSV comma.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

// The site's columns of a text row.
void AddSiteCells(std::vector<std::string>& row, const std::optional<jovilabe::SiteView>& site) {
  // With no site nothing is added, not even empty cells, so the caller's columns must have been
  // laid out without the site too. Otherwise the cells that follow would land in the wrong
  // columns.
  if (!site) {
    return;
  }
  row.push_back(AltitudeCell("Jupiter", site->jupiter.altitudeDeg));
  row.push_back(AltitudeCell("Sun", site->sunAltitudeDeg));
  // The empty cell holds the column's place, so a "(hidden)" after it still lines up.
  row.emplace_back(site->observable ? "observable" : "");
}

// The header starts with a comma because it is joined onto columns already written. Its names must
// keep the order in which CsvSiteCells writes the values.
std::string CsvSiteHeader(bool withSite) {
  return withSite ? ",jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,observable" : "";
}

// Each value brings its own leading comma, so an entry without a site adds nothing to the line.
// That fits a header made with withSite false; with withSite true, each entry needs a site or its
// row comes out four fields short.
std::string CsvSiteCells(const std::optional<jovilabe::SiteView>& site) {
  std::string cells;
  if (site) {
    for (const double value :
         {site->jupiter.altitudeDeg, site->jupiter.azimuthDeg, site->sunAltitudeDeg}) {
      cells += ',';
      cells += NumberText(events::RoundToTenth(value));
    }
    cells += site->observable ? ",true" : ",false";
  }
  return cells;
}

// An ordered_json keeps the order of insertion, so the place of this call among the caller's own
// fields decides where the site's fields appear.
void AddSiteFields(nlohmann::ordered_json& object, const std::optional<jovilabe::SiteView>& site) {
  if (!site) {
    return;
  }
  object["jupiter_altitude_deg"] = events::RoundToTenth(site->jupiter.altitudeDeg);
  object["jupiter_azimuth_deg"] = events::RoundToTenth(site->jupiter.azimuthDeg);
  object["sun_altitude_deg"] = events::RoundToTenth(site->sunAltitudeDeg);
  object["observable"] = site->observable;
}

std::string NothingLine(std::string_view what, const ZoneRules& zone, const EventSpan& span) {
  return std::string(what) + " from " + MinuteMomentText(span.fromUtc, zone) + " to " +
         MinuteMomentText(span.toUtc, zone) + ".\n";
}

}  // namespace

std::string TheoryName(events::MoonTheory theory) {
  return std::string(events::MoonTheoryName(theory));
}

// Whatever is not L12 maps to the corrected theory, so a further value in the public enum would
// need a case of its own here.
events::MoonTheory CoreTheory(jovilabe::Theory theory) noexcept {
  return theory == jovilabe::Theory::L12 ? events::MoonTheory::L12 : events::MoonTheory::L12Jup365;
}

std::string TheoryName(jovilabe::Theory theory) {
  return TheoryName(CoreTheory(theory));
}

std::string TheorySentence(jovilabe::Theory theory) {
  return TheorySentence(CoreTheory(theory));
}

std::string TheorySentence(events::MoonTheory theory) {
  return std::string(theory == events::MoonTheory::L12
                         ? "Computed with the moons of the L1.2 theory alone"
                         : "Computed with the moons of L1.2 corrected to JPL's JUP365") +
         " (" + TheoryName(theory) + ").";
}

// Text is quoted only if it holds a comma, a quote or a line break, and quotes inside are then
// doubled: a"b becomes "a""b". Other text passes through unchanged.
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

// The separator goes before an object, not after it, since at the time of writing it is unknown
// whether another will follow. The first call opens the array with "[" and later ones write a
// comma. Bytes that are not valid UTF-8 are replaced; the library's default would be to throw in
// the middle of the output.
void JsonArray::Add(const nlohmann::ordered_json& object) {
  const std::string text =
      object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string indented = "  ";
  for (const char c : text) {
    indented += c;
    // JSON escapes line breaks inside strings, so a raw one here belongs to the layout, and
    // indenting after it cannot alter a value.
    if (c == '\n') {
      indented += "  ";
    }
  }
  out_ << (any_ ? ",\n" : "[\n") << indented;
  any_ = true;
}

// If nothing was added the opening bracket has not been written either, so both are written here
// and an empty list is still valid JSON.
void JsonArray::Finish() {
  out_ << (any_ ? "\n]\n" : "[]\n");
}

// Lays out one row with two spaces between cells. Empty cells at the end are dropped, and a
// left-aligned last cell gets no padding, so these leave no trailing blanks. An empty cell in the
// middle is still padded to keep later columns in place.
std::string AlignedRow(const std::vector<std::string>& row, const std::vector<std::size_t>& widths,
                       const std::vector<bool>& rightAligned) {
  std::size_t used = row.size();
  while (used > 0 && row[used - 1].empty()) {
    --used;
  }
  std::string line;
  for (std::size_t i = 0; i < used; ++i) {
    const std::size_t width = DisplayWidth(row[i]);
    // The comparison comes before the subtraction because the sizes are unsigned: a cell wider
    // than its column would otherwise ask for an enormous padding. Such a cell is written whole
    // and pushes the rest of its row to the right.
    const std::string padding(i < widths.size() && widths[i] > width ? widths[i] - width : 0, ' ');
    if (i > 0) {
      line += "  ";
    }
    if (i < rightAligned.size() && rightAligned[i]) {
      line += padding + row[i];
    } else {
      line += row[i];
      if (i + 1 < used) {
        line += padding;
      }
    }
  }
  line += '\n';
  return line;
}

// Needs the whole table at hand: one pass finds the widest cell of each column, a second writes
// the rows. The number of columns measured comes from rightAligned, so cells beyond it are written
// without padding.
std::string AlignedRows(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& rightAligned) {
  std::vector<std::size_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  std::string text;
  for (const auto& row : rows) {
    text += AlignedRow(row, widths, rightAligned);
  }
  return text;
}

ShownMinute ShowMinute(std::int64_t utcSeconds, const ZoneRules& zone) {
  // The local time is rounded, not the universal one: an offset may have seconds.
  LocalMoment local = zone.ToLocal(utcSeconds);
  // The date and the clock are both taken from the rounded seconds, so a time that rounds up to
  // midnight shows the next day's date as well.
  return {CivilFromSeconds(RoundToMinute(local.localSeconds)), std::move(local.abbreviation)};
}

// Moons are numbered from 1 and the table from 0. The range check keeps a number outside 1 to 4
// from reading past the table and gives "?" instead.
std::string_view MoonName(int moon) noexcept {
  return moon >= 1 && moon <= 4 ? events::MoonNames[static_cast<std::size_t>(moon - 1)] : "?";
}

// Makes the words from the machine name, so "transit_start" reads "transit start" and there is no
// second list of names to keep in step.
std::string EventWords(events::EventKind kind) {
  std::string words{events::EventName(kind)};
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

std::string EventWords(jovilabe::EventKind kind) {
  // The cast carries the number across, so the two EventKind enums must list the same kinds with
  // the same values. Reordering one alone would give events the wrong names.
  return EventWords(static_cast<events::EventKind>(kind));
}

std::string_view EventName(jovilabe::EventKind kind) noexcept {
  return events::EventName(static_cast<events::EventKind>(kind));
}

std::string UncertaintyText(double minutes) {
  // A bar under a tenth of a minute (the corrected moons give many of a second or so) keeps a
  // second figure, and at least 0.01, so that it never reads as no error at all.
  const bool short_ = minutes < 0.095;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    short_ ? std::max(minutes, 0.01) : minutes,
                                    std::chars_format::fixed, short_ ? 2 : 1);
  return "±" + std::string(buffer.data(), result.ptr) + " min";
}

// The figure for CSV and JSON: hundredths from 0.005 up, thousandths below, and at least 0.001 so
// that it is not written as zero. Thus 0.637 gives 0.64, 0.0042 gives 0.004 and 0.0001 gives
// 0.001.
double UncertaintyValue(double minutes) noexcept {
  if (minutes >= 0.005) {
    return std::round(minutes * 100.0) / 100.0;
  }
  return std::max(std::round(minutes * 1000.0) / 1000.0, 0.001);
}

// A small negative angle such as -0.04 rounds to negative zero, which compares equal to 0 and is
// replaced by plain 0.0 before it is written.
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
  // The 7 counts bytes, not columns: the degree sign takes two. "5.2°" is 5 bytes and gets two
  // spaces in front. Since each value ends in the same sign, equal bytes here also mean equal
  // columns.
  cell.append(value.size() < 7 ? 7 - value.size() : 0, ' ');
  cell += value;
  return cell;
}

std::string MinuteMomentText(std::int64_t utcSeconds, const ZoneRules& zone) {
  const ShownMinute shown = ShowMinute(utcSeconds, zone);
  return DateText(shown.local) + "  " + MinuteText(shown.local) + "  " + shown.zone;
}

// Two filters in turn: a hidden event falls out unless the span includes hidden ones, then
// observableOnly leaves the choice to CanWatch. An event without a site counts as not observable
// there.
bool IsShown(const jovilabe::Event& event, const EventSpan& span) noexcept {
  if (!event.visible && !span.includeHidden) {
    return false;
  }
  return !span.observableOnly ||
         events::CanWatch(event.site && event.site->observable, event.visible);
}

// A transit has no visible flag, so true is passed in its place and includeHidden plays no part.
bool IsShown(const jovilabe::RedSpotTransit& transit, const EventSpan& span) noexcept {
  return !span.observableOnly || events::CanWatch(transit.site && transit.site->observable, true);
}

namespace {

// The widths of the text's columns, fixed before its first line: the widest cell each column
// can hold (the uncertainty's column widens if a wider figure comes).
struct TextColumns {
  // Both vectors are indexed by column, so whatever adds a width must add its alignment in the
  // same step.
  std::vector<std::size_t> widths;
  std::vector<bool> right;
  std::size_t uncertainty = 0;  // the uncertainty's column
};

constexpr std::size_t DateWidth = 10;        // "2016-01-02"
constexpr std::size_t MinuteWidth = 5;       // "08:01"
constexpr std::size_t BarWidth = 8;          // "±0.6 min"
constexpr std::size_t ObservableWidth = 10;  // "observable"

std::size_t WidestMoonCell() {
  std::size_t widest = 0;
  for (int moon = 1; moon <= 4; ++moon) {
    // The 2 is for the moon's digit and the space after it, as TextOfEvents::Add builds the cell.
    widest = std::max(widest, 2 + MoonName(moon).size());
  }
  return widest;
}

// Measures the words themselves, so a longer name in AllEventKinds widens the column without a
// change here.
std::size_t WidestEventWords() {
  std::size_t widest = 0;
  for (const events::EventKind kind : events::AllEventKinds) {
    widest = std::max(widest, EventWords(kind).size());
  }
  return widest;
}

// Adds three columns in the order in which AddSiteCells adds its cells; the two must change
// together. The angle of -31.0 is only a sample of the widest usual value.
void AddSiteColumns(TextColumns& columns, bool withSite) {
  if (withSite) {
    // The altitude cells are padded to one width already: "Jupiter -31.0°", "Sun  23.4°".
    columns.widths.insert(columns.widths.end(),
                          {DisplayWidth(AltitudeCell("Jupiter", -31.0)),
                           DisplayWidth(AltitudeCell("Sun", -31.0)), ObservableWidth});
    columns.right.insert(columns.right.end(), {false, false, false});
  }
}

// Writes a row as soon as its event comes, so a long list need not be held in memory. The stream
// and the zone are kept by reference and must outlive the writer, while the span is copied.
// withSite must match the events: a row with site cells but no columns for them, or the reverse,
// goes out of line.
class TextOfEvents final : public ListWriter<jovilabe::Event> {
 public:
  TextOfEvents(std::ostream& out, const ZoneRules& zone, const EventSpan& span, bool withSite)
      : out_(out), zone_(zone), span_(span) {
    // The order here is the order of the cells in Add. The zone's width is asked for the whole
    // span, as the abbreviation can change within it, for instance with summer time.
    columns_.widths = {
        DateWidth,        MinuteWidth,        zone.WidestAbbreviation(span.fromUtc, span.toUtc),
        WidestMoonCell(), WidestEventWords(), BarWidth};
    columns_.right = {false, false, false, false, false, true};
    columns_.uncertainty = 5;
    AddSiteColumns(columns_, withSite);
    // The last column holds "(hidden)" or nothing. It needs no width, since a left-aligned last
    // cell is not padded.
    columns_.widths.push_back(0);
    columns_.right.push_back(false);
  }
  void Add(std::span<const jovilabe::Event> next) override {
    for (const jovilabe::Event& event : next) {
      if (!IsShown(event, span_)) {
        continue;
      }
      const ShownMinute shown = ShowMinute(UtcSeconds(event.time), zone_);
      std::vector<std::string> row{
          DateText(shown.local),
          MinuteText(shown.local),
          shown.zone,
          std::to_string(event.moon) + " " + std::string(MoonName(event.moon)),
          EventWords(event.kind),
          UncertaintyText(event.uncertaintyMinutes)};
      AddSiteCells(row, event.site);
      row.push_back(event.visible ? "" : "(hidden)");
      std::size_t& bar = columns_.widths[columns_.uncertainty];
      // A figure such as "±0.05 min" takes 9 columns against the 8 reserved. The wider column
      // holds from this row on; rows already written keep the old width.
      bar = std::max(bar, DisplayWidth(row[columns_.uncertainty]));
      out_ << AlignedRow(row, columns_.widths, columns_.right);
      any_ = true;
    }
  }
  void Finish() override {
    // Counts rows written, not events received, so a list whose events were all filtered out gets
    // the sentence too. observableOnly is tested first, being the narrower filter to report.
    if (!any_) {
      const char* what = span_.observableOnly  ? "No observable events"
                         : span_.includeHidden ? "No events"
                                               : "No visible events";
      out_ << NothingLine(what, zone_, span_);
    }
  }

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  EventSpan span_;
  TextColumns columns_;
  bool any_ = false;
};

// The header goes out in the constructor, so a list with no events still gives a valid table and
// Finish has nothing left to do.
class CsvOfEvents final : public ListWriter<jovilabe::Event> {
 public:
  CsvOfEvents(std::ostream& out, const ZoneRules& zone, const EventSpan& span, bool withSite)
      : out_(out), zone_(zone), span_(span) {
    out_ << "utc,local,zone,moon,moon_name,event,uncertainty_min,visible" +
                CsvSiteHeader(withSite) + ",theory\n";
  }
  void Add(std::span<const jovilabe::Event> next) override {
    for (const jovilabe::Event& event : next) {
      if (!IsShown(event, span_)) {
        continue;
      }
      const std::int64_t utc = UtcSeconds(event.time);
      const LocalMoment local = zone_.ToLocal(utc);
      // The fields must follow the constructor's header, with the site's cells between visible and
      // theory. Times keep their seconds here, unlike the text's rounded minutes, and the local
      // time carries its offset. The abbreviation goes through CsvField because it comes from the
      // zone data.
      out_ << IsoUtcText(utc) + ',' + IsoLocalText(local.localSeconds, local.offsetSeconds) + ',' +
                  CsvField(local.abbreviation) + ',' + std::to_string(event.moon) + ',' +
                  std::string(MoonName(event.moon)) + ',' + std::string(io::EventName(event.kind)) +
                  ',' + NumberText(UncertaintyValue(event.uncertaintyMinutes)) + ',' +
                  (event.visible ? "true" : "false") + CsvSiteCells(event.site) + ',' +
                  io::TheoryName(event.theory) + '\n';
    }
  }
  void Finish() override {}

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  EventSpan span_;
};

}  // namespace

// Carries the same names and values as a CSV row, so a field added to one belongs in the other.
// Strings go in raw, as the library escapes them when the object is dumped.
nlohmann::ordered_json JsonObject(const jovilabe::Event& event, const ZoneRules& zone) {
  const std::int64_t utc = UtcSeconds(event.time);
  const LocalMoment local = zone.ToLocal(utc);
  nlohmann::ordered_json object{{"utc", IsoUtcText(utc)},
                                {"local", IsoLocalText(local.localSeconds, local.offsetSeconds)},
                                {"zone", local.abbreviation},
                                {"moon", event.moon},
                                {"moon_name", MoonName(event.moon)},
                                {"event", io::EventName(event.kind)},
                                {"uncertainty_min", UncertaintyValue(event.uncertaintyMinutes)},
                                {"visible", event.visible}};
  // Placed between the first fields and theory to keep the CSV's order; without a site the four
  // keys are absent, not null.
  AddSiteFields(object, event.site);
  object["theory"] = io::TheoryName(event.theory);
  return object;
}

nlohmann::ordered_json JsonObject(const ListedEvent& listed, const ZoneRules& zone) {
  // Converts to the public type first, so both kinds of list share one definition of the object.
  return JsonObject(PublicEvent(listed), zone);
}

namespace {

// Works as TextOfEvents does, without a column for hidden entries. The uncertainty can therefore
// be the last cell, and being right-aligned it is still padded on its left.
class TextOfTransits final : public ListWriter<jovilabe::RedSpotTransit> {
 public:
  TextOfTransits(std::ostream& out, const ZoneRules& zone, const EventSpan& span, bool withSite)
      : out_(out), zone_(zone), span_(span) {
    // The 16 is the length of "Red Spot transit", the fixed text Add puts in that column; change
    // the two together.
    columns_.widths = {DateWidth, MinuteWidth, zone.WidestAbbreviation(span.fromUtc, span.toUtc),
                       16, BarWidth};
    columns_.right = {false, false, false, false, true};
    columns_.uncertainty = 4;
    AddSiteColumns(columns_, withSite);
  }
  void Add(std::span<const jovilabe::RedSpotTransit> next) override {
    for (const jovilabe::RedSpotTransit& listed : next) {
      if (!IsShown(listed, span_)) {
        continue;
      }
      const ShownMinute shown = ShowMinute(UtcSeconds(listed.time), zone_);
      std::vector<std::string> row{DateText(shown.local), MinuteText(shown.local), shown.zone,
                                   "Red Spot transit", UncertaintyText(listed.uncertaintyMinutes)};
      AddSiteCells(row, listed.site);
      std::size_t& bar = columns_.widths[columns_.uncertainty];
      bar = std::max(bar, DisplayWidth(row[columns_.uncertainty]));
      out_ << AlignedRow(row, columns_.widths, columns_.right);
      any_ = true;
    }
  }
  void Finish() override {
    if (!any_) {
      out_ << NothingLine(
          span_.observableOnly ? "No observable Red Spot transits" : "No Red Spot transits", zone_,
          span_);
    }
  }

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  EventSpan span_;
  TextColumns columns_;
  bool any_ = false;
};

class CsvOfTransits final : public ListWriter<jovilabe::RedSpotTransit> {
 public:
  CsvOfTransits(std::ostream& out, const ZoneRules& zone, const EventSpan& span, bool withSite)
      : out_(out), zone_(zone), span_(span) {
    out_ << "utc,local,zone,system2_longitude_deg,uncertainty_min" + CsvSiteHeader(withSite) + "\n";
  }
  void Add(std::span<const jovilabe::RedSpotTransit> next) override {
    for (const jovilabe::RedSpotTransit& listed : next) {
      if (!IsShown(listed, span_)) {
        continue;
      }
      const std::int64_t utc = UtcSeconds(listed.time);
      const LocalMoment local = zone_.ToLocal(utc);
      // The longitude is written with all its digits, while the site's angles are rounded to a
      // tenth.
      out_ << IsoUtcText(utc) + ',' + IsoLocalText(local.localSeconds, local.offsetSeconds) + ',' +
                  CsvField(local.abbreviation) + ',' + NumberText(listed.longitudeDeg) + ',' +
                  NumberText(UncertaintyValue(listed.uncertaintyMinutes)) +
                  CsvSiteCells(listed.site) + '\n';
    }
  }
  void Finish() override {}

 private:
  std::ostream& out_;
  const ZoneRules& zone_;
  EventSpan span_;
};

}  // namespace

nlohmann::ordered_json JsonObject(const jovilabe::RedSpotTransit& listed, const ZoneRules& zone) {
  const std::int64_t utc = UtcSeconds(listed.time);
  const LocalMoment local = zone.ToLocal(utc);
  nlohmann::ordered_json object{{"utc", IsoUtcText(utc)},
                                {"local", IsoLocalText(local.localSeconds, local.offsetSeconds)},
                                {"zone", local.abbreviation},
                                {"system2_longitude_deg", listed.longitudeDeg},
                                {"uncertainty_min", UncertaintyValue(listed.uncertaintyMinutes)}};
  AddSiteFields(object, listed.site);
  return object;
}

nlohmann::ordered_json JsonObject(const ListedTransit& listed, const ZoneRules& zone) {
  return JsonObject(PublicTransit(listed), zone);
}

namespace {

// A JSON array of the shown entries, one object each, written as the list comes.
template <class Listed>
class JsonList final : public ListWriter<Listed> {
 public:
  JsonList(std::ostream& out, const ZoneRules& zone, const EventSpan& span)
      : array_(out), zone_(zone), span_(span) {}
  void Add(std::span<const Listed> next) override {
    for (const Listed& listed : next) {
      // The choice is made before the array is touched, so a dropped entry leaves no stray comma.
      // IsShown and JsonObject are picked by the entry's type, and a new type of list needs an
      // overload of both.
      if (IsShown(listed, span_)) {
        array_.Add(JsonObject(listed, zone_));
      }
    }
  }
  void Finish() override { array_.Finish(); }

 private:
  JsonArray array_;
  const ZoneRules& zone_;
  EventSpan span_;
};

// The stream must be the one the writer was made on, for the result is read from it and not from
// the writer. The text is taken after Finish, so it includes the sentence for an empty list.
template <class Listed>
std::string WholeList(std::unique_ptr<ListWriter<Listed>> writer, std::span<const Listed> list,
                      std::ostringstream& text) {
  writer->Add(list);
  writer->Finish();
  return text.str();
}

}  // namespace

std::unique_ptr<ListWriter<jovilabe::Event>> EventsTextWriter(std::ostream& out,
                                                              const ZoneRules& zone,
                                                              const EventSpan& span,
                                                              bool withSite) {
  return std::make_unique<TextOfEvents>(out, zone, span, withSite);
}

std::unique_ptr<ListWriter<jovilabe::Event>> EventsCsvWriter(std::ostream& out,
                                                             const ZoneRules& zone,
                                                             const EventSpan& span, bool withSite) {
  return std::make_unique<CsvOfEvents>(out, zone, span, withSite);
}

std::unique_ptr<ListWriter<jovilabe::Event>> EventsJsonWriter(std::ostream& out,
                                                              const ZoneRules& zone,
                                                              const EventSpan& span) {
  // JSON needs no withSite: each object names its own fields, so there is no header or column
  // layout to settle beforehand.
  return std::make_unique<JsonList<jovilabe::Event>>(out, zone, span);
}

std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsTextWriter(std::ostream& out,
                                                                         const ZoneRules& zone,
                                                                         const EventSpan& span,
                                                                         bool withSite) {
  return std::make_unique<TextOfTransits>(out, zone, span, withSite);
}

std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsCsvWriter(std::ostream& out,
                                                                        const ZoneRules& zone,
                                                                        const EventSpan& span,
                                                                        bool withSite) {
  return std::make_unique<CsvOfTransits>(out, zone, span, withSite);
}

std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsJsonWriter(std::ostream& out,
                                                                         const ZoneRules& zone,
                                                                         const EventSpan& span) {
  return std::make_unique<JsonList<jovilabe::RedSpotTransit>>(out, zone, span);
}

std::string EventsText(std::span<const jovilabe::Event> list, const ZoneRules& zone,
                       const EventSpan& span) {
  std::ostringstream text;
  // The first entry speaks for the whole list, so either all entries have a site or none. The test
  // for empty comes first because front() on an empty span is undefined; with no entries only the
  // closing sentence is written and the columns do not matter.
  const bool withSite = !list.empty() && list.front().site.has_value();
  return WholeList(EventsTextWriter(text, zone, span, withSite), list, text);
}

std::string TransitsText(std::span<const jovilabe::RedSpotTransit> list, const ZoneRules& zone,
                         const EventSpan& span) {
  std::ostringstream text;
  const bool withSite = !list.empty() && list.front().site.has_value();
  return WholeList(TransitsTextWriter(text, zone, span, withSite), list, text);
}

std::string EventsText(std::span<const ListedEvent> list, const ZoneRules& zone,
                       const EventSpan& span) {
  // The converted list needs a name of its own: the span only points into it, and the vector must
  // live until the text is made.
  const std::vector<jovilabe::Event> events = PublicEvents(list);
  return EventsText(std::span<const jovilabe::Event>(events), zone, span);
}

std::string TransitsText(std::span<const ListedTransit> list, const ZoneRules& zone,
                         const EventSpan& span) {
  const std::vector<jovilabe::RedSpotTransit> transits = PublicTransits(list);
  return TransitsText(std::span<const jovilabe::RedSpotTransit>(transits), zone, span);
}

}  // namespace jovilabe::io
