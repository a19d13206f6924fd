#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "io/event_formats.hpp"
#include "io/mutual_formats.hpp"
#include "io/night_report.hpp"
#include "io/sky_report.hpp"
#include "io/surroundings.hpp"

namespace jovilabe::io {

// The formats a listing and the night's report can be written in, the first the default.
inline constexpr std::array<std::string_view, 4> ListFormats{"text", "csv", "json", "ics"};
// The formats of the sky at a moment.
inline constexpr std::array<std::string_view, 2> SkyReportFormats{"text", "json"};

// What the writers take besides what they write.
struct WriteContext {
  const ZoneRules& zone;
  std::optional<jovilabe::Site> site;
  EventSpan span;  // the span searched and what of it is shown
  const Surroundings& surroundings;
};

// Each command's output in one of its formats, by one table from format to writer per kind of
// output; a format outside the table is bad input. The lists' writers write to out as the list
// comes.
std::unique_ptr<ListWriter<jovilabe::Event>> EventsWriter(std::string_view format,
                                                          std::ostream& out,
                                                          const WriteContext& context);
std::unique_ptr<ListWriter<jovilabe::RedSpotTransit>> TransitsWriter(std::string_view format,
                                                                     std::ostream& out,
                                                                     const WriteContext& context);
std::unique_ptr<ListWriter<jovilabe::MutualEvent>> MutualsWriter(std::string_view format,
                                                                 std::ostream& out,
                                                                 const WriteContext& context);
// The night in one of ListFormats; context.span is the night's list.
void WriteNightReport(std::string_view format, std::ostream& out, const NightReport& report,
                      const WriteContext& context);
// The sky at a moment in one of SkyReportFormats.
void WriteSkyReport(std::string_view format, std::ostream& out, const SkyReport& report);

}  // namespace jovilabe::io
