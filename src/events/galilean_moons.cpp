#include "events/galilean_moons.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

#include "events/l12_series.hpp"
#include "events/term_sin_cos.hpp"

namespace jovilabe::events {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double DaysPerYear = 365.25;  // the Julian years of the corrections' span

// The theory's frame to the J2000 equator. Each row of the table is one of the theory's axes
// written in J2000 coordinates (its third row is Jupiter's pole, RA 268 deg, Dec 64.5 deg),
// so a vector turns with the transpose: v_eqj = x row0 + y row1 + z row2.
Vec3 RotateToEqj(const Vec3& v) noexcept {
  const auto& r = l12::RotationToEqj;
  return {(r[0][0] * v.x) + (r[1][0] * v.y) + (r[2][0] * v.z),
          (r[0][1] * v.x) + (r[1][1] * v.y) + (r[2][1] * v.z),
          (r[0][2] * v.x) + (r[1][2] * v.y) + (r[2][2] * v.z)};
}

// A Chebyshev series with its first coefficient halved, and its derivative in x.
struct ChebyshevSum {
  double value;
  double slope;
};
ChebyshevSum Chebyshev(const std::array<double, 9>& c, double x) noexcept {
  // T_n and U_n by their common recurrence; d T_n / dx = n U_(n-1).
  double tPrev = 1.0;
  double t = x;
  double uPrev = 1.0;  // U_0
  double u = 2.0 * x;  // U_1
  ChebyshevSum sum{(0.5 * c[0]) + (c[1] * x), c[1]};
  for (std::size_t n = 2; n < c.size(); ++n) {
    const double tNext = (2.0 * x * t) - tPrev;
    sum.value += c[n] * tNext;
    sum.slope += c[n] * static_cast<double>(n) * u;
    tPrev = t;
    t = tNext;
    const double uNext = (2.0 * x * u) - uPrev;
    uPrev = u;
    u = uNext;
  }
  return sum;
}

constexpr double ChebyshevMid = 0.5 * (l12::ChebyshevFirstYear + l12::ChebyshevLastYear);
constexpr double ChebyshevHalf = 0.5 * (l12::ChebyshevLastYear - l12::ChebyshevFirstYear);

// The slow terms of a complex element (z = k + ih, zeta = q + ip) added to its real and
// imaginary parts and to their rates.
void AddComplexSlow(std::span<const SeriesTerm> terms, double t, SlowPart& s,
                    double SlowElements::*re, double SlowElements::*im) noexcept {
  for (const SeriesTerm& term : terms) {
    const double arg = term.phase + (t * term.frequency);
    const double c = std::cos(arg);
    const double sn = std::sin(arg);
    s.value.*re += term.amplitude * c;
    s.value.*im += term.amplitude * sn;
    s.rate.*re -= term.amplitude * term.frequency * sn;
    s.rate.*im += term.amplitude * term.frequency * c;
  }
}

}  // namespace

double ChebyshevArgument(double tt) noexcept {
  const double years = (tt + SeriesEpochToJ2000) / DaysPerYear;
  // Held in [-1, 1]: outside it the polynomial grows quickly (NaN lands on an end).
  return std::fmax(-1.0, std::fmin(1.0, (years - ChebyshevMid) / ChebyshevHalf));
}

SlowPart ComputeSlowPart(const MoonSeries& series, double tt) noexcept {
  const double t = tt + SeriesEpochToJ2000;
  SlowPart s;
  for (const SeriesTerm& term : series.a.slow) {
    const double arg = term.phase + (t * term.frequency);
    s.value.a += term.amplitude * std::cos(arg);
    s.rate.a -= term.amplitude * term.frequency * std::sin(arg);
  }
  for (const SeriesTerm& term : series.l.slow) {
    const double arg = term.phase + (t * term.frequency);
    s.value.l += term.amplitude * std::sin(arg);
    s.rate.l += term.amplitude * term.frequency * std::cos(arg);
  }
  AddComplexSlow(series.z.slow, t, s, &SlowElements::k, &SlowElements::h);
  AddComplexSlow(series.zeta.slow, t, s, &SlowElements::q, &SlowElements::p);
  // The long-period corrections; held constant (no rate) beyond the theory's span.
  const double x = ChebyshevArgument(tt);
  const double dxdt = std::abs(x) < 1.0 ? 1.0 / (ChebyshevHalf * DaysPerYear) : 0.0;
  // The file's order: L, k, h, q, p.
  const std::array<double SlowElements::*, 5> elements{
      &SlowElements::l, &SlowElements::k, &SlowElements::h, &SlowElements::q, &SlowElements::p};
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const ChebyshevSum c = Chebyshev(series.chebyshev.at(e), x);
    s.value.*elements.at(e) += c.value;
    s.rate.*elements.at(e) += c.slope * dxdt;
  }
  return s;
}

namespace {

// The elements with the fast terms added, written once for both of the builds below.
[[gnu::always_inline]] inline EquinoctialElements SumFastTerms(const MoonSeries& series, double tt,
                                                               const SlowElements& slow) noexcept {
  const double t = tt + SeriesEpochToJ2000;
  EquinoctialElements e{slow.a, 0.0, slow.k, slow.h, slow.q, slow.p};
  for (const SeriesTerm& term : series.a.fast) {
    e.a += term.amplitude * TermSinCos(term.phase + (t * term.frequency)).cos;
  }
  // The secular part of the longitude is reduced before the periodic terms are added, so the
  // sum keeps its precision however far t is from the origin.
  double lambda = std::fmod(series.l0 + (series.l1 * t), TwoPi) + slow.l;
  for (const SeriesTerm& term : series.l.fast) {
    lambda += term.amplitude * TermSinCos(term.phase + (t * term.frequency)).sin;
  }
  lambda = std::fmod(lambda, TwoPi);
  e.lambda = lambda < 0 ? lambda + TwoPi : lambda;
  for (const SeriesTerm& term : series.z.fast) {
    const SineCosine sc = TermSinCos(term.phase + (t * term.frequency));
    e.k += term.amplitude * sc.cos;
    e.h += term.amplitude * sc.sin;
  }
  for (const SeriesTerm& term : series.zeta.fast) {
    const SineCosine sc = TermSinCos(term.phase + (t * term.frequency));
    e.q += term.amplitude * sc.cos;
    e.p += term.amplitude * sc.sin;
  }
  return e;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums in AVX2's wider registers, four terms' sines and cosines at a time instead of
// two. The arithmetic is the same, operation for operation and in the same order (AVX2 brings
// no fused multiply-add, and the sums stay in order), so the elements come out to the bit:
// the portable build is kept for processors without it.
[[gnu::target("avx2")]] EquinoctialElements SumFastTermsAvx2(const MoonSeries& series, double tt,
                                                             const SlowElements& slow) noexcept {
  return SumFastTerms(series, tt, slow);
}

const bool HasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

EquinoctialElements ComputeElementsPortable(const MoonSeries& series, double tt,
                                            const SlowElements& slow) noexcept {
  return SumFastTerms(series, tt, slow);
}

EquinoctialElements ComputeElements(const MoonSeries& series, double tt,
                                    const SlowElements& slow) noexcept {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasAvx2) {
    return SumFastTermsAvx2(series, tt, slow);
  }
#endif
  return SumFastTerms(series, tt, slow);
}

EquinoctialElements ComputeElements(const MoonSeries& series, double tt) noexcept {
  return ComputeElements(series, tt, ComputeSlowPart(series, tt).value);
}

namespace {

// The eccentric longitude with its sine and cosine.
struct EccentricLongitude {
  double f;
  double sin;
  double cos;
};

EccentricLongitude SolveKepler(double lambda, double k, double h) noexcept {
  // Newton's method from the second-order solution (off by about e^3); with e < 0.01 each step
  // gains more than twice the digits, and the loop stops once a step no longer changes F.
  const double sl = std::sin(lambda);
  const double cl = std::cos(lambda);
  const double first = (k * sl) - (h * cl);
  double f = lambda + (first * (1.0 + (k * cl) + (h * sl)));
  for (int i = 0; i < 20; ++i) {
    const double s = std::sin(f);
    const double c = std::cos(f);
    const double step = (lambda - f + (k * s) - (h * c)) / (1.0 - (k * c) - (h * s));
    const double next = f + step;
    if (std::abs(step) <= 1e-15 * (1.0 + std::abs(next))) {
      // The last step is mostly below F's last bit: then the sine and cosine just taken are
      // F's own, and the place needs no others.
      if (std::bit_cast<std::uint64_t>(next) == std::bit_cast<std::uint64_t>(f)) {
        return {f, s, c};
      }
      return {next, std::sin(next), std::cos(next)};
    }
    f = next;
  }
  return {f, std::sin(f), std::cos(f)};
}

}  // namespace

double SolveEccentricLongitude(double lambda, double k, double h) noexcept {
  return SolveKepler(lambda, k, h).f;
}

StateVector ElementsToState(const EquinoctialElements& el, double mu) noexcept {
  const EccentricLongitude solved = SolveKepler(el.lambda, el.k, el.h);
  const double cf = solved.cos;
  const double sf = solved.sin;
  const double n = std::sqrt(mu / (el.a * el.a * el.a));
  const double beta = 1.0 / (1.0 + std::sqrt(1.0 - (el.k * el.k) - (el.h * el.h)));
  const double hk = el.h * el.k * beta;
  const double rOverA = 1.0 - (el.k * cf) - (el.h * sf);

  // Position and velocity in the orbit's plane, on the equinoctial axes f and g.
  const double x1 = el.a * (((1.0 - (el.h * el.h * beta)) * cf) + (hk * sf) - el.k);
  const double y1 = el.a * (((1.0 - (el.k * el.k * beta)) * sf) + (hk * cf) - el.h);
  const double rate = n * el.a / rOverA;
  const double vx1 = rate * ((hk * cf) - ((1.0 - (el.h * el.h * beta)) * sf));
  const double vy1 = rate * (((1.0 - (el.k * el.k * beta)) * cf) - (hk * sf));

  // The axes f and g in the reference frame: the plane turned by I about the line of nodes.
  const double c2 = 2.0 * std::sqrt(1.0 - (el.p * el.p) - (el.q * el.q));
  const Vec3 fAxis{1.0 - (2.0 * el.p * el.p), 2.0 * el.p * el.q, -el.p * c2};
  const Vec3 gAxis{2.0 * el.p * el.q, 1.0 - (2.0 * el.q * el.q), el.q * c2};
  return {(x1 * fAxis) + (y1 * gAxis), (vx1 * fAxis) + (vy1 * gAxis)};
}

StateVector MoonState(int moon, double tt, const SlowElements& slow) noexcept {
  const MoonSeries& series = l12::Moons.at(static_cast<std::size_t>(moon));
  const StateVector local = ElementsToState(ComputeElements(series, tt, slow), series.mu);
  return {RotateToEqj(local.position), RotateToEqj(local.velocity)};
}

StateVector MoonState(int moon, double tt) noexcept {
  const MoonSeries& series = l12::Moons.at(static_cast<std::size_t>(moon));
  return MoonState(moon, tt, ComputeSlowPart(series, tt).value);
}

}  // namespace jovilabe::events
