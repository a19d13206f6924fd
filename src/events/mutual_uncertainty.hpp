#pragma once

#include <cstdint>

#include "events/mutual_search.hpp"

namespace jovilabe::events {

// The error bar of the event's times, minutes. The along-track error moves the contacts by
// itself over the relative speed; the across-track error moves them by b / sqrt(1 - b^2) of
// that (b the least separation over the contact's), which widens the bar toward a graze, but
// by no more than sqrt(2 error contact) / speed, the most a track lifted by the error can
// shorten or lengthen a straight passage. Each distance is taken at the relative speed of the
// greatest phase, but for no longer than sqrt(2 distance / acceleration), the time a motion
// turning at the relative acceleration takes to cover it, however slow the pair moves there.
// The two add in quadrature.
double MutualUncertaintyMinutes(const FoundMutual& event) noexcept;

// Why an event's error bar (its half-width) is longer than the passage lasts, where it is.
enum class LongBar : std::uint8_t {
  No,
  Positions,  // the moons' places along their track are less sure than the passage is long
  Clock,      // the clock's offset from TT (Delta T) is, so far from the leap-second table
};
// From the bar's two parts (positionsMinutes from MutualUncertaintyMinutes, clockMinutes the
// clock's), which add in quadrature, and the passage's length: the larger part is the reason.
LongBar JudgeLongBar(double positionsMinutes, double clockMinutes, double passageMinutes) noexcept;

}  // namespace jovilabe::events
