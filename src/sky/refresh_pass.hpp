#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "clock/date_time.hpp"
#include "clock/time_scales.hpp"
#include "ephemeris/jupiter_geometry.hpp"
#include "ephemeris/layers.hpp"
#include "ephemeris/satellites.hpp"
#include "sky/scene_plan.hpp"

namespace jovilabe {

// Everything one refresh pass computes for a moment, in the order it computes it.
struct RefreshPass {
  TimeScales scales;
  JupiterGeometry geometry;
  SatelliteSet satellites;
  LayerSet layers;
  ScenePlan plan;
};

// The refresh chain: the time scales of the clock's calendar fields (milliseconds unused) and
// bias (minutes, universal = local + bias), Jupiter's geometry, the satellites and shadows,
// their layers and the scene plan.
RefreshPass ComputeRefreshPass(const DateTimeFields& fields, std::int32_t bias) noexcept;

// The pass's thirteen diagnostic lines, numbers with the given decimal separator: the Julian
// day at 0h (ending in "\r\n"), four values of Jupiter's geometry, then the satellites' and the
// shadows' layers, Io first.
std::array<std::string, 13> TraceLines(const RefreshPass& pass, std::string_view decimalPoint);

}  // namespace jovilabe
