#include "ephemeris/angles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace jovilabe {
namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr long double Inf = std::numeric_limits<long double>::infinity();

TEST(AnglesTest, DegPerRadIsTheExtendedValueNearestTo180OverPi) {
  // atan(1) is pi / 4 to within an ulp, so 45 / atan(1) agrees to a few ulps of 57.3.
  EXPECT_LE(std::fabs(DegPerRad - (45.0L / std::atan(1.0L))), 1e-17L);
}

struct FloorCeilCase {
  long double x;
  std::int32_t floor;
  std::int32_t ceil;
};

TEST(AnglesTest, FloorAndCeilRoundTowardsTheirSideAndSaturateOutside32Bits) {
  const FloorCeilCase cases[] = {
      {2.5L, 2, 3},
      {-2.5L, -3, -2},
      {0.0L, 0, 0},
      {-0.0L, 0, 0},
      {7.0L, 7, 7},
      {-7.0L, -7, -7},
      {0.999999999L, 0, 1},
      {-1e-30L, -1, 0},
      // The edges of the 32-bit range are still exact.
      {2147483647.0L, Int32Max, Int32Max},
      {2147483646.5L, 2147483646, Int32Max},
      {-2147483648.0L, Int32Min, Int32Min},
      {-2147483647.5L, Int32Min, -2147483647},
      // Beyond them the results saturate.
      {2147483647.5L, Int32Max, Int32Max},
      {2147483648.0L, Int32Max, Int32Max},
      {-2147483648.5L, Int32Min, Int32Min},
      {1e12L, Int32Max, Int32Max},
      {-1e12L, Int32Min, Int32Min},
      {std::numeric_limits<long double>::max(), Int32Max, Int32Max},
      {std::numeric_limits<long double>::lowest(), Int32Min, Int32Min},
      {Inf, Int32Max, Int32Max},
      {-Inf, Int32Min, Int32Min},
      {std::numeric_limits<long double>::quiet_NaN(), 0, 0},
  };
  for (const FloorCeilCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(c.x));
    EXPECT_EQ(Floor(c.x), c.floor);
    EXPECT_EQ(Ceil(c.x), c.ceil);
  }
}

TEST(AnglesTest, FloorAndCeilAgreeWithTheLibraryOnHalvesAndNearWholeNumbers) {
  // Halves are ties for a round-to-nearest step; values an ulp off a whole number are where a
  // correction by one goes wrong.
  for (long double k = -3000000.0L; k <= 3000000.0L; k += 977.0L) {
    for (const long double x : {k, k + 0.5L, k - 0.5L, std::nextafter(k, -1e9L),
                                std::nextafter(k, 1e9L), k + 0.999L, k * 715.8278L}) {
      const long double clamped = std::fmax(std::fmin(x, 2147483647.0L), -2147483648.0L);
      ASSERT_EQ(Floor(x), static_cast<std::int32_t>(std::floor(clamped))) << static_cast<double>(x);
      ASSERT_EQ(Ceil(x), static_cast<std::int32_t>(std::ceil(clamped))) << static_cast<double>(x);
    }
  }
}

struct NormalizeCase {
  long double x;
  long double result;
};

TEST(AnglesTest, NormalizeDegGivesTheTabulatedResultsExactly) {
  const NormalizeCase cases[] = {
      {0.0L, 0.0L},
      {360.0L, 0.0L},
      {-360.0L, 0.0L},
      {540.0L, 180.0L},
      {810.0L, 90.0L},
      {-90.0L, 270.0L},
      {-450.0L, 270.0L},
      // Further whole turns on both branches.
      {720.0L, 0.0L},
      {-720.0L, 0.0L},
      {90.0L, 90.0L},
      {-0.0L, 0.0L},
      {-270.0L, 90.0L},
      {1170.0L, 90.0L},
      {-1170.0L, 270.0L},
      {-1079.75L, 0.25L},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(c.x));
    const long double result = NormalizeDeg(c.x);
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(std::signbit(result));
  }
}

TEST(AnglesTest, NormalizeDegFollowsItsTwoBranchesWithinThe32BitRange) {
  // a - Floor(a) turns for x > 0, x + Ceil(|x / 360|) turns for x <= 0, evaluated with the
  // library's floor and ceil.
  for (long double x = -7.7e11L; x <= 7.7e11L; x += 1.2345e7L) {
    for (const long double y : {x, x / 3.1e5L, x / 1.7e9L}) {
      const long double a = y / 360.0L;
      const long double expected =
          y > 0.0L ? (a - std::floor(a)) * 360.0L : y + std::ceil(std::fabs(a)) * 360.0L;
      ASSERT_EQ(NormalizeDeg(y), expected) << static_cast<double>(y);
    }
  }
}

TEST(AnglesTest, NormalizeDegStaysInRangeBeyondThe32BitTurnCount) {
  // 360 * 2^31 degrees is where Floor and Ceil of the turn count stop being exact; the
  // reduction then falls back to an exact remainder. 1e15 = 360 * 2777777777777 + 280.
  const NormalizeCase cases[] = {
      {360.0L * 2147483647.0L + 90.0L, 90.0L},      // largest exact Floor of the turn count
      {-(360.0L * 2147483646.0L + 90.0L), 270.0L},  // largest exact Ceil of the turn count
      {360.0L * 2147483648.0L + 90.0L, 90.0L},
      {-(360.0L * 2147483648.0L + 90.0L), 270.0L},
      {1e15L, 280.0L},
      {-1e15L, 80.0L},
      {360.0L * 1e12L, 0.0L},
      {-360.0L * 1e12L, 0.0L},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(c.x));
    EXPECT_EQ(NormalizeDeg(c.x), c.result);
  }
  for (const long double x :
       {1e18L, -1e18L, 1e300L, -1e300L, 1e4000L, -1e4000L, std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::lowest()}) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(x));
    const long double result = NormalizeDeg(x);
    EXPECT_GE(result, 0.0L);
    EXPECT_LT(result, 360.0L);
  }
}

TEST(AnglesTest, NormalizeDegNeverReturns360) {
  // A negative angle within an ulp of zero would give 360 + x = 360 after rounding, and one
  // whose turn count underflows to zero would stay negative.
  for (const long double x : {-1e-30L, -1e-20L, -std::numeric_limits<long double>::denorm_min(),
                              std::nextafter(-360.0L, 0.0L), std::nextafter(360.0L, 400.0L),
                              std::nextafter(360.0L, 0.0L), 1e-30L}) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(x));
    const long double result = NormalizeDeg(x);
    EXPECT_GE(result, 0.0L);
    EXPECT_LT(result, 360.0L);
  }
  EXPECT_EQ(NormalizeDeg(-1e-30L), 0.0L);
  EXPECT_EQ(NormalizeDeg(-std::numeric_limits<long double>::denorm_min()), 0.0L);
  EXPECT_EQ(NormalizeDeg(1e-30L), 1e-30L);
}

TEST(AnglesTest, RoundTo1RoundsHalfUpToOneDecimal) {
  const NormalizeCase cases[] = {
      {41.226548L, 41.2L}, {41.26L, 41.3L}, {-2.463697L, -2.5L}, {-2.44L, -2.4L},
      {-0.04L, 0.0L},      {0.0L, 0.0L},    {47.165135L, 47.2L}, {-2.730188L, -2.7L},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << static_cast<double>(c.x));
    EXPECT_EQ(RoundTo1(c.x), c.result);
  }
}

}  // namespace
}  // namespace jovilabe
