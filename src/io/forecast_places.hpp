#pragma once

#include <cstdint>

#include "sky/refresh_pass.hpp"

namespace jovilabe::io {

// Puts a refresh pass's moons and shadows where the forecast's theory has them at a universal
// moment (seconds since 1970), then takes their layers and pixels by the window's own rules.
// The pass's time scales, Jupiter's geometry and texts stay as the window's method made them.
void PlaceMoonsByForecast(RefreshPass& pass, std::int64_t utcSeconds) noexcept;

}  // namespace jovilabe::io
