#pragma once

#include <array>

#include "events/event_search.hpp"
#include "events/moon_theory.hpp"

namespace jovilabe::events {

// A moon's one-sigma position error, km: along its track and across it (radial and normal to
// the orbit together).
struct PositionSigma {
  double alongKm;
  double acrossKm;
};

// The complete series against JPL's JUP365 (1931-2068, states every 50 days): the rms of the
// difference in each decade (1930s first), Io first. The tests measure it again.
inline constexpr int FirstMeasuredDecade = 1930;
extern const std::array<std::array<PositionSigma, 14>, 4> MeasuredSigmaKm;

// The years the theory was fitted to (its observations).
inline constexpr double FitFirstYear = 1891.0;
inline constexpr double FitLastYear = 2003.0;

// The along-track drift, km, that the moons' measured secular accelerations imply outside
// the fitted years, which the series leaves out (Lainey et al. 2009): +55, -125 and -365 km
// over 1891-2007 for Io, Europa and Ganymede, and 125 km taken for Callisto, whose
// acceleration is not measured; growing as the square of the years beyond the fit.
double AccelerationDriftKm(int moon, double year) noexcept;

// Moon 0..3's position error in a decimal year: the measured rms of its decade, interpolated
// between decades' middles; beyond the measured years the along-track part keeps growing at
// the rate of the last four decades at that end, the across part takes the largest of the
// last three, and the acceleration drift is added to the along-track part in quadrature.
PositionSigma PositionUncertainty(int moon, double year) noexcept;
// The same for a theory: the above for L12; for L12Jup365, the rms its correction leaves on
// the left-out epochs of each decade (scripts/fit_jup365.py), interpolated between decades'
// middles and held beyond the last ones, and beyond the fitted years moving to the theory
// alone's error as the correction fades (its weight, Jup365Weight).
PositionSigma PositionUncertainty(int moon, double year, MoonTheory theory) noexcept;

// The decimal (Julian) year of tt, days from J2000.0, as PositionUncertainty takes it.
constexpr double YearOfTt(double tt) noexcept {
  return 2000.0 + (tt / 365.25);
}

// One figure per moon for the present, km: the complete series' rms distance from JUP365 over
// 2008-2028, Io first (PositionUncertainty gives the error for any year, split along and
// across the track).
extern const std::array<double, 4> PositionSigmaKm;

// How many sigmas the error bar spans on each side.
extern const double BarSigmas;

// The error bar's half-width in minutes, from the position error alone (the caller adds Delta
// T's): the part of the position error along the limb's normal, over the speed at which the
// moon's centre crosses the limb. Along-track errors count with the cosine of the angle
// between the path and the normal, across-track ones with its sine, so a grazing passage's
// bar widens; no more, though, than the time the passage's curvature needs to carry the moon
// through that error, and no less than half the passage's length where the across-track error
// could lift the track off the limb.
double UncertaintyMinutes(const FoundEvent& event, MoonTheory theory) noexcept;

}  // namespace jovilabe::events
