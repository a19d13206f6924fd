#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "io/zone.hpp"
#include "sky/view_orientation.hpp"
#include "window_listing.hpp"

namespace jovilabe {

// What the chart window draws with, as the events window lists with: the site, the Red Spot's
// longitude and the limits of the configuration, the zone its times are shown in, and why the
// configuration could not be used (empty when it could, or when there is none).
struct ChartSettings {
  ListSettings list;
  io::ZoneRules zone = io::ZoneRules::Utc();
  bool zoneFound = true;  // false: the zone named is none of the database's; zone is the system's
  std::string problem;
};

// What the chart window asks of the main window: the moment it shows, the settings (read anew
// at each opening), the eyepiece view, and a jump of its clock to a moment in real time.
struct ChartWindowHost {
  std::function<std::int64_t()> windowMoment;  // seconds since 1970, UTC
  std::function<ChartSettings()> readSettings;
  std::function<ViewOrientation()> orientation;
  std::function<void(std::int64_t)> jump;
};

// The chart window lives in a module of its own, loaded on first use, so that the program
// starts without its drawing, print and SVG libraries. The module's one visible symbol makes
// a window (owned by the caller) for a host.
using ChartWindowEntryFunction = QWidget* (*)(const ChartWindowHost* host);
inline constexpr const char* ChartWindowEntry = "jovilabe_make_chart_window";

// Makes the chart window; the program's maker loads the module, a test's may build it at once.
using ChartWindowMaker = std::function<std::unique_ptr<QWidget>(const ChartWindowHost&)>;

}  // namespace jovilabe
