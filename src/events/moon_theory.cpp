#include "events/moon_theory.hpp"

#include <array>
#include <cmath>
#include <span>

#include "events/jup365_correction.hpp"
#include "events/l12_series.hpp"

namespace jovilabe::events {

namespace {

constexpr double J2000Jd = 2451545.0;
constexpr double DaysPerYear = 365.25;
constexpr double FirstTt = jup365::FirstJd - J2000Jd;
constexpr double LastTt = jup365::LastJd - J2000Jd;

// The Chebyshev series (no coefficient halved) and its derivative in x, by the recurrences of
// T_n and of U_n (d T_n / dx = n U_(n-1)).
struct SeriesValue {
  double value;
  double slope;
};
SeriesValue SumChebyshev(std::span<const double> c, double x) noexcept {
  SeriesValue sum{c.empty() ? 0.0 : c[0], 0.0};
  double tPrev = 1.0;
  double t = x;
  double uPrev = 0.0;  // U_-1
  double u = 1.0;      // U_0
  for (std::size_t n = 1; n < c.size(); ++n) {
    sum.value += c[n] * t;
    sum.slope += c[n] * static_cast<double>(n) * u;
    const double tNext = (2.0 * x * t) - tPrev;
    tPrev = t;
    t = tNext;
    const double uNext = (2.0 * x * u) - uPrev;
    uPrev = u;
    u = uNext;
  }
  return sum;
}

}  // namespace

std::string_view MoonTheoryName(MoonTheory theory) noexcept {
  return theory == MoonTheory::L12 ? "l1.2" : "l1.2+jup365";
}

std::optional<MoonTheory> ParseMoonTheory(std::string_view name) noexcept {
  for (const MoonTheory theory : {MoonTheory::L12, MoonTheory::L12Jup365}) {
    if (name == MoonTheoryName(theory)) {
      return theory;
    }
  }
  return std::nullopt;
}

double Jup365FirstYear() noexcept {
  return 2000.0 + (FirstTt / DaysPerYear);
}
double Jup365LastYear() noexcept {
  return 2000.0 + (LastTt / DaysPerYear);
}
double Jup365FadeYears() noexcept {
  return jup365::FadeDays / DaysPerYear;
}

double Jup365Weight(double tt) noexcept {
  const double beyond = std::fmax(FirstTt - tt, tt - LastTt);
  if (!(beyond > 0.0)) {
    return std::isnan(tt) ? 0.0 : 1.0;
  }
  const double s = std::fmin(1.0, beyond / jup365::FadeDays);
  return 1.0 - (s * s * (3.0 - (2.0 * s)));
}

namespace {

// The weight's rate per day.
double Jup365WeightRate(double tt) noexcept {
  const double beyond = std::fmax(FirstTt - tt, tt - LastTt);
  if (!(beyond > 0.0) || beyond >= jup365::FadeDays) {
    return 0.0;
  }
  const double s = beyond / jup365::FadeDays;
  const double outward = tt > LastTt ? 1.0 : -1.0;
  return -outward * 6.0 * s * (1.0 - s) / jup365::FadeDays;
}

}  // namespace

namespace {

// Which of the correction's parts Correction sums.
enum class Part { All, Slow, Fast };

SlowPart Correction(int moon, double tt, Part part) noexcept {
  SlowPart c;
  const double weight = Jup365Weight(tt);
  if (weight == 0.0) {
    return c;
  }
  const jup365::MoonCorrection& m = jup365::Moons.at(static_cast<std::size_t>(moon));
  // The series held at its ends beyond the fitted years, as the theory's own corrections are.
  const double x =
      std::fmax(-1.0, std::fmin(1.0, ((2.0 * tt) - FirstTt - LastTt) / (LastTt - FirstTt)));
  const double dxdt = std::abs(x) < 1.0 ? 2.0 / (LastTt - FirstTt) : 0.0;
  const std::array<double SlowElements::*, 6> elements{&SlowElements::a, &SlowElements::l,
                                                       &SlowElements::k, &SlowElements::h,
                                                       &SlowElements::q, &SlowElements::p};
  if (part != Part::Fast) {
    for (std::size_t e = 0; e < elements.size(); ++e) {
      const SeriesValue s = SumChebyshev(m.chebyshev.at(e), x);
      c.value.*elements.at(e) = s.value;
      c.rate.*elements.at(e) = s.slope * dxdt;
    }
  }
  const double t = tt + SeriesEpochToJ2000;
  for (const jup365::Term& term : m.terms) {
    const bool fast = std::abs(term.frequency) >= l12::SlowFrequency;
    if ((part == Part::Slow && fast) || (part == Part::Fast && !fast)) {
      continue;
    }
    const double arg = term.phase + (term.frequency * t);
    const double cs = std::cos(arg);
    const double sn = std::sin(arg);
    const double f = term.frequency;
    SlowPart u;  // the term with its amplitudes as written
    u.value.l = (term.lCos * cs) + (term.lSin * sn);
    u.rate.l = f * ((term.lSin * cs) - (term.lCos * sn));
    u.value.a = (term.aCos * cs) + (term.aSin * sn);
    u.rate.a = f * ((term.aSin * cs) - (term.aCos * sn));
    // (re + i im) exp(i arg)
    u.value.k = (term.zRe * cs) - (term.zIm * sn);
    u.value.h = (term.zRe * sn) + (term.zIm * cs);
    u.rate.k = -f * ((term.zRe * sn) + (term.zIm * cs));
    u.rate.h = f * ((term.zRe * cs) - (term.zIm * sn));
    u.value.q = (term.zetaRe * cs) - (term.zetaIm * sn);
    u.value.p = (term.zetaRe * sn) + (term.zetaIm * cs);
    u.rate.q = -f * ((term.zetaRe * sn) + (term.zetaIm * cs));
    u.rate.p = f * ((term.zetaRe * cs) - (term.zetaIm * sn));
    // The amplitudes change through the years as T_order(x), held beyond them as the series.
    std::array<double, 3> unit{};
    unit.at(static_cast<std::size_t>(term.order)) = 1.0;
    const SeriesValue amplitude = SumChebyshev(
        std::span<const double>(unit.data(), static_cast<std::size_t>(term.order) + 1), x);
    for (const auto e : elements) {
      c.value.*e += amplitude.value * u.value.*e;
      c.rate.*e += (amplitude.value * u.rate.*e) + (amplitude.slope * dxdt * u.value.*e);
    }
  }
  const double weightRate = Jup365WeightRate(tt);
  for (const auto e : elements) {
    c.rate.*e = (weight * c.rate.*e) + (weightRate * c.value.*e);
    c.value.*e *= weight;
  }
  return c;
}

}  // namespace

SlowPart Jup365Correction(int moon, double tt) noexcept {
  return Correction(moon, tt, Part::All);
}

SlowPart Jup365SlowCorrection(int moon, double tt) noexcept {
  return Correction(moon, tt, Part::Slow);
}

SlowElements Jup365FastCorrection(int moon, double tt) noexcept {
  return Correction(moon, tt, Part::Fast).value;
}

namespace {

// Whether a moon's correction has terms too fast for a track's nodes. Where it has none its
// fast part is nothing, and a moon's place, evaluated tens of thousands of times a year of
// events, skips it.
constexpr std::array<bool, 4> HasFastTerms = [] {
  std::array<bool, 4> has{};
  for (std::size_t moon = 0; moon < has.size(); ++moon) {
    for (const jup365::Term& term : jup365::Moons.at(moon).terms) {
      const double f = term.frequency < 0 ? -term.frequency : term.frequency;
      has.at(moon) = has.at(moon) || f >= l12::SlowFrequency;
    }
  }
  return has;
}();

}  // namespace

SlowElements WithFastCorrection(int moon, double tt, MoonTheory theory,
                                SlowElements slow) noexcept {
  if (theory == MoonTheory::L12Jup365 && HasFastTerms.at(static_cast<std::size_t>(moon))) {
    const SlowElements c = Jup365FastCorrection(moon, tt);
    slow.a += c.a;
    slow.l += c.l;
    slow.k += c.k;
    slow.h += c.h;
    slow.q += c.q;
    slow.p += c.p;
  }
  return slow;
}

SlowPart TheorySlowPart(int moon, double tt, MoonTheory theory) noexcept {
  SlowPart s = ComputeSlowPart(l12::Moons.at(static_cast<std::size_t>(moon)), tt);
  if (theory == MoonTheory::L12Jup365) {
    const SlowPart c = Jup365SlowCorrection(moon, tt);
    const std::array<double SlowElements::*, 6> elements{&SlowElements::a, &SlowElements::l,
                                                         &SlowElements::k, &SlowElements::h,
                                                         &SlowElements::q, &SlowElements::p};
    for (const auto e : elements) {
      s.value.*e += c.value.*e;
      s.rate.*e += c.rate.*e;
    }
  }
  return s;
}

StateVector MoonState(int moon, double tt, MoonTheory theory) noexcept {
  return MoonState(moon, tt,
                   WithFastCorrection(moon, tt, theory, TheorySlowPart(moon, tt, theory).value));
}

}  // namespace jovilabe::events
