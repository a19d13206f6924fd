/*
 * Checks how a local date, a clock time and a zone bias become day numbers and the printed Julian
 * date. DateToJD turns the date into JD0, the bias shifts the clock time into UtFraction, and both
 * together with DeltaT give d, counted from Julian day 2451545. ShownJulianDate takes a separate
 * path to JulianDateText: it includes the seconds and leaves DeltaT out.
 */
#include "clock/time_scales.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace jovilabe {
namespace {

struct DateCase {
  int year, month, day;
  long double jd;
};

TEST(DateToJDTest, KnownDates) {
  const DateCase cases[] = {
      {2000, 1, 1, 2451544.5L},   {1899, 12, 30, 2415018.5L}, {1, 1, 1, 1721425.5L},
      {9999, 12, 31, 5373483.5L}, {2010, 6, 29, 2455376.5L},  {1990, 1, 1, 2447892.5L},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(DateToJD(c.year, c.month, c.day), c.jd) << c.year << '-' << c.month << '-' << c.day;
  }
}

// Gregorian leap rules hold for every year tried: 1900 has no 29 February, so the step is 1 day,
// while 2000 has one and gives 2. The dates skipped in the historical switch of October 1582 count
// as ordinary days, hence 11 and not 1.
TEST(DateToJDTest, DifferencesFollowTheProlepticGregorianCalendar) {
  EXPECT_EQ(DateToJD(1900, 3, 1) - DateToJD(1900, 2, 28), 1.0L);
  EXPECT_EQ(DateToJD(2000, 3, 1) - DateToJD(2000, 2, 28), 2.0L);
  EXPECT_EQ(DateToJD(1582, 10, 15) - DateToJD(1582, 10, 4), 11.0L);
}

// Impossible dates are not rejected, and only finiteness is asked of the result. Signed 32-bit
// arithmetic on these extremes could overflow, which is undefined.
TEST(DateToJDTest, AnyIntegersGiveAFiniteDay) {
  EXPECT_TRUE(std::isfinite(DateToJD(0, 0, 0)));
  EXPECT_TRUE(std::isfinite(DateToJD(65535, 65535, 65535)));
  EXPECT_TRUE(std::isfinite(DateToJD(INT32_MAX, INT32_MAX, INT32_MAX)));
  EXPECT_TRUE(std::isfinite(DateToJD(INT32_MIN, INT32_MIN, INT32_MIN)));
}

struct ScalesCase {
  const char* name;
  std::uint16_t year, month, day, hour, minute, second;
  // Minutes added to local time to reach universal time: 21:00 in the Seoul row plus -540 gives
  // 12:00, a fraction of 0.5.
  std::int32_t bias;
  // JD0 stays on the local date, so utFraction may leave the range 0 to 1: 03:00 with bias -540
  // gives -0.25, and 22:00 with bias 300 gives 1.125.
  long double jd0, utFraction, d;
  const char* text;
};

class ComputeTimeScalesTest : public ::testing::TestWithParam<ScalesCase> {};

// Within a few units of the last place of an 80-bit Julian day (about 2.5e6 × 2^-63 each):
// d is formed from JD0 + DeltaT, so it carries that rounding however small it is.
void ExpectClose(long double actual, long double expected) {
  EXPECT_NEAR(static_cast<double>(actual - expected), 0.0, 2e-12)
      << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

TEST_P(ComputeTimeScalesTest, GivesTheDayNumbersAndTheShownJulianDate) {
  const ScalesCase& c = GetParam();
  const TimeScales s =
      ComputeTimeScales(c.year, c.month, c.day, c.hour, c.minute, c.second, c.bias);
  EXPECT_EQ(s.JD0, c.jd0);
  ExpectClose(s.UtFraction, c.utFraction);
  ExpectClose(s.d, c.d);
  EXPECT_EQ(JulianDateText(s.ShownJulianDate), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComputeTimeScalesTest,
    ::testing::Values(ScalesCase{"J2000Greenwich", 2000, 1, 1, 12, 0, 0, 0, 2451544.5L, 0.5L,
                                 DeltaT, "Julian Date : 2451545.0000000"},
                      ScalesCase{"J2000Seoul", 2000, 1, 1, 21, 0, 0, -540, 2451544.5L, 0.5L, DeltaT,
                                 "Julian Date : 2451545.0000000"},
                      ScalesCase{"Example2010", 2010, 6, 29, 17, 17, 43, -540, 2455376.5L,
                                 17.0L / 24 - 523.0L / 1440,
                                 3831.5L + DeltaT + (17.0L / 24 - 523.0L / 1440),
                                 "Julian Date : 2455376.8456366"},
                      ScalesCase{"EarlyHourEastOfGreenwich", 2010, 6, 29, 3, 0, 0, -540, 2455376.5L,
                                 -0.25L, 3831.25L + DeltaT, "Julian Date : 2455376.2500000"},
                      ScalesCase{"LateHourWestOfGreenwich", 2010, 6, 29, 22, 0, 0, 300, 2455376.5L,
                                 1.125L, 3832.625L + DeltaT, "Julian Date : 2455377.6250000"},
                      ScalesCase{"Epoch1990", 1990, 1, 1, 0, 0, 0, 0, 2447892.5L, 0.0L,
                                 -3652.5L + DeltaT, "Julian Date : 2447892.5000000"}),
    [](const auto& row) { return row.param.name; });

TEST(ComputeTimeScalesTest, PublishedDigitsOfTheExampleMoment) {
  const TimeScales s = ComputeTimeScales(2010, 6, 29, 17, 17, 43, -540);
  // The published digits are cut off, not rounded ("0.345138888…").
  EXPECT_EQ(std::floor(s.UtFraction * 1e9L), 345138888.0L);
  // 3831.5 + 0.345138888… + 0.000763888… is 3831.845902777…, so cutting leaves 777 where rounding
  // would give 778.
  EXPECT_EQ(std::floor(s.d * 1e9L), 3831845902777.0L);
  EXPECT_EQ(DeltaT, 11.0L / 14400.0L);
}

TEST(ComputeTimeScalesTest, SecondsMoveTheShownDateButNotTheDayNumber) {
  const TimeScales first = ComputeTimeScales(2010, 6, 29, 17, 17, 0, -540);
  const TimeScales later = ComputeTimeScales(2010, 6, 29, 17, 17, 59, -540);
  // d works in whole minutes, so it is equal, not merely close, for both seconds values.
  EXPECT_EQ(first.d, later.d);
  EXPECT_NEAR(static_cast<double>(later.ShownJulianDate - first.ShownJulianDate), 59.0 / 86400,
              1e-12);
  EXPECT_NE(JulianDateText(first.ShownJulianDate), JulianDateText(later.ShownJulianDate));
}

TEST(ComputeTimeScalesTest, EveryFieldValueGivesFiniteResults) {
  // A minute field of 65535 plus a bias of INT32_MAX does not fit in 32 bits, so the sum needs a
  // wider type.
  for (const std::int32_t bias : {INT32_MIN, -1440, 0, 1440, INT32_MAX}) {
    for (const std::uint16_t v : {std::uint16_t{0}, std::uint16_t{65535}}) {
      const TimeScales s = ComputeTimeScales(v, v, v, v, v, v, bias);
      EXPECT_TRUE(std::isfinite(s.JD0) && std::isfinite(s.UtFraction) && std::isfinite(s.d) &&
                  std::isfinite(s.ShownJulianDate));
    }
  }
}

// The separator is a string because the Arabic one takes more than one byte in UTF-8; without the
// argument a point is used.
TEST(JulianDateTextTest, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(JulianDateText(2455376.8456366L), "Julian Date : 2455376.8456366");
  EXPECT_EQ(JulianDateText(2455376.8456366L, ","), "Julian Date : 2455376,8456366");
  EXPECT_EQ(JulianDateText(2451545.0L, "٫"), "Julian Date : 2451545٫0000000");
}

}  // namespace
}  // namespace jovilabe
