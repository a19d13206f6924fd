#pragma once

#include <ostream>
#include <string_view>

#include "io/chart_data.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

// The theory the chart's places and lists come from, as the chart names it: "L1.2 (moons),
// VSOP87 (Jupiter), ERFA (Earth, Sun)", or "L1.2 corrected to JUP365 (moons), ...".
std::string ChartTheory(events::MoonTheory theory);

// A header row, then a row per moon per sample: utc, local, moon (1..4), x, y (Jupiter radii,
// four decimals), state (TrackStateName), shadow_x, shadow_y (empty while the shadow is off the
// disk) and shadow_on_disk.
void WriteChartCsv(std::ostream& out, const ChartData& data, const ZoneRules& zone);

// One JSON object: theory, zone, site, from_utc, to_utc, step_min, the samples (each with its
// four moons) and the three lists as the events, mutual and grs commands write them.
void WriteChartJson(std::ostream& out, const ChartData& data, const ZoneRules& zone);

}  // namespace jovilabe::io
