#include "events/uncertainty.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jovilabe::events {

// The series compiled in keep terms down to about 23 km (Io), 52 km (Europa), 65 km
// (Ganymede) and 141 km (Callisto) in the moons' longitudes; the many terms left out, and the
// difference from the theory behind published tables, add up to more than that. The figures
// are measured: the scatter of the contact times against January 2016's published table, in
// km along the limb (time error times crossing speed), less the table's rounding to the
// minute (a uniform error of variance 1/12 min^2). The README tells how they were found.
const std::array<double, 4> PositionSigmaKm{85.0, 215.0, 170.0, 185.0};

// A bar of 1.645 sigma each side holds 90% of normally distributed errors.
const double BarSigmas = 1.645;

double UncertaintyMinutes(const FoundEvent& event) noexcept {
  const double error = BarSigmas * PositionSigmaKm.at(static_cast<std::size_t>(event.moon - 1));
  const double linear = event.speedKmPerMin > 0 ? error / event.speedKmPerMin
                                                : std::numeric_limits<double>::infinity();
  // A grazing passage turns through the limb: a shift of the moon's track by `error` moves
  // its contacts by up to sqrt(2 error / curvature), however slow the crossing.
  const double graze = event.curvatureKmPerMin2 > 0
                           ? std::sqrt(2.0 * error / event.curvatureKmPerMin2)
                           : std::numeric_limits<double>::infinity();
  const double bar = std::min(linear, graze);
  return std::isfinite(bar) ? bar : 0.0;
}

}  // namespace jovilabe::events
