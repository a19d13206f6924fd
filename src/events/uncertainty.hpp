#pragma once

#include <array>

#include "events/event_search.hpp"

namespace jovilabe::events {

// The one-sigma error, km, of a moon's position across the line of sight that the event
// times inherit, Io first. See uncertainty.cpp for where the figures come from.
extern const std::array<double, 4> PositionSigmaKm;

// How many sigmas the error bar spans on each side.
extern const double BarSigmas;

// The error bar's half-width in minutes: the position error over the speed at which the
// moon's centre crosses the limb, and for a grazing passage no more than the time the
// passage's curvature needs to carry the moon through that error.
double UncertaintyMinutes(const FoundEvent& event) noexcept;

}  // namespace jovilabe::events
