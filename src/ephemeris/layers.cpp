#include "ephemeris/layers.hpp"

#include <cmath>
#include <cstddef>

namespace jovilabe {

LayerSet ComputeLayers(const SatelliteSet& satellites) noexcept {
  const SatelliteSet& s = satellites;
  LayerSet layers{{12, 13, 14, 15}, {1, 1, 1, 1}};

  // Far side of the planet: the bounds are the rounded decimals, not pi/2 and 3 pi/2.
  constexpr std::array<std::int32_t, 4> FarSide = {9, 7, 5, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    if (s.u[i] > 1.571L && s.u[i] < 4.712L) {
      layers.SatLayer[i] = FarSide[i];
    }
  }

  // Every comparison is strict. u is used unreduced: values just below 0 or at and above
  // 2 pi fall in the shadow window like angles near 0.
  for (std::size_t i = 0; i < 4; ++i) {
    // Eclipse: inside the unit circle of Jupiter's shadow around the shadow offset.
    const long double ex = s.X[i] - s.EX[i];
    const long double ey = s.Y[i] - s.EY[i];
    if (std::sqrt(ex * ex + ey * ey) < 1.0L && s.u[i] > 1.58L && s.u[i] < 4.71L) {
      layers.SatLayer[i] = 1;
    }
    // Occultation: behind the disk.
    if (std::sqrt(s.X[i] * s.X[i] + s.Y[i] * s.Y[i]) < 1.0L && s.u[i] > 2.79L && s.u[i] < 3.49L) {
      layers.SatLayer[i] = 1;
    }
    // Shadow on the disk, cast while the satellite is on the near side.
    if (std::sqrt(s.SX[i] * s.SX[i] + s.SY[i] * s.SY[i]) < 1.0L &&
        (s.u[i] > 5.23L || s.u[i] < 1.04L)) {
      // 12 to 15 for satellites 1 to 4.
      layers.ShadowLayer[i] = 12 + static_cast<std::int32_t>(i);
    }
  }
  return layers;
}

}  // namespace jovilabe
