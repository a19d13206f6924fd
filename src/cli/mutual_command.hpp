#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/mutual_formats.hpp"
#include "cli/zone.hpp"
#include "events/observer_sky.hpp"

namespace jovilabe::cli {

// What `jovilabe mutual` lists, its inputs already checked.
struct MutualQuery {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC: greatest phases from here ...
  std::int64_t toUtc = 0;    // ... to before here
  std::vector<int> moons;    // 1..4; events with either moon chosen; empty: all
  bool includeHidden = false;
  bool observableOnly = false;  // only what the site sees: the target visible, Jupiter up
                                // and the sky dark at the greatest phase
  events::SeeingLimits limits;
  std::optional<events::ObserverSite> site;
};

// The mutual events the query asks for, each with the site's view of its greatest phase when a
// site is given.
std::vector<ListedMutual> ListMutualEvents(const MutualQuery& query);

// The list in one of the formats "text", "csv", "json" or "ics" (any other: text); nothing if
// the calendar could not be written. stampUtc and version go into the calendar.
std::optional<std::string> MutualOutput(const std::vector<ListedMutual>& list,
                                        std::string_view format, const ZoneRules& zone,
                                        const MutualQuery& query, std::int64_t stampUtc,
                                        std::string_view version);

}  // namespace jovilabe::cli
