#include "events/uncertainty.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jovilabe::events {

const std::array<double, 4> PositionSigmaKm{100.0, 100.0, 100.0, 100.0};
const double BarSigmas = 1.645;

double UncertaintyMinutes(const FoundEvent& event) noexcept {
  const double sigma = BarSigmas * PositionSigmaKm.at(static_cast<std::size_t>(event.moon - 1));
  const double linear = event.speedKmPerMin > 0 ? sigma / event.speedKmPerMin
                                                : std::numeric_limits<double>::infinity();
  const double graze = event.curvatureKmPerMin2 > 0
                           ? std::sqrt(2.0 * sigma / event.curvatureKmPerMin2)
                           : std::numeric_limits<double>::infinity();
  const double bar = std::min(linear, graze);
  return std::isfinite(bar) ? bar : 0.0;
}

}  // namespace jovilabe::events
