// The moons corrected to JPL's JUP365, judged on the epochs its fit left out (every other
// one), and its fade beyond the fitted years.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "csv_table.hpp"
#include "events/jup365_correction.hpp"
#include "events/jupiter_figure.hpp"
#include "events/moon_theory.hpp"
#include "events/solar_system.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {
namespace {

constexpr double J2000Jd = 2451545.0;

// One moon's JUP365 state, and whether the fit left it out (the odd epochs of each moon).
struct Epoch {
  double tt;
  int moon;
  StateVector truth;
  bool leftOut;
};

std::vector<Epoch> LoadEpochs() {
  std::vector<Epoch> rows;
  std::array<int, 4> seen{};
  for (const test_support::CsvRow& row : test_support::CsvTable(JOVILABE_JUP365_STATES)) {
    const std::vector<std::string>& f = row.fields;
    if (f.size() != 9) {
      ADD_FAILURE() << "unreadable row: " << row.line;
      continue;
    }
    const int moon = std::stoi(f[1]) - 1;
    Epoch e{
        std::stod(f[0]) - J2000Jd, moon, {}, seen.at(static_cast<std::size_t>(moon))++ % 2 == 1};
    e.truth.position = {std::stod(f[3]), std::stod(f[4]), std::stod(f[5])};
    e.truth.velocity = {std::stod(f[6]), std::stod(f[7]), std::stod(f[8])};
    rows.push_back(e);
  }
  return rows;
}

// A difference (km) on the theory's own axes at the epoch: along its track, across it in its
// plane, out of its plane.
std::array<double, 3> Local(const StateVector& theory, const Vec3& differenceAu) {
  const Vec3 along = (1.0 / Norm(theory.velocity)) * theory.velocity;
  const Vec3 h = Cross(theory.position, theory.velocity);
  const Vec3 normal = (1.0 / Norm(h)) * h;
  const Vec3 across = Cross(normal, along);
  const Vec3 d = KmPerAu * differenceAu;
  return {Dot(d, along), Dot(d, across), Dot(d, normal)};
}

// A velocity difference (AU/day) as the position error (km) that would give it, on the
// theory's axes: divided by the orbital rate n (rad/day, JUP365's |v| / |r|) and turned a
// quarter turn in the plane, so that a constant offset along the track reads as itself (an
// error at the orbital frequency of amplitude A reads as A).
std::array<double, 3> Implied(const StateVector& theory, const StateVector& truth,
                              const Vec3& velocityDifference) {
  const double n = Norm(truth.velocity) / Norm(truth.position);
  const auto d = Local(theory, (1.0 / n) * velocityDifference);
  return {d[1], -d[0], d[2]};
}

double Year(double tt) {
  return YearOfTt(tt);
}

// The goals on the left-out epochs of 1990-2030, along the track.
TEST(Jup365, CorrectionPredictsTheLeftOutEpochs) {
  const std::array<double, 4> goalKm{25.0, 45.0, 25.0, 25.0};
  std::array<std::array<double, 3>, 4> before{};
  std::array<std::array<double, 3>, 4> after{};
  std::array<int, 4> count{};
  int epochs = 0;
  for (const Epoch& e : LoadEpochs()) {
    const StateVector alone = MoonState(e.moon, e.tt, MoonTheory::L12);
    const StateVector corrected = MoonState(e.moon, e.tt, MoonTheory::L12Jup365);
    ++epochs;
    if (!e.leftOut || Year(e.tt) < 1990.0 || Year(e.tt) > 2030.0) {
      continue;
    }
    const auto m = static_cast<std::size_t>(e.moon);
    const auto b = Local(alone, e.truth.position - alone.position);
    const auto a = Local(alone, e.truth.position - corrected.position);
    for (std::size_t i = 0; i < 3; ++i) {
      before.at(m).at(i) += b.at(i) * b.at(i);
      after.at(m).at(i) += a.at(i) * a.at(i);
    }
    ++count.at(m);
  }
  EXPECT_EQ(epochs, 4004);
  for (std::size_t m = 0; m < 4; ++m) {
    ASSERT_GT(count.at(m), 100);
    const double along = std::sqrt(after.at(m)[0] / count.at(m));
    EXPECT_LE(along, goalKm.at(m)) << "moon " << m + 1;
    // Each part at least no worse than the theory alone.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_LT(after.at(m).at(i), before.at(m).at(i)) << "moon " << m + 1 << " part " << i;
    }
  }
}

// The velocity at the left-out epochs of 1990-2030 says how far off the correction is between
// them: a change of k, h, q, p moves a moon at its orbital frequency, which the 50-day epochs
// alias, so a fit can match the positions at the epochs and be off by a hundred kilometres
// between them (Ganymede's once was: 4.3 km at the epochs, 110.6 km in the velocity). The
// velocity-implied rms meets the moon's goal, is no worse than the theory alone's, and is no
// more than 3 times the position's rms at the same epochs: an error slower than the orbit, or
// at the orbit's own frequency, shows in the velocity at most about as large as in the
// position (an offset along the track alike, an eccentricity's epicycle at about 0.6 of it),
// so a velocity error well beyond the position's is motion the epochs do not see; the factor
// leaves room for a few kilometres' scatter where the position's error is itself that small.
TEST(Jup365, VelocityHoldsBetweenTheEpochs) {
  const std::array<double, 4> goalKm{25.0, 45.0, 25.0, 25.0};
  constexpr double PositionFactor = 3.0;
  std::array<double, 4> alone{};
  std::array<double, 4> corrected{};
  std::array<double, 4> position{};
  std::array<int, 4> count{};
  for (const Epoch& e : LoadEpochs()) {
    if (!e.leftOut || Year(e.tt) < 1990.0 || Year(e.tt) > 2030.0) {
      continue;
    }
    const auto m = static_cast<std::size_t>(e.moon);
    const StateVector a = MoonState(e.moon, e.tt, MoonTheory::L12);
    const StateVector c = MoonState(e.moon, e.tt, MoonTheory::L12Jup365);
    const auto sum = [](const std::array<double, 3>& d) {
      return (d[0] * d[0]) + (d[1] * d[1]) + (d[2] * d[2]);
    };
    alone.at(m) += sum(Implied(a, e.truth, e.truth.velocity - a.velocity));
    corrected.at(m) += sum(Implied(a, e.truth, e.truth.velocity - c.velocity));
    position.at(m) += sum(Local(a, e.truth.position - c.position));
    ++count.at(m);
  }
  for (std::size_t m = 0; m < 4; ++m) {
    ASSERT_GT(count.at(m), 100);
    const double v = std::sqrt(corrected.at(m) / count.at(m));
    const double p = std::sqrt(position.at(m) / count.at(m));
    EXPECT_LE(v, goalKm.at(m)) << "moon " << m + 1;
    EXPECT_LE(v, std::sqrt(alone.at(m) / count.at(m))) << "moon " << m + 1;
    EXPECT_LE(v, PositionFactor * p) << "moon " << m + 1 << ": position " << p << " km";
  }
}

// At almost every epoch, fitted or left out, the corrected moon is no farther from JUP365 than
// the theory alone. The exceptions are where the theory alone is itself within a few
// kilometres: Europa's along-track difference keeps a part faster than the 50-day epochs can
// follow (about 6 km rms on the left-out epochs), which leaves three of its epochs (2062-2064)
// a little farther; and Ganymede's correction, held by the epochs' velocities as well as their
// positions so that it is right between them too, leaves 12 km rms at the epochs, so six of
// its epochs of 1967 and 1977, where the theory alone is 5 to 13 km from JUP365, come out up
// to 10 km farther. No more such epochs, and none farther than ExcessKm or where the theory
// alone is farther than 15 km, are allowed.
TEST(Jup365, NeverWorseThanTheTheoryAlone) {
  constexpr double ExcessKm = 10.0;
  int worse = 0;
  for (const Epoch& e : LoadEpochs()) {
    const double alone =
        KmPerAu * Norm(MoonState(e.moon, e.tt, MoonTheory::L12).position - e.truth.position);
    const double corrected =
        KmPerAu * Norm(MoonState(e.moon, e.tt, MoonTheory::L12Jup365).position - e.truth.position);
    if (corrected <= alone) {
      continue;
    }
    ++worse;
    EXPECT_LE(corrected - alone, ExcessKm) << "moon " << e.moon + 1 << " at " << Year(e.tt) << ": "
                                           << corrected << " km against " << alone << " km";
    EXPECT_LT(alone, 15.0) << "moon " << e.moon + 1 << " at " << Year(e.tt);
    EXPECT_TRUE(e.moon == 1 || e.moon == 2) << "moon " << e.moon + 1 << " at " << Year(e.tt);
  }
  EXPECT_LE(worse, 9) << "of 4004 epochs";
}

// Between the epochs the correction is hardly larger than at them (Ganymede's, the largest
// ratio, 1.36): a term fitted at an alias of its true frequency would match the epochs and
// move the moon far off between them (terms at the theory's fast frequencies did: 7 times).
TEST(Jup365, CorrectionHoldsBetweenTheEpochs) {
  for (int moon = 0; moon < 4; ++moon) {
    double atEpochs = 0;
    int epochs = 0;
    for (const Epoch& e : LoadEpochs()) {
      if (e.moon == moon && Year(e.tt) >= 2000.0 && Year(e.tt) < 2030.0) {
        const Vec3 d = MoonState(moon, e.tt, MoonTheory::L12Jup365).position -
                       MoonState(moon, e.tt, MoonTheory::L12).position;
        atEpochs += Dot(d, d);
        ++epochs;
      }
    }
    double between = 0;
    int samples = 0;
    for (double tt = 0.0; tt < 30.0 * 365.25; tt += 0.37) {
      const Vec3 d = MoonState(moon, tt, MoonTheory::L12Jup365).position -
                     MoonState(moon, tt, MoonTheory::L12).position;
      between += Dot(d, d);
      ++samples;
    }
    ASSERT_GT(epochs, 100);
    EXPECT_LT(std::sqrt(between / samples), 1.5 * std::sqrt(atEpochs / epochs)) << moon + 1;
  }
}

// The corrected theory's error-bar table is the rms its correction leaves on the left-out
// epochs of each decade, along the track and across it (radial and normal together): the
// larger of the position's and the velocity-implied one's, which stands for the error between
// the epochs.
TEST(Jup365, ErrorBarTableIsTheLeftOutRms) {
  // along^2, across^2 of the position, the same of the velocity, count
  std::map<int, std::array<std::array<double, 5>, 4>> sums;
  for (const Epoch& e : LoadEpochs()) {
    if (!e.leftOut) {
      continue;
    }
    const StateVector alone = MoonState(e.moon, e.tt, MoonTheory::L12);
    const StateVector corrected = MoonState(e.moon, e.tt, MoonTheory::L12Jup365);
    const auto d = Local(alone, e.truth.position - corrected.position);
    const auto v = Implied(alone, e.truth, e.truth.velocity - corrected.velocity);
    const int decade = 10 * static_cast<int>(std::floor(Year(e.tt) / 10.0));
    auto& sum = sums[decade].at(static_cast<std::size_t>(e.moon));
    sum[0] += d[0] * d[0];
    sum[1] += (d[1] * d[1]) + (d[2] * d[2]);
    sum[2] += v[0] * v[0];
    sum[3] += (v[1] * v[1]) + (v[2] * v[2]);
    sum[4] += 1.0;
  }
  for (std::size_t m = 0; m < 4; ++m) {
    for (std::size_t i = 0; i < jup365::SigmaKm[m].size(); ++i) {
      const int decade = jup365::FirstDecade + (10 * static_cast<int>(i));
      const auto& sum = sums[decade].at(m);
      ASSERT_GT(sum[4], 0.0) << decade;
      const PositionSigma s =
          PositionUncertainty(static_cast<int>(m), decade + 5.0, MoonTheory::L12Jup365);
      const double along = std::sqrt(std::max(sum[0], sum[2]) / sum[4]);
      const double across = std::sqrt(std::max(sum[1], sum[3]) / sum[4]);
      // The table keeps a tenth of a kilometre.
      EXPECT_NEAR(along, s.alongKm, 0.15) << "moon " << m + 1 << " " << decade;
      EXPECT_NEAR(across, s.acrossKm, 0.15) << "moon " << m + 1 << " " << decade;
    }
  }
}

// Beyond the fitted years the correction fades smoothly to nothing over the stated years:
// the theory alone then, and between, no jump.
TEST(Jup365, CorrectionFadesBeyondTheFittedYears) {
  const double fade = Jup365FadeYears();
  EXPECT_NEAR(fade, 25.0, 1e-9);
  const auto ttOf = [](double year) { return (year - 2000.0) * 365.25; };
  for (int moon = 0; moon < 4; ++moon) {
    for (const double year :
         {Jup365FirstYear() - fade - 1.0, Jup365LastYear() + fade + 1.0, 1700.0, 2500.0}) {
      const StateVector a = MoonState(moon, ttOf(year), MoonTheory::L12);
      const StateVector c = MoonState(moon, ttOf(year), MoonTheory::L12Jup365);
      EXPECT_EQ(Norm(a.position - c.position), 0.0) << moon << " " << year;
    }
    // Through each end and the end of its fade, every tenth of a day, 0.05 day off the ends
    // themselves: the change over a thousandth of a day either side is what the rate says (the
    // series in time is held beyond the fitted years, so at the end itself its slope stops, a
    // bend; a jump of the value would stand out by the size of the correction).
    for (const double year : {Jup365FirstYear(), Jup365LastYear(), Jup365LastYear() + fade}) {
      for (double tt = ttOf(year) - 1.05; tt <= ttOf(year) + 1.0; tt += 0.1) {
        const double h = 1e-3;
        const SlowPart c = Jup365Correction(moon, tt);
        const SlowPart before = Jup365Correction(moon, tt - h);
        const SlowPart after = Jup365Correction(moon, tt + h);
        EXPECT_NEAR((after.value.l - before.value.l) / (2.0 * h), c.rate.l,
                    1e-13 + (1e-3 * std::abs(c.rate.l)))
            << moon << " " << YearOfTt(tt);
        EXPECT_NEAR((after.value.q - before.value.q) / (2.0 * h), c.rate.q,
                    1e-13 + (1e-3 * std::abs(c.rate.q)))
            << moon << " " << YearOfTt(tt);
      }
    }
  }
  EXPECT_EQ(Jup365Weight(ttOf(2000.0)), 1.0);
  EXPECT_NEAR(Jup365Weight(ttOf(Jup365LastYear() + (fade / 2.0))), 0.5, 1e-12);
  EXPECT_EQ(Jup365Weight(ttOf(Jup365FirstYear() - fade)), 0.0);
  EXPECT_EQ(Jup365Weight(std::nan("")), 0.0);
}

// The correction's rates are its values' derivatives (the track interpolates with them), and
// the track's corrected moons stay within 0.1 km of the direct ones, in the fade too.
TEST(Jup365, TrackCarriesTheCorrection) {
  const auto ttOf = [](double year) { return (year - 2000.0) * 365.25; };
  for (int moon = 0; moon < 4; ++moon) {
    for (const double year : {1950.3, 2026.4, Jup365LastYear() + 10.0}) {
      const double tt = ttOf(year);
      const double h = 1e-3;
      const SlowPart c = Jup365Correction(moon, tt);
      const double numeric =
          (Jup365Correction(moon, tt + h).value.l - Jup365Correction(moon, tt - h).value.l) /
          (2.0 * h);
      EXPECT_NEAR(c.rate.l, numeric, 1e-3 * std::abs(numeric) + 1e-14) << moon << " " << year;
      const SlowBodyTrack track(tt - 30.0, tt + 30.0, MoonTheory::L12Jup365);
      EXPECT_EQ(track.Theory(), MoonTheory::L12Jup365);
      for (double t = tt - 20.0; t < tt + 20.0; t += 0.37) {
        const double km = KmPerAu * Norm(track.Moon(moon, t).position -
                                         MoonState(moon, t, MoonTheory::L12Jup365).position);
        EXPECT_LT(km, 0.1) << moon << " " << t;
      }
    }
  }
}

TEST(Jup365, TheoryNames) {
  EXPECT_EQ(MoonTheoryName(MoonTheory::L12), "l1.2");
  EXPECT_EQ(MoonTheoryName(MoonTheory::L12Jup365), "l1.2+jup365");
  EXPECT_EQ(ParseMoonTheory("l1.2"), MoonTheory::L12);
  EXPECT_EQ(ParseMoonTheory("l1.2+jup365"), MoonTheory::L12Jup365);
  EXPECT_EQ(ParseMoonTheory("L1.2"), std::nullopt);
  EXPECT_EQ(ParseMoonTheory(""), std::nullopt);
  EXPECT_EQ(DefaultMoonTheory, MoonTheory::L12Jup365);
}

}  // namespace
}  // namespace jovilabe::events
