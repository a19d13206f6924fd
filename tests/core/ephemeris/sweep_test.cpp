#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ephemeris/angles.hpp"
#include "ephemeris/jupiter_geometry.hpp"
#include "ephemeris/layers.hpp"
#include "ephemeris/satellites.hpp"

namespace jovilabe {
namespace {

bool IsReduced(long double angle) {
  return angle >= 0.0L && angle < 360.0L;
}

// Checks the ranges every output keeps, at any d.
void ExpectSound(long double d) {
  SCOPED_TRACE(testing::Message() << "d = " << static_cast<double>(d));
  const JupiterGeometry g = ComputeJupiterGeometry(d);
  const long double reals[] = {g.V,
                               g.M,
                               g.N,
                               g.J,
                               g.A,
                               g.B,
                               g.K,
                               g.R,
                               g.r,
                               g.Delta,
                               g.psi,
                               g.lambda,
                               g.DS,
                               g.DE,
                               g.sinDE,
                               g.sinDEminusDS,
                               g.omega2,
                               g.AngularSize,
                               g.PhaseAngle,
                               g.Magnitude,
                               g.DistanceRounded,
                               g.AngularSizeRounded,
                               g.MagnitudeRounded};
  for (const long double x : reals) {
    ASSERT_TRUE(std::isfinite(x));
  }
  for (const long double angle : {g.V, g.M, g.N, g.J, g.lambda, g.omega2}) {
    EXPECT_TRUE(IsReduced(angle)) << static_cast<double>(angle);
  }
  EXPECT_GE(g.Omega2Rounded, 0);
  EXPECT_LE(g.Omega2Rounded, 360);
  EXPECT_GT(g.r - g.R, 3.9L);
  EXPECT_LE(std::fabs(g.psi), 12.0L);
  EXPECT_GE(g.PhaseAngle, 0.0L);
  // The sine rule and the cosine rule give the same angle at Jupiter.
  EXPECT_LE(std::fabs(g.PhaseAngle - std::fabs(g.psi)), 1e-9L);

  const SatelliteArguments a = ComputeSatelliteArguments(d, g);
  EXPECT_TRUE(IsReduced(a.G));
  EXPECT_TRUE(IsReduced(a.H));
  const SatelliteSet s = ComputeSatellites(d, g);
  // Radius bounds, and how far the correction may carry u outside [0, 2 pi).
  constexpr std::array<long double, 4> RMin = {5.8813L, 9.3084L, 14.9667L, 26.1688L};
  constexpr std::array<long double, 4> RMax = {5.9301L, 9.4848L, 15.0099L, 26.5566L};
  constexpr std::array<long double, 4> Overshoot = {0.00826L, 0.01859L, 0.00288L, 0.01471L};
  constexpr long double TwoPi = 2.0L * 3.14159265358979323846L;
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "satellite " << i + 1);
    EXPECT_TRUE(IsReduced(a.uPrime[i]));
    for (const long double x :
         {s.u[i], s.r[i], s.X[i], s.Y[i], s.EX[i], s.EY[i], s.SX[i], s.SY[i]}) {
      ASSERT_TRUE(std::isfinite(x));
    }
    EXPECT_GE(s.u[i], -Overshoot[i]);
    EXPECT_LE(s.u[i], TwoPi + Overshoot[i]);
    EXPECT_GE(s.r[i], RMin[i]);
    EXPECT_LE(s.r[i], RMax[i]);
    EXPECT_LE(std::fabs(s.X[i]), s.r[i]);
  }

  const LayerSet layers = ComputeLayers(s);
  constexpr std::array<std::int32_t, 4> NearSide = {12, 13, 14, 15};
  constexpr std::array<std::int32_t, 4> FarSide = {9, 7, 5, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int32_t sat = layers.SatLayer[i];
    const std::int32_t shadow = layers.ShadowLayer[i];
    EXPECT_TRUE(sat == NearSide[i] || sat == FarSide[i] || sat == 1) << sat;
    EXPECT_TRUE(shadow == NearSide[i] || shadow == 1) << shadow;
    // A shadow is on the disk only while its satellite is on the near side.
    if (shadow != 1) {
      EXPECT_EQ(sat, NearSide[i]);
    }
  }
}

TEST(EphemerisSweepTest, EveryOutputStaysInRangeOverTwentyMillionDays) {
  // About 55,000 years either side of J2000.0, at an irregular step so the moments fall on
  // every phase of every period.
  for (long double d = -1e7L; d <= 1e7L; d += 97.318L) {
    ExpectSound(d);
    if (HasFatalFailure()) {
      return;
    }
  }
}

TEST(EphemerisSweepTest, EveryOutputStaysInRangeAtExtremeMoments) {
  // Far beyond the years the method is meant for: the reductions of omega2 and of the
  // satellites' angles leave the 32-bit turn count from about |d| = 8.8e8 on.
  std::vector<long double> moments;
  for (const long double magnitude :
       {1e8L, 8.9e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e15L, 1e18L}) {
    for (const long double step : {0.0L, 0.37L, 1234.5L}) {
      moments.push_back(magnitude + step);
      moments.push_back(-magnitude - step);
    }
  }
  for (const long double d : moments) {
    ExpectSound(d);
  }
}

}  // namespace
}  // namespace jovilabe
