#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/chart_samples.hpp"
#include "events/event_listing.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

// What a chart of the moons covers and is drawn for.
struct ChartRequest {
  std::int64_t fromUtc = 0;  // seconds since 1970, UTC: fromUtc <= t < toUtc
  std::int64_t toUtc = 0;
  std::int64_t stepSeconds = 600;  // between two samples
  std::optional<events::ObserverSite> site;
  events::SeeingLimits limits;
  // The Red Spot's System II longitude and its uncertainty; no transits without one.
  std::optional<double> redSpotLongitudeDeg;
  double redSpotUncertaintyDeg = 1.0;
  events::MoonTheory theory = events::DefaultMoonTheory;  // the moons' theory
};

// A stretch of time, fromUtc <= t < toUtc.
struct TimeInterval {
  std::int64_t fromUtc = 0;
  std::int64_t toUtc = 0;
};

// The local midnight that starts a day of the chart, and the day it starts.
struct ChartDay {
  std::int64_t midnightUtc = 0;  // the first moment of the local date
  std::int32_t year = 0;
  std::int32_t month = 0;          // 1..12
  std::int32_t day = 0;            // 1..31
  std::int32_t weekday = 0;        // 0 Sunday .. 6 Saturday
  std::int64_t lengthSeconds = 0;  // to the next local midnight: 23 or 25 hours across a switch
};

// Everything a chart shows: the moons' samples, the three lists the commands give for the span
// (events and mutual events hidden or not, the Red Spot's transits), the local days and, with
// a site, when the Sun is too high and when Jupiter too low to observe.
struct ChartData {
  ChartRequest request;
  std::vector<events::ChartSample> samples;  // every stepSeconds from fromUtc
  std::vector<events::ListedEvent> events;
  std::vector<events::ListedMutual> mutualEvents;
  std::vector<events::ListedTransit> redSpotTransits;
  std::vector<ChartDay> days;          // each local day the span touches, the first starting at or
                                       // before fromUtc
  std::vector<TimeInterval> daylight;  // the Sun above limits.maxSunAltitudeDeg
  std::vector<TimeInterval> jupiterLow;  // Jupiter below limits.minJupiterAltitudeDeg
};

// The data for a request, the days in the zone's local dates.
ChartData BuildChartData(const ChartRequest& request, const ZoneRules& zone);

// The local days from the one holding fromUtc to the one holding the moment before toUtc.
std::vector<ChartDay> LocalDays(std::int64_t fromUtc, std::int64_t toUtc, const ZoneRules& zone);

// The moment where the state of a moon (0..3) changes between two samples: its listed contact
// there, if the list has one, else the later sample's time.
double StateChangeBetween(const ChartData& data, int moon, double fromUtc, double toUtc,
                          bool shadow) noexcept;

}  // namespace jovilabe::io
