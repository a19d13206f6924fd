// Universal time to Terrestrial Time: the leap-second table where it holds, Delta T outside.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "clock/time_zone.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

constexpr double Day = 86400.0;

// Seconds since 1970 of a UTC calendar date at 00:00.
double UtcMidnight(int year, unsigned month, unsigned day) {
  return static_cast<double>(CivilSeconds(year, month, day, 0, 0, 0));
}

TEST(TimeConversion, LeapSecondTable) {
  struct Case {
    double utc;
    double ttMinusUtc;
  };
  const Case cases[] = {
      {UtcMidnight(1972, 1, 1), 42.184},        // TAI - UTC = 10 s
      {UtcMidnight(1999, 1, 1) - 1.0, 63.184},  // the last second before a leap second
      {UtcMidnight(1999, 1, 1), 64.184},        // ... and the first after it
      {UtcMidnight(2016, 12, 31) + Day - 1, 68.184},
      {UtcMidnight(2017, 1, 1), 69.184},
      {UtcMidnight(2026, 12, 31), 69.184},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(InLeapSecondTable(c.utc)) << c.utc;
    EXPECT_NEAR(TtMinusUtcSeconds(c.utc), c.ttMinusUtc, 1e-9) << c.utc;
  }
}

TEST(TimeConversion, DeltaTOutsideTheTable) {
  // Delta T from the polynomials, against the values their authors tabulate for these years
  // (seconds); from 2150 on, their long-term parabola -20 + 32 ((y - 1820) / 100)^2.
  struct Case {
    int year;
    double deltaT;
    double tolerance;
  };
  const Case cases[] = {
      {1000, 1570.0, 10.0}, {1700, 9.0, 1.0},   {1800, 14.0, 1.0},   {1900, -3.0, 1.0},
      {1950, 29.0, 1.0},    {2150, 328.0, 2.0}, {3000, 4436.0, 2.0},
  };
  for (const Case& c : cases) {
    const double utc = UtcMidnight(c.year, 1, 1) + (Day * 182.5);
    EXPECT_NEAR(DeltaTPolynomialSeconds(c.year), c.deltaT, c.tolerance) << c.year;
    // None of these years is in the table, so the conversion takes the polynomial.
    EXPECT_FALSE(InLeapSecondTable(utc)) << c.year;
    EXPECT_NEAR(TtMinusUtcSeconds(utc), DeltaTPolynomialSeconds(c.year + 0.5), 0.5) << c.year;
  }
}

TEST(TimeConversion, TableAndPolynomialAgreeWhereBothHold) {
  // UTC keeps within a second of UT1, so the two agree to a second or two where both hold,
  // until the polynomial's forecast for this century (made in 2006) runs ahead of the Earth:
  // by 2026 it is 6 s too large.
  for (int year = 1962; year <= 2017; ++year) {
    const double utc = UtcMidnight(year, 7, 1);
    ASSERT_TRUE(InLeapSecondTable(utc)) << year;
    EXPECT_NEAR(TtMinusUtcSeconds(utc), DeltaTPolynomialSeconds(year + 0.5), 2.0) << year;
  }
}

TEST(TimeConversion, DeltaTUncertainty) {
  // Exact while leap seconds count UTC; Morrison and Stephenson's 0.8 u^2 s outside, and in
  // the future also the polynomial's drift already seen where the table ends (about 6 s).
  EXPECT_EQ(DeltaTSigmaSeconds(UtcMidnight(2016, 1, 1)), 0.0);
  EXPECT_NEAR(DeltaTSigmaSeconds(UtcMidnight(1000, 7, 2)), 0.8 * 8.2 * 8.2, 0.5);
  EXPECT_NEAR(DeltaTSigmaSeconds(UtcMidnight(1820, 7, 2)), 0.0, 0.01);
  const double next = DeltaTSigmaSeconds(UtcMidnight(2027, 7, 2));
  EXPECT_GT(next, 5.0);
  EXPECT_LT(next, 15.0);
  EXPECT_GT(DeltaTSigmaSeconds(UtcMidnight(3000, 7, 2)), 100.0);
}

TEST(TimeConversion, RoundTrip) {
  for (const int year : {1000, 1500, 1959, 1960, 1985, 2016, 2026, 2027, 2500, 3000}) {
    for (const double fraction : {0.0, 0.37, 0.999}) {
      const double utc = UtcMidnight(year, 3, 1) + (fraction * Day);
      const double tt = TtFromUtcSeconds(utc);
      EXPECT_NEAR(UtcSecondsFromTt(tt), utc, 1e-3) << year << " " << fraction;
    }
  }
  // J2000.0 is 2000-01-01 12:00 TT, 64.184 s after 11:58:55.816 UTC.
  EXPECT_NEAR(TtFromUtcSeconds(UtcMidnight(2000, 1, 1) + (Day / 2) - 64.184), 0.0, 1e-9);
}

}  // namespace
}  // namespace jovilabe::events
