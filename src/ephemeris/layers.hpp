#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/satellites.hpp"

namespace jovilabe {

// Stacking layers of the eight markers, indexed by satellite: 0 Io (SatLayer1, ShadowLayer1)
// ... 3 Callisto (SatLayer4, ShadowLayer4). 10 and above stand in front of Jupiter's picture.
//   SatLayer:    12, 13, 14, 15 near side; 9, 7, 5, 3 far side in view; 1 eclipsed or occulted.
//   ShadowLayer: 12, 13, 14, 15 on Jupiter's disk; 1 not on the disk.
struct LayerSet {
  std::array<std::int32_t, 4> SatLayer;
  std::array<std::int32_t, 4> ShadowLayer;
};

// Reads u, X, Y, EX, EY, SX and SY of the set.
LayerSet ComputeLayers(const SatelliteSet& satellites) noexcept;

}  // namespace jovilabe
