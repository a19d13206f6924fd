#include "ephemeris/satellites.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ephemeris/angles.hpp"
#include "ephemeris/jupiter_geometry.hpp"
#include "shown_value.hpp"
#include "worked_moments.hpp"

namespace jovilabe {
namespace {

// One satellite's row of a worked example; an empty text is a value not shown.
struct SatelliteRow {
  std::string uPrime, u, r, X, Y, EX, EY, SX, SY;
};

struct SatelliteExample {
  const char* name;
  long double d;
  // The five geometry inputs as published for the example.
  std::string Delta, psi, B, sinDE, sinDEminusDS;
  std::string t, G, H;
  std::array<SatelliteRow, 4> rows;
};

void ExpectShownIfGiven(long double actual, const std::string& shown, const char* what) {
  if (!shown.empty()) {
    EXPECT_TRUE(MatchesShown(actual, shown)) << what;
  }
}

// The moments of the two worked geometry examples, computed through the geometry.
const SatelliteExample Examples[] = {
    {"Example1_2010_06_29",
     WorkedMoment1(),
     "4.777018883",
     "-11.758095167",
     "-2.159256544",
     "0.0385331958",
     "0.00856678028",
     "3831.818289952",
     "151.805104",
     "296.823846",
     {{{"168.520319", "2.933186", "5.911130", "1.223020", "0.238752", "1.204570", "0.053115",
        "2.427591", "0.291867"},
       {"39.949026", "0.682709", "9.341609", "5.893598", "-0.299216", "1.903634", "0.083940",
        "7.797231", "-0.215276"},
       {"245.663621", "4.289000", "15.007337", "-13.682214", "0.254546", "3.058196", "0.134850",
        "-10.624018", "0.389396"},
       {"113.245139", "1.963371", "26.275203", "24.276377", "0.414984", "5.354363", "0.236099",
        "29.630740", "0.651083"}}}},
    {"Example2_1990_01_01",
     WorkedMoment2(),
     "4.175541915",
     "0.951482372",
     "5.479787326",
     "0.0362567396",
     "0.000686483062",
     "-3652.523372192",
     "170.968629",
     "145.329652",
     {{{"254.604103", "4.436645", "5.892931", "-5.670314", "0.062323", "", "", "-5.768170",
        "0.066657"},
       {"103.826929", "1.803047", "9.319625", "9.069401", "0.083325", "", "", "8.914641",
        "0.090178"},
       {"118.438209", "2.067589", "15.009632", "13.195205", "0.277883", "", "", "12.945959",
        "0.288920"},
       {"214.931724", "3.759636", "26.522171", "-15.368045", "0.839661", "", "", "-15.808466",
        "0.859165"}}}},
};

class SatelliteExampleTest : public testing::TestWithParam<SatelliteExample> {};

TEST_P(SatelliteExampleTest, ReproducesEveryShownDigit) {
  const SatelliteExample& example = GetParam();
  const JupiterGeometry g = ComputeJupiterGeometry(example.d);
  EXPECT_TRUE(MatchesShown(g.Delta, example.Delta)) << "Delta";
  EXPECT_TRUE(MatchesShown(g.psi, example.psi)) << "psi";
  EXPECT_TRUE(MatchesShown(g.B, example.B)) << "B";
  EXPECT_TRUE(MatchesShown(g.sinDE, example.sinDE)) << "sinDE";
  EXPECT_TRUE(MatchesShown(g.sinDEminusDS, example.sinDEminusDS)) << "sinDEminusDS";

  const SatelliteArguments a = ComputeSatelliteArguments(example.d, g);
  EXPECT_TRUE(MatchesShown(a.t, example.t)) << "t";
  EXPECT_TRUE(MatchesShown(a.G, example.G)) << "G";
  EXPECT_TRUE(MatchesShown(a.H, example.H)) << "H";

  const SatelliteSet s = ComputeSatellites(example.d, g);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "satellite " << i + 1);
    const SatelliteRow& row = example.rows[i];
    ExpectShownIfGiven(a.uPrime[i], row.uPrime, "u'");
    ExpectShownIfGiven(s.u[i], row.u, "u");
    ExpectShownIfGiven(s.r[i], row.r, "r");
    ExpectShownIfGiven(s.X[i], row.X, "X");
    ExpectShownIfGiven(s.Y[i], row.Y, "Y");
    ExpectShownIfGiven(s.EX[i], row.EX, "EX");
    ExpectShownIfGiven(s.EY[i], row.EY, "EY");
    ExpectShownIfGiven(s.SX[i], row.SX, "SX");
    ExpectShownIfGiven(s.SY[i], row.SY, "SY");
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedMoments, SatelliteExampleTest, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<SatelliteExample>& row) {
                           return std::string(row.param.name);
                         });

TEST(SatellitesTest, IoIsCorrectedFromEuropasUncorrectedAngle) {
  // 2(u'1 - u'2) = 257.142587 degrees gives -0.461140 degrees; the corrected u2 would give
  // 168.056315 degrees instead of 168.059179.
  const long double d = WorkedMoment1();
  const JupiterGeometry g = ComputeJupiterGeometry(d);
  const SatelliteArguments a = ComputeSatelliteArguments(d, g);
  const SatelliteSet s = ComputeSatellites(d, g);
  EXPECT_TRUE(MatchesShown(2.0L * (a.uPrime[0] - a.uPrime[1]), "257.142587"));
  EXPECT_TRUE(MatchesShown(s.u[0] * DegPerRad - a.uPrime[0], "-0.461140"));
  EXPECT_TRUE(MatchesShown(s.u[0] * DegPerRad, "168.059179"));
  EXPECT_TRUE(MatchesShown(s.u[0], "2.933186"));
}

TEST(SatellitesTest, CorrectedAngleBelowZeroIsNotReduced) {
  // Europa's u' lies just above 0 and its correction carries it below.
  const long double d = 3835.01L;
  const JupiterGeometry g = ComputeJupiterGeometry(d);
  EXPECT_TRUE(MatchesShown(g.Delta, "4.728441358"));
  EXPECT_TRUE(MatchesShown(g.psi, "-11.694996768"));
  EXPECT_TRUE(MatchesShown(g.B, "-2.134408803"));
  EXPECT_TRUE(MatchesShown(g.sinDE, "0.0389392493"));
  EXPECT_TRUE(MatchesShown(g.sinDEminusDS, "0.00874520828"));

  const SatelliteArguments a = ComputeSatelliteArguments(d, g);
  const SatelliteSet s = ComputeSatellites(d, g);
  EXPECT_TRUE(MatchesShown(a.uPrime[1], "0.512295"));
  EXPECT_TRUE(MatchesShown(s.u[1] * DegPerRad - a.uPrime[1], "-1.064532"));
  EXPECT_TRUE(MatchesShown(s.u[1] * DegPerRad, "-0.552237"));
  EXPECT_TRUE(MatchesShown(s.u[1], "-0.009638"));
}

}  // namespace
}  // namespace jovilabe
