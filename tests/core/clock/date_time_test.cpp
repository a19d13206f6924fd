#include "clock/date_time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "clock/floor_div.hpp"
#include "clock/time_scales.hpp"

namespace jovilabe {
namespace {

struct EncodeCase {
  const char* name;
  int year, month, day, hour, minute, second, msec;
  bool valid;
};

class EncodeDateTimeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeDateTimeTest, AcceptsExactlyTheRealDatesAndTimes) {
  const EncodeCase& c = GetParam();
  const auto moment = EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.msec);
  EXPECT_EQ(moment.has_value(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeDateTimeTest,
    ::testing::Values(EncodeCase{"Epoch", 1899, 12, 30, 0, 0, 0, 0, true},
                      EncodeCase{"FirstDay", 1, 1, 1, 0, 0, 0, 0, true},
                      EncodeCase{"LastInstant", 9999, 12, 31, 23, 59, 59, 999, true},
                      EncodeCase{"YearZero", 0, 1, 1, 0, 0, 0, 0, false},
                      EncodeCase{"Year10000", 10000, 1, 1, 0, 0, 0, 0, false},
                      EncodeCase{"Month0", 2010, 0, 1, 0, 0, 0, 0, false},
                      EncodeCase{"Month13", 2010, 13, 1, 0, 0, 0, 0, false},
                      EncodeCase{"Day0", 2010, 6, 0, 0, 0, 0, 0, false},
                      EncodeCase{"April31", 2010, 4, 31, 0, 0, 0, 0, false},
                      EncodeCase{"Feb29In2010", 2010, 2, 29, 0, 0, 0, 0, false},
                      EncodeCase{"Feb29In2012", 2012, 2, 29, 0, 0, 0, 0, true},
                      EncodeCase{"Feb29In2000", 2000, 2, 29, 0, 0, 0, 0, true},
                      EncodeCase{"Feb29In2100", 2100, 2, 29, 0, 0, 0, 0, false},
                      EncodeCase{"Hour24", 2010, 6, 29, 24, 0, 0, 0, false},
                      EncodeCase{"Minute60", 2010, 6, 29, 0, 60, 0, 0, false},
                      EncodeCase{"Second60", 2010, 6, 29, 0, 0, 60, 0, false},
                      EncodeCase{"MSec1000", 2010, 6, 29, 0, 0, 0, 1000, false},
                      EncodeCase{"NegativeHour", 2010, 6, 29, -1, 0, 0, 0, false}),
    [](const auto& row) { return row.param.name; });

TEST(EncodeDateTimeTest, IsLinearOnBothSidesOfTheEpoch) {
  EXPECT_EQ(*EncodeDateTime(1899, 12, 30, 0, 0, 0, 0), 0.0);
  EXPECT_EQ(*EncodeDateTime(1899, 12, 31, 6, 0, 0, 0), 1.25);
  EXPECT_EQ(*EncodeDateTime(1899, 12, 28, 18, 0, 0, 0), -1.25);
  EXPECT_EQ(*EncodeDateTime(1, 1, 1, 0, 0, 0, 0), MinDateTime);
  EXPECT_EQ(*EncodeDateTime(9999, 12, 31, 23, 59, 59, 999), MaxDateTime);
  EXPECT_EQ(*EncodeDateTime(1970, 1, 1, 0, 0, 0, 0), static_cast<double>(UnixEpochDays));
}

TEST(FloorDivTest, RoundsTowardMinusInfinityForEverySign) {
  const struct {
    std::int64_t a, b, floor;
  } cases[] = {{7, 2, 3},
               {-7, 2, -4},
               {7, -2, -4},
               {-7, -2, 3},
               {-6, 2, -3},
               {0, 5, 0},
               {-1, 1000, -1},
               {-1000, 1000, -1},
               {-1001, 1000, -2},
               {999, 1000, 0},
               {-8'000'000'000'001, 86'400'000, -92'593}};
  for (const auto& c : cases) {
    EXPECT_EQ(FloorDiv(c.a, c.b), c.floor) << c.a << " / " << c.b;
  }
}

struct DecodeCase {
  const char* name;
  TDateTime moment;
  DateTimeFields fields;
};

class DecodeDateTimeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeDateTimeTest, BreaksDownWithTheMillisecondRoundedAndCarried) {
  EXPECT_EQ(DecodeDateTime(GetParam().moment), GetParam().fields);
}

constexpr double HalfMs = 0.5 / 86'400'000.0;

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeDateTimeTest,
    ::testing::Values(
        DecodeCase{"BeforeEpoch", -1.25, {1899, 12, 28, 18, 0, 0, 0}},
        DecodeCase{"CarryIntoNextYear",
                   *EncodeDateTime(2010, 12, 31, 23, 59, 59, 999) + 0.6 * HalfMs * 2,
                   {2011, 1, 1, 0, 0, 0, 0}},
        DecodeCase{"CarryIntoLeapDay",
                   *EncodeDateTime(2012, 2, 28, 23, 59, 59, 999) + 0.6 * HalfMs * 2,
                   {2012, 2, 29, 0, 0, 0, 0}},
        DecodeCase{"RoundsDownBelowHalf",
                   *EncodeDateTime(2010, 6, 29, 17, 17, 43, 250) + 0.8 * HalfMs,
                   {2010, 6, 29, 17, 17, 43, 250}},
        DecodeCase{"CarryBeforeEpoch", -1.0 - 0.4 * HalfMs, {1899, 12, 29, 0, 0, 0, 0}},
        DecodeCase{"BelowTheFirstDay", MinDateTime - 10.0, {1, 1, 1, 0, 0, 0, 0}},
        DecodeCase{"BeyondTheLastDay", MaxDateTime + 10.0, {9999, 12, 31, 23, 59, 59, 999}},
        DecodeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), {1, 1, 1, 0, 0, 0, 0}},
        DecodeCase{
            "Infinity", std::numeric_limits<double>::infinity(), {9999, 12, 31, 23, 59, 59, 999}}),
    [](const auto& row) { return row.param.name; });

// Every day of the years 1 to 9999 survives encoding and breakdown, and its day number agrees
// with the Julian day of the same date.
TEST(DateTimeRoundTripTest, EveryDayFromYear1ToYear9999) {
  using namespace std::chrono;
  const sys_days first{year{1} / January / 1};
  const sys_days last{year{9999} / December / 31};
  int failures = 0;
  for (sys_days day = first; day <= last && failures < 10; day += days{1}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const auto moment = EncodeDateTime(y, m, d, 23, 59, 59, 999);
    ASSERT_TRUE(moment.has_value()) << y << '-' << m << '-' << d;
    const DateTimeFields expected{static_cast<std::uint16_t>(y),
                                  static_cast<std::uint16_t>(m),
                                  static_cast<std::uint16_t>(d),
                                  23,
                                  59,
                                  59,
                                  999};
    if (DecodeDateTime(*moment) != expected ||
        DateToJD(y, m, d) != 2415018.5L + std::floor(static_cast<long double>(*moment))) {
      ADD_FAILURE() << "round trip fails on " << y << '-' << m << '-' << d;
      ++failures;
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(ClampDateTimeTest, HoldsTheMomentInsideTheYears1To9999) {
  EXPECT_EQ(ClampDateTime(1234.5), 1234.5);
  EXPECT_EQ(ClampDateTime(-1e300), MinDateTime);
  EXPECT_EQ(ClampDateTime(1e300), MaxDateTime);
  EXPECT_EQ(ClampDateTime(std::numeric_limits<double>::quiet_NaN()), MinDateTime);
}

}  // namespace
}  // namespace jovilabe
