#include "events/mutual_uncertainty.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jovilabe::events {

namespace {

// The seconds the pair takes to move `km` along its track: at the greatest phase's speed, and
// no longer than a motion turning at the relative acceleration takes from standing still.
double SecondsToCover(double km, double speed, double acceleration) noexcept {
  const double linear = km / speed;
  return acceleration > 0 ? std::min(linear, std::sqrt(2.0 * km / acceleration)) : linear;
}

}  // namespace

double MutualUncertaintyMinutes(const FoundMutual& event) noexcept {
  const double speed = event.relativeSpeedKmPerS;
  if (!(speed > 0)) {
    return 0.0;
  }
  const double acceleration = event.relativeAccelerationKmPerS2;
  const double contact = event.datingContactKm;
  const double b = contact > 0 ? std::min(event.leastSeparationKm / contact, 1.0) : 0.0;
  const double along = SecondsToCover(event.alongErrorKm, speed, acceleration);
  // Where the track meets the contact at a slant the across-track error moves the contact
  // along the track by b / sqrt(1 - b^2) of itself; near a graze, by no more than the most a
  // lifted track shortens a straight passage.
  const double graze = std::sqrt(2.0 * event.acrossErrorKm * contact);
  const double slant = b < 1.0 ? event.acrossErrorKm * b / std::sqrt(1.0 - (b * b))
                               : std::numeric_limits<double>::infinity();
  const double across = SecondsToCover(std::min(slant, graze), speed, acceleration);
  return std::hypot(along, across) / 60.0;
}

LongBar JudgeLongBar(double positionsMinutes, double clockMinutes, double passageMinutes) noexcept {
  if (!(std::hypot(positionsMinutes, clockMinutes) > passageMinutes)) {
    return LongBar::No;
  }
  return clockMinutes > positionsMinutes ? LongBar::Clock : LongBar::Positions;
}

}  // namespace jovilabe::events
