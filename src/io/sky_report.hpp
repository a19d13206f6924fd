#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "clock/date_time.hpp"
#include "ephemeris/marker_position.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

// Where the window puts one marker: a moon or its shadow.
struct MarkerPlace {
  long double X = 0;       // Jupiter radii, to the right
  long double Y = 0;       // Jupiter radii, upwards, flattening applied
  std::int32_t layer = 0;  // ComputeLayers's layer; above 9 stands in front of Jupiter
  PanelPixel pixel;        // the marker's top-left pixel in the sky view
};

// What the window shows for one local moment, computed as its refresh pass does.
struct SkyReport {
  std::int64_t utcSeconds = 0;     // the moment, seconds since 1970 UTC
  DateTimeFields local;            // the local date and time shown
  std::int32_t offsetSeconds = 0;  // local = universal + offset
  std::string zone;                // the zone's abbreviation then
  std::string julianDateText;      // the window's "Julian Date : …" text, full stop as separator
  std::string dateTimeText;        // the window's "Date time    : …" text
  long double julianDate = 0;      // the universal-time Julian date shown
  std::array<MarkerPlace, 4> moons;    // Io first
  std::array<MarkerPlace, 4> shadows;  // Io's first
  std::array<bool, 4> behindDisk{};    // hidden (layer 1) behind the disk, not in the shadow
};

// The window's refresh pass (ComputeRefreshPass) for a universal moment shown in a zone, as a
// report. The pass takes the local time and its bias in whole minutes, as the window does;
// under an offset with seconds it is given the universal time itself, so the moment stays
// exact. forecastPlaces: the moons and shadows where the forecast's theory puts them
// (PlaceMoonsByForecast), as the window shows them with that choice on.
SkyReport ComputeSkyReport(std::int64_t utcSeconds, const LocalMoment& local,
                           bool forecastPlaces = false);

// One line picturing the moons beside the disk as observers' almanacs draw them, east on the
// left and west on the right, one column per Jupiter radius, each moon by its number: "(O)"
// is the disk, a moon in front of it stands on it, and a moon behind the disk or in the shadow
// is named after the line ("2 behind the disk", "4 in the shadow"), as is a shadow on the disk.
std::string SkyReportSketch(const SkyReport& report);

// The sketch, the two texts, the zone and a table of the eight markers.
std::string SkyReportText(const SkyReport& report);

// The same as one JSON object.
std::string SkyReportJson(const SkyReport& report);

}  // namespace jovilabe::io
