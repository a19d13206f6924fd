#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_line.hpp"
#include "cli/event_formats.hpp"

namespace jovilabe::cli {

// The formats a listing can be written in, the first the default.
inline constexpr std::array<std::string_view, 4> ListFormats{"text", "csv", "json", "ics"};

// What a listing's writers take besides the list.
struct WriteContext {
  const ZoneRules& zone;
  const std::optional<events::ObserverSite>& site;
  EventSpan span;  // for the text's line that says nothing was found
  const Surroundings& surroundings;
};

// The list in one of ListFormats, by the table of writers; a format outside it or a calendar
// that cannot be written is bad input.
std::string WriteList(std::string_view format, std::span<const ListedEvent> list,
                      const WriteContext& context);
std::string WriteList(std::string_view format, std::span<const ListedTransit> list,
                      const WriteContext& context);

}  // namespace jovilabe::cli
