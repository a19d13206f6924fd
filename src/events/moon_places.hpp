#pragma once

#include <array>

namespace jovilabe::events {

// The four moons and their shadows against Jupiter's disk as the forecast's theory (the
// complete L1.2 series with the forecasts' default correction, Jupiter from VSOP87, the Earth
// and the Sun from ERFA, light time included) places them, in the terms the window's shorter
// method gives them in, so that the same layer and pixel rules read either. Indexed by moon: 0 Io ... 3 Callisto.
struct MoonPlaces {
  // Orbital angle, radians in [0, 2 pi): 0 straight in front of Jupiter's centre, pi straight
  // behind it, growing as the moon moves.
  std::array<double, 4> u{};
  // Distance from Jupiter's centre across the line of sight, equatorial radii: hypot(x, depth).
  std::array<double, 4> r{};
  // The moon's centre on the sky, equatorial radii from the disk's centre: x toward the west
  // along Jupiter's equator, y toward Jupiter's north, stretched by the disk's apparent
  // equatorial over polar radius so that the limb is the unit circle.
  std::array<double, 4> x{};
  std::array<double, 4> y{};
  // The shadow offset, as the window's method has it: from the moon to its shadow on the plane
  // through Jupiter's centre across the line of sight while the moon is in front; behind, the
  // moon less this offset is where it stands against Jupiter's shadow. Same units and stretch.
  std::array<double, 4> ex{};
  std::array<double, 4> ey{};
};

// tt: days from J2000.0, TT, at the Earth.
MoonPlaces ComputeMoonPlaces(double tt) noexcept;

}  // namespace jovilabe::events
