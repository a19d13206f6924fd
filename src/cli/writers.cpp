#include "cli/writers.hpp"

#include <utility>

#include "cli/event_calendar.hpp"
#include "cli/messages.hpp"

namespace jovilabe::cli {

namespace {

template <class Listed>
using Writer = std::string (*)(std::span<const Listed>, const WriteContext&);

template <class Listed>
using WriterTable = std::array<std::pair<std::string_view, Writer<Listed>>, ListFormats.size()>;

std::string Calendar(std::optional<std::string> calendar) {
  if (!calendar) {
    throw BadInput{"--format ics: the calendar could not be written"};
  }
  return std::move(*calendar);
}

const WriterTable<ListedEvent> EventWriters{{
    {"text", [](std::span<const ListedEvent> list,
                const WriteContext& c) { return EventsText(list, c.zone, c.span); }},
    {"csv", [](std::span<const ListedEvent> list,
               const WriteContext& c) { return EventsCsv(list, c.zone, c.site.has_value()); }},
    {"json", [](std::span<const ListedEvent> list,
                const WriteContext& c) { return EventsJson(list, c.zone); }},
    {"ics",
     [](std::span<const ListedEvent> list, const WriteContext& c) {
       return Calendar(EventsCalendar(list, c.site, c.surroundings.nowUtc, c.surroundings.version));
     }},
}};

const WriterTable<ListedTransit> TransitWriters{{
    {"text", [](std::span<const ListedTransit> list,
                const WriteContext& c) { return TransitsText(list, c.zone, c.span); }},
    {"csv", [](std::span<const ListedTransit> list,
               const WriteContext& c) { return TransitsCsv(list, c.zone, c.site.has_value()); }},
    {"json", [](std::span<const ListedTransit> list,
                const WriteContext& c) { return TransitsJson(list, c.zone); }},
    {"ics",
     [](std::span<const ListedTransit> list, const WriteContext& c) {
       return Calendar(
           TransitsCalendar(list, c.site, c.surroundings.nowUtc, c.surroundings.version));
     }},
}};

template <class Listed>
std::string Write(const WriterTable<Listed>& table, std::string_view format,
                  std::span<const Listed> list, const WriteContext& context) {
  for (const auto& [name, writer] : table) {
    if (name == format) {
      return writer(list, context);
    }
  }
  throw BadInput{"--format: " + Quote(format) + " is not one of text, csv, json and ics"};
}

}  // namespace

std::string WriteList(std::string_view format, std::span<const ListedEvent> list,
                      const WriteContext& context) {
  return Write(EventWriters, format, list, context);
}

std::string WriteList(std::string_view format, std::span<const ListedTransit> list,
                      const WriteContext& context) {
  return Write(TransitWriters, format, list, context);
}

}  // namespace jovilabe::cli
