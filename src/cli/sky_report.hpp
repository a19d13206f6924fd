#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "clock/date_time.hpp"
#include "ephemeris/marker_position.hpp"

namespace jovilabe::cli {

// Where the window puts one marker: a moon or its shadow.
struct MarkerPlace {
  long double X = 0;       // Jupiter radii, to the right
  long double Y = 0;       // Jupiter radii, upwards, flattening applied
  std::int32_t layer = 0;  // ComputeLayers's layer; above 9 stands in front of Jupiter
  PanelPixel pixel;        // the marker's top-left pixel in the sky view
};

// What the window shows for one local moment, computed as its refresh pass does.
struct SkyReport {
  DateTimeFields local;        // the local date and time shown
  std::int32_t bias = 0;       // minutes, universal = local + bias
  std::string zone;            // the zone's abbreviation then
  std::string julianDateText;  // the window's "Julian Date : …" text, full stop as separator
  std::string dateTimeText;    // the window's "Date time    : …" text
  long double julianDate = 0;  // the universal-time Julian date shown
  std::array<MarkerPlace, 4> moons;    // Io first
  std::array<MarkerPlace, 4> shadows;  // Io's first
};

// The window's refresh pass (ComputeRefreshPass) for a local moment and its bias, as a report.
// zone is only carried along.
SkyReport ComputeSkyReport(const DateTimeFields& local, std::int32_t bias, std::string zone);

// Universal seconds since 1970 of the report's moment.
std::int64_t ReportUtcSeconds(const SkyReport& report) noexcept;

// The two texts, the zone and a table of the eight markers.
std::string SkyReportText(const SkyReport& report);

// The same as one JSON object.
std::string SkyReportJson(const SkyReport& report);

}  // namespace jovilabe::cli
