// The compiled series against the authors' own test output and against JPL's numerically
// integrated ephemeris, and the conversion of the elements to a position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "csv_table.hpp"
#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/l12_series.hpp"
#include "events/solar_system.hpp"
#include "events/term_sin_cos.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {
namespace {

constexpr double J2000Jd = 2451545.0;

double FortranNumber(std::string text) {
  std::replace(text.begin(), text.end(), 'D', 'e');
  return std::stod(text);
}

// One moon's state at a Julian date (TDB), AU and AU/day on the J2000 equator.
struct Reference {
  double jd;
  int moon;  // 0 Io ... 3 Callisto
  StateVector state;
};

// The authors' TestL1.2.res: after its heading, a "satellite N" line, then one line per date.
std::vector<Reference> LoadAuthorsTest() {
  std::ifstream file(JOVILABE_L12_TEST_RESULTS);
  std::vector<Reference> rows;
  std::string line;
  int moon = -1;
  const std::regex header(R"(^\s*satellite\s+([1-4])\s*$)");
  std::smatch match;
  bool inPositions = false;
  while (std::getline(file, line)) {
    if (line.find("positions velocities") != std::string::npos) {
      inPositions = true;
      continue;
    }
    if (line.find("differences") != std::string::npos) {
      break;  // the file's last part is not states
    }
    if (!inPositions) {
      continue;
    }
    if (std::regex_match(line, match, header)) {
      moon = std::stoi(match[1]) - 1;
      continue;
    }
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) {
      fields.push_back(f);
    }
    if (moon >= 0 && fields.size() == 7) {
      Reference r{FortranNumber(fields[0]), moon, {}};
      r.state.position = {FortranNumber(fields[1]), FortranNumber(fields[2]),
                          FortranNumber(fields[3])};
      r.state.velocity = {FortranNumber(fields[4]), FortranNumber(fields[5]),
                          FortranNumber(fields[6])};
      rows.push_back(r);
    }
  }
  return rows;
}

// JPL's JUP365 states (ICRF), every 50 days from 1931 to 2068.
std::vector<Reference> LoadJup365() {
  std::vector<Reference> rows;
  for (const test_support::CsvRow& row : test_support::CsvTable(JOVILABE_JUP365_STATES)) {
    const std::vector<std::string>& fields = row.fields;
    if (fields.size() != 9) {
      ADD_FAILURE() << "unreadable row: " << row.line;
      continue;
    }
    Reference r{std::stod(fields[0]), std::stoi(fields[1]) - 1, {}};
    r.state.position = {std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5])};
    r.state.velocity = {std::stod(fields[6]), std::stod(fields[7]), std::stod(fields[8])};
    rows.push_back(r);
  }
  return rows;
}

TEST(Series, ReproducesTheAuthorsTestOutputToAMetre) {
  const std::vector<Reference> rows = LoadAuthorsTest();
  ASSERT_EQ(rows.size(), 44U);  // 11 dates for each of the four moons
  constexpr double Metre = 1e-3 / KmPerAu;
  for (const Reference& r : rows) {
    const StateVector s = MoonState(r.moon, r.jd - J2000Jd);
    EXPECT_LT(Norm(s.position - r.state.position), Metre) << "moon " << r.moon << " JD " << r.jd;
    // The file's velocities carry ten digits, 1e-12 AU/day or so.
    EXPECT_LT(Norm(s.velocity - r.state.velocity), 5e-12) << "moon " << r.moon << " JD " << r.jd;
  }
}

// The rms distance (km) from JUP365 of each moon in each decade the file covers, as
// measured; docs/computing.md gives the same table. The complete theory is held to these: a term
// lost, a wrong sign or frame moves them by far more than the tolerance.
struct DecadeRms {
  int decade;                // first year
  std::array<double, 4> km;  // Io ... Callisto
};
const std::array<DecadeRms, 14> MeasuredRms{{
    {1930, {257.7, 173.2, 89.0, 127.3}},
    {1940, {223.3, 140.4, 88.7, 108.2}},
    {1950, {182.2, 136.4, 77.6, 126.4}},
    {1960, {138.6, 124.5, 82.2, 146.0}},
    {1970, {100.3, 103.1, 89.5, 152.0}},
    {1980, {63.0, 101.4, 109.9, 113.3}},
    {1990, {37.8, 80.8, 138.3, 139.6}},
    {2000, {55.1, 69.0, 149.7, 156.3}},
    {2010, {87.2, 94.5, 179.5, 144.0}},
    {2020, {127.0, 77.1, 193.3, 134.8}},
    {2030, {166.8, 74.8, 205.0, 203.2}},
    {2040, {208.6, 117.0, 197.9, 195.6}},
    {2050, {251.4, 108.7, 187.5, 184.7}},
    {2060, {290.5, 100.8, 215.9, 197.4}},
}};

double YearOf(double jd) {
  return 2000.0 + ((jd - J2000Jd) / 365.25);
}

TEST(Series, AgreesWithJup365AsMeasured) {
  const std::vector<Reference> rows = LoadJup365();
  ASSERT_EQ(rows.size(), 4004U);
  std::map<int, std::array<double, 4>> sum;
  std::map<int, std::array<int, 4>> count;
  std::array<double, 4> sum0828{};
  std::array<int, 4> count0828{};
  for (const Reference& r : rows) {
    const double d = Norm(MoonState(r.moon, r.jd - J2000Jd).position - r.state.position) * KmPerAu;
    const double year = YearOf(r.jd);
    const int decade = 10 * static_cast<int>(std::floor(year / 10.0));
    const auto m = static_cast<std::size_t>(r.moon);
    sum[decade].at(m) += d * d;
    ++count[decade].at(m);
    if (year >= 2008.0 && year < 2028.0) {
      sum0828.at(m) += d * d;
      ++count0828.at(m);
    }
  }
  for (const DecadeRms& row : MeasuredRms) {
    for (std::size_t m = 0; m < 4; ++m) {
      ASSERT_GT(count[row.decade].at(m), 0) << row.decade;
      const double rms = std::sqrt(sum[row.decade].at(m) / count[row.decade].at(m));
      EXPECT_NEAR(rms, row.km.at(m), 0.5) << "decade " << row.decade << " moon " << m + 1;
    }
  }
  // Over 2008-2028 the theory's authors and JPL agree to about 100 / 90 / 180 / 155 km; the
  // present's one figure per moon is this.
  const std::array<double, 4> published{100, 90, 180, 155};
  for (std::size_t m = 0; m < 4; ++m) {
    const double rms = std::sqrt(sum0828.at(m) / count0828.at(m));
    EXPECT_NEAR(rms, published.at(m), 0.15 * published.at(m)) << "moon " << m + 1;
    EXPECT_NEAR(rms, PositionSigmaKm.at(m), 0.5) << "moon " << m + 1;
  }
}

// The error bars' table is this comparison, split along the track (the direction of motion
// in the orbit's plane) and across it (radial and normal together).
TEST(Series, ErrorBarTableIsTheJup365Comparison) {
  std::map<int, std::array<std::array<double, 3>, 4>> sums;  // along^2, across^2, count
  for (const Reference& r : LoadJup365()) {
    const Vec3 d = KmPerAu * (MoonState(r.moon, r.jd - J2000Jd).position - r.state.position);
    const Vec3 radial = (1.0 / Norm(r.state.position)) * r.state.position;
    const Vec3 h = Cross(r.state.position, r.state.velocity);
    const Vec3 normal = (1.0 / Norm(h)) * h;
    const Vec3 along = Cross(normal, radial);
    const int decade = 10 * static_cast<int>(std::floor(YearOf(r.jd) / 10.0));
    auto& sum = sums[decade].at(static_cast<std::size_t>(r.moon));
    sum[0] += Dot(d, along) * Dot(d, along);
    sum[1] += (Dot(d, radial) * Dot(d, radial)) + (Dot(d, normal) * Dot(d, normal));
    sum[2] += 1.0;
  }
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t i = 0; i < MeasuredSigmaKm[m].size(); ++i) {
      const int decade = FirstMeasuredDecade + (10 * static_cast<int>(i));
      const auto& sum = sums[decade].at(m);
      ASSERT_GT(sum[2], 0.0) << decade;
      // The table keeps a tenth of a kilometre.
      EXPECT_NEAR(std::sqrt(sum[0] / sum[2]), MeasuredSigmaKm[m][i].alongKm, 0.051)
          << "moon " << m + 1 << " " << decade;
      EXPECT_NEAR(std::sqrt(sum[1] / sum[2]), MeasuredSigmaKm[m][i].acrossKm, 0.051)
          << "moon " << m + 1 << " " << decade;
    }
  }
}

// The term counts the coefficient file announces, element by element, all compiled, and the
// slow lists truly slow.
TEST(Series, EveryTermOfTheFileIsCompiled) {
  std::ifstream file(JOVILABE_L12_DAT);
  const std::regex header(R"(^\s*sat\s+([1-4])\s+var\s+(a|L|z|zeta)\s*:)");
  std::string line;
  std::smatch match;
  int headers = 0;
  while (std::getline(file, line)) {
    if (!std::regex_search(line, match, header)) {
      continue;
    }
    const MoonSeries& series = l12::Moons.at(std::stoul(match[1]) - 1);
    const std::string element = match[2];
    const TermList& list = element == "a"   ? series.a
                           : element == "L" ? series.l
                           : element == "z" ? series.z
                                            : series.zeta;
    std::getline(file, line);
    EXPECT_EQ(std::stoul(line), list.fast.size() + list.slow.size()) << match[0];
    for (const SeriesTerm& term : list.slow) {
      EXPECT_LT(std::abs(term.frequency), l12::SlowFrequency) << match[0];
    }
    for (const SeriesTerm& term : list.fast) {
      EXPECT_GE(std::abs(term.frequency), l12::SlowFrequency) << match[0];
    }
    ++headers;
  }
  EXPECT_EQ(headers, 16);
}

// Outside the theory's span the corrections hold their end value, however far, and NaN does
// not reach the polynomial.
TEST(Series, ChebyshevArgumentHeldToTheSpan) {
  const double firstDay = (l12::ChebyshevFirstYear * 365.25) - SeriesEpochToJ2000;
  const double lastDay = (l12::ChebyshevLastYear * 365.25) - SeriesEpochToJ2000;
  EXPECT_DOUBLE_EQ(ChebyshevArgument(firstDay), -1.0);
  EXPECT_DOUBLE_EQ(ChebyshevArgument(lastDay), 1.0);
  EXPECT_EQ(ChebyshevArgument(lastDay + 1e7), 1.0);
  EXPECT_EQ(ChebyshevArgument(firstDay - 1e7), -1.0);
  EXPECT_EQ(std::abs(ChebyshevArgument(std::nan(""))), 1.0);
  EXPECT_NEAR(ChebyshevArgument(0.5 * (firstDay + lastDay)), 0.0, 1e-12);
  // The corrections' contribution is continuous at the end and held beyond it.
  const SlowPart atEnd = ComputeSlowPart(l12::Moons[3], lastDay);
  const SlowPart beyond = ComputeSlowPart(l12::Moons[3], lastDay + 36525.0);
  const SlowPart justInside = ComputeSlowPart(l12::Moons[3], lastDay - 1e-3);
  EXPECT_NEAR(justInside.value.l, atEnd.value.l, 1e-8);
  EXPECT_TRUE(std::isfinite(beyond.value.l));
  EXPECT_LT(std::abs(beyond.value.l), 0.05);  // the largest periodic terms plus the held end
}

// The slow part's rates are the derivative of its values.
TEST(Series, SlowRatesAreTheDerivative) {
  for (std::size_t m = 0; m < 4; ++m) {
    for (const double tt : {-300'000.0, -20'000.0, 9'500.0, 250'000.0}) {
      const double h = 0.05;
      const SlowPart before = ComputeSlowPart(l12::Moons.at(m), tt - h);
      const SlowPart after = ComputeSlowPart(l12::Moons.at(m), tt + h);
      const SlowPart at = ComputeSlowPart(l12::Moons.at(m), tt);
      // The central difference is good to (nu h)^2 / 6 of the rate, nu up to 0.125 rad/day.
      const auto near = [&](double rate, double lower, double upper) {
        EXPECT_NEAR(rate, (upper - lower) / (2 * h), (2e-5 * std::abs(rate)) + 2e-13)
            << m << " " << tt;
      };
      near(at.rate.a, before.value.a, after.value.a);
      near(at.rate.l, before.value.l, after.value.l);
      near(at.rate.k, before.value.k, after.value.k);
      near(at.rate.h, before.value.h, after.value.h);
      near(at.rate.q, before.value.q, after.value.q);
      near(at.rate.p, before.value.p, after.value.p);
    }
  }
}

// The fast terms' sine and cosine against the library's, over the arguments the series meets
// (phase plus up to 25 rad/day over 3e5 days from its origin) and at the edges of the
// argument's reduction (odd multiples of pi, where the half-angle reaches pi/2).
TEST(Series, TermSineAndCosineHoldTo2e11) {
  double worst = 0;
  const auto check = [&](double x) {
    const SineCosine sc = TermSinCos(x);
    worst = std::max({worst, std::abs(sc.sin - std::sin(x)), std::abs(sc.cos - std::cos(x))});
  };
  for (double x = -7.5e6; x < 7.5e6; x += 7'777.77) {
    check(x);
  }
  for (int k = -2000; k <= 2000; ++k) {
    const double edge = (2.0 * k + 1.0) * std::numbers::pi;
    check(std::nextafter(edge, 0.0));
    check(std::nextafter(edge, 1e300));
    check(0.001 * k);
  }
  EXPECT_LT(worst, 2e-11);
}

// Where the processor has wider vector registers the fast terms are summed in them; that must
// change no bit of the elements (same operations in the same order, no fused multiply-add), or
// the events' times would move with the machine they are computed on.
TEST(Series, WideRegistersGiveThePortableElementsToTheBit) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx2") == 0) {
    GTEST_SKIP() << "no AVX2 here: both ways are the portable one";
  }
#else
  GTEST_SKIP() << "the wider registers are used on x86-64 only";
#endif
  const auto bits = [](const EquinoctialElements& e) {
    return std::array<std::uint64_t, 6>{
        std::bit_cast<std::uint64_t>(e.a), std::bit_cast<std::uint64_t>(e.lambda),
        std::bit_cast<std::uint64_t>(e.k), std::bit_cast<std::uint64_t>(e.h),
        std::bit_cast<std::uint64_t>(e.q), std::bit_cast<std::uint64_t>(e.p)};
  };
  for (int moon = 0; moon < 4; ++moon) {
    const MoonSeries& series = l12::Moons.at(static_cast<std::size_t>(moon));
    // Moments over the theory's whole span and beyond, at no round steps.
    for (double tt = -300'000.0; tt < 300'000.0; tt += 997.123456789) {
      const SlowElements slow = ComputeSlowPart(series, tt).value;
      ASSERT_EQ(bits(ComputeElements(series, tt, slow)),
                bits(ComputeElementsPortable(series, tt, slow)))
          << "moon " << moon << " tt " << tt;
    }
  }
}

// The moons orbit in Jupiter's equator, so the theory's third axis must be Jupiter's pole:
// the rotation's third row, which is why a vector turns with the transpose.
TEST(Series, RotationThirdRowIsJupitersPole) {
  const Vec3 pole = JupiterPole(0.0);
  const auto& row = l12::RotationToEqj[2];
  const double cosAngle = (row[0] * pole.x) + (row[1] * pole.y) + (row[2] * pole.z);
  EXPECT_GT(cosAngle, std::cos(0.05 * std::numbers::pi / 180.0));

  // And the orbits' planes follow: Io's angular momentum lies along the pole.
  const StateVector io = MoonState(0, 0.0);
  const Vec3 h = Cross(io.position, io.velocity);
  EXPECT_GT(Dot(h, pole) / Norm(h), std::cos(0.1 * std::numbers::pi / 180.0));
}

TEST(Kepler, EccentricLongitudeSolvesTheEquation) {
  // Eccentricities from circular to well beyond any of the moons' (Callisto's is 0.007).
  for (const double e : {0.0, 1e-6, 0.0041, 0.0094, 0.1, 0.3}) {
    for (const double varpi : {0.0, 1.0, 2.5, 4.0, 5.9}) {
      const double k = e * std::cos(varpi);
      const double h = e * std::sin(varpi);
      for (int i = 0; i < 64; ++i) {
        const double lambda = (2.0 * std::numbers::pi * i / 64.0) - 3.0;
        const double f = SolveEccentricLongitude(lambda, k, h);
        const double residual = std::remainder(f - (k * std::sin(f)) + (h * std::cos(f)) - lambda,
                                               2.0 * std::numbers::pi);
        EXPECT_LE(std::abs(residual), 4e-15)
            << "e " << e << " varpi " << varpi << " lambda " << lambda;
      }
    }
  }
}

TEST(Kepler, StateIsAKeplerOrbit) {
  // Energy and the radius's extremes of a slightly eccentric, inclined orbit.
  const double mu = l12::Moons[0].mu;
  const EquinoctialElements elements{0.0028, 1.2, 0.004, -0.002, 0.01, 0.005};
  const StateVector s = ElementsToState(elements, mu);
  const double r = Norm(s.position);
  const double v2 = Dot(s.velocity, s.velocity);
  // vis-viva: v^2 = mu (2/r - 1/a)
  EXPECT_NEAR(v2, mu * ((2.0 / r) - (1.0 / elements.a)), 1e-12 * v2);
  const double e = std::hypot(elements.k, elements.h);
  EXPECT_GE(r, elements.a * (1.0 - e) * (1.0 - 1e-12));
  EXPECT_LE(r, elements.a * (1.0 + e) * (1.0 + 1e-12));
}

TEST(Moons, DistancesAndPeriods) {
  // Semi-major axes (km) and sidereal periods (days) as the moons are known to have them.
  struct Known {
    double km;
    double days;
  };
  constexpr std::array<Known, 4> Moons{
      {{421'800, 1.769}, {671'100, 3.551}, {1'070'400, 7.155}, {1'882'700, 16.689}}};
  for (std::size_t m = 0; m < Moons.size(); ++m) {
    const int moon = static_cast<int>(m);
    const StateVector s = MoonState(moon, 5844.0);
    const double km = Norm(s.position) * KmPerAu;
    EXPECT_NEAR(km, Moons[m].km, 0.012 * Moons[m].km) << m;
    EXPECT_NEAR(OrbitalPeriodDays(moon), Moons[m].days, 0.005) << m;
  }
}

// The track's moons, their slow terms interpolated between the nodes, against the direct
// evaluation, in this century and near the ends of the theory's span.
TEST(SlowBodies, TrackMoonsFollowTheSeries) {
  for (const double start : {9'400.0, -300'000.0, 277'000.0}) {
    const SlowBodyTrack track(start, start + 60.0, MoonTheory::L12);
    for (int moon = 0; moon < 4; ++moon) {
      double worst = 0;
      double worstVelocity = 0;
      for (double tt = start; tt < start + 60.0; tt += 0.0913) {
        const StateVector direct = MoonState(moon, tt);
        const StateVector fast = track.Moon(moon, tt);
        worst = std::max(worst, Norm(fast.position - direct.position));
        worstVelocity = std::max(worstVelocity, Norm(fast.velocity - direct.velocity));
      }
      EXPECT_LT(worst * KmPerAu, 0.1) << "moon " << moon << " from " << start;
      EXPECT_LT(worstVelocity * KmPerAu / 86400.0, 1e-6) << "moon " << moon << " from " << start;
    }
  }
}

TEST(SlowBodies, TrackFollowsTheTheoriesBetweenItsNodes) {
  const SlowBodyTrack track(5000.0, 5400.0, MoonTheory::L12);
  double earth = 0;
  double jupiter = 0;
  double jupiterVelocity = 0;
  double sun = 0;
  for (double tt = 5001.0; tt < 5399.0; tt += 0.0737) {
    const SlowBodies direct = ComputeSlowBodies(tt);
    earth = std::max(earth, Norm(track.Earth(tt).position - direct.earth.position));
    jupiter = std::max(jupiter, Norm(track.Jupiter(tt).position - direct.jupiter.position));
    jupiterVelocity =
        std::max(jupiterVelocity, Norm(track.Jupiter(tt).velocity - direct.jupiter.velocity));
    sun = std::max(sun, Norm(track.Sun(tt).position - direct.sun.position));
  }
  EXPECT_LT(earth * KmPerAu, 30.0);
  // Jupiter's series every eight days: 0.3 km is 4e-10 rad at its distance.
  EXPECT_LT(jupiter * KmPerAu, 0.3);
  EXPECT_LT(jupiterVelocity * KmPerAu, 0.2);  // km/day
  EXPECT_LT(sun * KmPerAu, 0.1);
}

// At its last node and a little past it the track extrapolates from its last interval; it
// never reads beyond that interval.
TEST(SlowBodies, TrackHoldsToItsLastNodeAndJustPast) {
  const SlowBodyTrack track(5000.0, 5400.0, MoonTheory::L12);  // nodes 5000, 5004, ..., 5400
  for (const double tt : {5000.0, 5396.0, 5399.9, 5400.0, 5400.5, 5401.0}) {
    const SlowBodies direct = ComputeSlowBodies(tt);
    EXPECT_LT(Norm(track.Jupiter(tt).position - direct.jupiter.position) * KmPerAu, 1.0) << tt;
    EXPECT_LT(Norm(track.Earth(tt).position - direct.earth.position) * KmPerAu, 100.0) << tt;
    EXPECT_LT(Norm(track.Moon(3, tt).position - MoonState(3, tt).position) * KmPerAu, 1.0) << tt;
  }
}

}  // namespace
}  // namespace jovilabe::events
