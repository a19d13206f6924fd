#pragma once

#include <optional>
#include <string_view>

#include "events/galilean_moons.hpp"

namespace jovilabe::events {

// Which moons the forecast computes: the complete L1.2 alone, or L1.2 corrected to JPL's
// JUP365, the forecasts' default.
enum class MoonTheory { L12, L12Jup365 };
inline constexpr MoonTheory DefaultMoonTheory = MoonTheory::L12Jup365;

// The theory's name as the options and the outputs write it: "l1.2", "l1.2+jup365".
std::string_view MoonTheoryName(MoonTheory theory) noexcept;
// The theory a name means; nothing for an unknown one.
std::optional<MoonTheory> ParseMoonTheory(std::string_view name) noexcept;

// The years the correction was fitted on (decimal Julian years of its first and last JUP365
// epochs) and the years over which it fades to nothing beyond them.
double Jup365FirstYear() noexcept;
double Jup365LastYear() noexcept;
double Jup365FadeYears() noexcept;

// How much of the correction applies at tt (days from J2000.0, TT): 1 over the fitted
// years, falling smoothly (1 - 3 s^2 + 2 s^3) to 0 over the fade beyond them.
double Jup365Weight(double tt) noexcept;

// What the correction adds to moon 0..3's slow elements at tt (days from J2000.0, TT) and
// its rate per day (src/events/data/jup365_correction.txt, fitted by scripts/fit_jup365.py).
SlowPart Jup365Correction(int moon, double tt) noexcept;

// The correction in two parts, as the theory's own terms are split: the slow one (its series
// in time and its terms slower than l12::SlowFrequency), which a track's nodes carry, and the
// fast one (its faster terms), which changes too quickly for them and is evaluated at each
// moment. Jup365Correction is their sum.
SlowPart Jup365SlowCorrection(int moon, double tt) noexcept;
SlowElements Jup365FastCorrection(int moon, double tt) noexcept;

// The slow part of the moon's elements as the theory gives them: ComputeSlowPart, plus the
// correction's slow part for L12Jup365 (what a track's nodes hold).
SlowPart TheorySlowPart(int moon, double tt, MoonTheory theory) noexcept;

// The elements' slow part at a moment as the theory gives it: the nodes' (TheorySlowPart,
// or their interpolation in `slow`) plus, for L12Jup365, the correction's fast part.
SlowElements WithFastCorrection(int moon, double tt, MoonTheory theory, SlowElements slow) noexcept;

// MoonState on the theory.
StateVector MoonState(int moon, double tt, MoonTheory theory) noexcept;

}  // namespace jovilabe::events
