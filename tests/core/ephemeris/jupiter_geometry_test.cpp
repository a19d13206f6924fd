/*
 * Checks the geometry computed from a day number d against two worked moments and against the edge
 * cases around K = 0. A table pairs pointers to JupiterGeometry fields with their published
 * digits, and one parameterized test walks it after a single ComputeJupiterGeometry call. The
 * remaining tests pin down the sign of psi, the unreduced K, the rounding helpers and a phase
 * angle whose cosine rounds above 1.
 */
#include "ephemeris/jupiter_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/angles.hpp"
#include "shown_value.hpp"
#include "worked_moments.hpp"

namespace jovilabe {
namespace {

struct ShownField {
  const char* name;
  // A pointer to member lets one loop read any long double field as g.*field, so covering another
  // field takes only a table row.
  long double JupiterGeometry::*field;
  // Kept as text because a number would lose the trailing zero of a value such as "177.015880",
  // and with it the count of published decimals.
  std::string shown;
};

struct GeometryExample {
  const char* name;
  long double d;
  std::vector<ShownField> fields;
  // An integer, unlike the three rounded values below, so it has its own type and is compared on
  // its own.
  std::int32_t omega2Rounded;
  long double distanceRounded;
  long double angularSizeRounded;
  long double magnitudeRounded;
};

using G = JupiterGeometry;

// The two worked moments: 2010-06-29 17:17 at Bias -540 (d > 0, first branch of every
// reduction) and 1990-01-01 00:00 at Bias 0 (d < 0, second branch), with the digits published
// for them.
const GeometryExample Examples[] = {
    {"Example1_2010_06_29",
     WorkedMoment1(),
     {{"V", &G::V, "177.015880"},
      {"M", &G::M, "174.197471"},
      {"N", &G::N, "338.407194"},
      {"J", &G::J, "284.407390"},
      {"A", &G::A, "0.189584"},
      {"B", &G::B, "-2.159257"},
      {"K", &G::K, "286.756230"},
      {"R", &G::R, "1.016627244"},
      {"r", &G::r, "4.969875246"},
      {"Delta", &G::Delta, "4.777018883"},
      {"psi", &G::psi, "-11.758095"},
      {"lambda", &G::lambda, "350.599779"},
      {"DS", &G::DS, "1.717490"},
      {"DE", &G::DE, "2.208336"},
      {"sinDE", &G::sinDE, "0.0385331958"},
      {"sinDEminusDS", &G::sinDEminusDS, "0.00856678028"},
      {"omega2", &G::omega2, "255.743978"},
      {"AngularSize", &G::AngularSize, "41.226548"},
      {"PhaseAngle", &G::PhaseAngle, "11.758095"},
      {"Magnitude", &G::Magnitude, "-2.463697"}},
     256,
     4.78L,
     41.2L,
     -2.5L},
    {"Example2_1990_01_01",
     WorkedMoment2(),
     {{"M", &G::M, "357.624657"},
      {"N", &G::N, "76.615673"},
      {"J", &G::J, "9.604392"},
      {"B", &G::B, "5.479787"},
      {"K", &G::K, "4.043580"},
      {"R", &G::R, "0.983304839"},
      {"r", &G::r, "5.155823274"},
      {"Delta", &G::Delta, "4.175541915"},
      {"psi", &G::psi, "0.951482"},
      {"lambda", &G::lambda, "96.404641"},
      {"DS", &G::DS, "2.038481"},
      {"DE", &G::DE, "2.077814"},
      {"sinDE", &G::sinDE, "0.0362567396"},
      {"sinDEminusDS", &G::sinDEminusDS, "0.000686483062"},
      {"omega2", &G::omega2, "244.679128"}},
     245,
     4.18L,
     47.2L,
     -2.7L},
};

class GeometryExampleTest : public testing::TestWithParam<GeometryExample> {};

TEST_P(GeometryExampleTest, ReproducesEveryShownDigit) {
  const GeometryExample& example = GetParam();
  const JupiterGeometry g = ComputeJupiterGeometry(example.d);
  for (const ShownField& f : example.fields) {
    EXPECT_TRUE(MatchesShown(g.*f.field, f.shown)) << f.name;
  }
  // The rounded fields are exact quotients of integers, so they equal the decimals.
  EXPECT_EQ(g.Omega2Rounded, example.omega2Rounded);
  // 478 / 100 rounds to the same long double as the literal 4.78L. Scaling by 0.01 instead could
  // differ in the last bit and break this exact comparison.
  EXPECT_EQ(g.DistanceRounded, example.distanceRounded);
  EXPECT_EQ(g.AngularSizeRounded, example.angularSizeRounded);
  EXPECT_EQ(g.MagnitudeRounded, example.magnitudeRounded);
}

INSTANTIATE_TEST_SUITE_P(WorkedMoments, GeometryExampleTest, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<GeometryExample>& row) {
                           return std::string(row.param.name);
                         });

TEST(JupiterGeometryTest, WorkedMomentsHaveTheirPublishedDayNumbers) {
  EXPECT_TRUE(MatchesShown(WorkedMoment1(), "3831.845902778"));
  EXPECT_TRUE(MatchesShown(WorkedMoment2(), "-3652.499236111"));
}

TEST(JupiterGeometryTest, PsiCarriesTheSignOfSinK) {
  // K = 286.76 degrees in the first example, 4.04 degrees in the second.
  const JupiterGeometry first = ComputeJupiterGeometry(WorkedMoment1());
  const JupiterGeometry second = ComputeJupiterGeometry(WorkedMoment2());
  EXPECT_LT(first.psi, 0.0L);
  EXPECT_GT(second.psi, 0.0L);
  // PhaseAngle is the size of psi without its sign: psi of -11.758095 goes with a phase angle of
  // 11.758095. The two agree only to within rounding, hence the tolerance.
  EXPECT_LE(std::fabs(first.PhaseAngle - (-first.psi)), 1e-12L);
  EXPECT_LE(std::fabs(second.PhaseAngle - second.psi), 1e-12L);
}

TEST(JupiterGeometryTest, KIsNotReduced) {
  // Just after an opposition J + A - B falls a hair below 0 and stays there; the same moment
  // reduced would read almost 360.
  const JupiterGeometry g = ComputeJupiterGeometry(331.659083496164993787L);
  // Both bounds matter: K must be negative, yet so close to 0 that reducing it would give about
  // 359.9999999. Code that uses K must therefore accept values just outside 0 to 360.
  EXPECT_LT(g.K, 0.0L);
  EXPECT_GT(g.K, -1e-6L);
}

// RoundOmega2 does not wrap, so 359.5 becomes 360 and not 0, and both 0 and 360 can appear for
// nearly the same angle. RoundDistance keeps two decimals: 4.777 gives 4.78.
TEST(JupiterGeometryTest, RoundedFieldsRoundHalfUp) {
  EXPECT_EQ(RoundOmega2(359.7L), 360);
  EXPECT_EQ(RoundOmega2(359.5L), 360);
  EXPECT_EQ(RoundOmega2(359.4999L), 359);
  EXPECT_EQ(RoundOmega2(0.3L), 0);
  EXPECT_EQ(RoundOmega2(0.0L), 0);
  EXPECT_EQ(RoundDistance(4.777L), 4.78L);
  EXPECT_EQ(RoundDistance(4.774L), 4.77L);
}

TEST(JupiterGeometryTest, PhaseAngleStaysDefinedWhenTheCosineRoundsAboveOne) {
  // Moments within 1e-9 degrees of K = 0 (mod 360), found by bisection, at which the cosine
  // rule's quotient rounds to 1 + 2^-63.
  for (const long double d : {331.659083496164993787L, 1919.1247670012832518L}) {
    SCOPED_TRACE(testing::Message() << "d = " << static_cast<double>(d));
    const JupiterGeometry g = ComputeJupiterGeometry(d);
    // Cosine of the angle between the sides r and Delta in a triangle whose third side is R. At K
    // = 0 the triangle is flat, Delta equals r - R and the exact quotient is 1, so rounding alone
    // can push it over.
    const long double quotient =
        (g.r * g.r + g.Delta * g.Delta - g.R * g.R) / (2.0L * g.r * g.Delta);
    // Guards the test itself: if the arithmetic changes and the quotient stops exceeding 1, the
    // checks below would pass without reaching the case they are meant for.
    ASSERT_GT(quotient, 1.0L) << "the moment no longer reaches the edge of the domain";
    // std::acos of a value above 1 is NaN, which would fail this comparison; the angle has to come
    // out as exactly 0.
    EXPECT_EQ(g.PhaseAngle, 0.0L);
    EXPECT_TRUE(std::isfinite(g.Magnitude));
  }
}

}  // namespace
}  // namespace jovilabe
