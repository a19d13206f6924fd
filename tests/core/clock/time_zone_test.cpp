#include "clock/time_zone.hpp"

#include <gtest/gtest.h>

#include "tz_guard.hpp"

namespace jovilabe {
namespace {

struct ZoneCase {
  const char* name;
  const char* zone;
  DateTimeFields local;
  std::int32_t bias;
};

class LocalBiasTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(LocalBiasTest, FollowsTheZoneRulesForTheLocalMoment) {
  const test_support::TzGuard tz(GetParam().zone);
  EXPECT_EQ(LocalBias(GetParam().local), GetParam().bias);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalBiasTest,
    ::testing::Values(
        ZoneCase{"NewYorkWinter", "America/New_York", {2024, 1, 15, 12, 0, 0, 0}, 300},
        ZoneCase{"NewYorkSummer", "America/New_York", {2024, 7, 15, 12, 0, 0, 0}, 240},
        ZoneCase{"SeoulSummer", "Asia/Seoul", {2010, 6, 29, 17, 17, 43, 0}, -540},
        ZoneCase{"SeoulWinter", "Asia/Seoul", {2024, 1, 15, 3, 0, 0, 0}, -540},
        ZoneCase{"Utc", "UTC", {2024, 7, 15, 12, 0, 0, 0}, 0},
        ZoneCase{"BerlinSummer", "Europe/Berlin", {2024, 7, 15, 12, 0, 0, 0}, -120},
        // 2024-03-10 02:00 EST became 03:00 EDT: 02:30 does not occur and is read as EST.
        ZoneCase{"SkippedHour", "America/New_York", {2024, 3, 10, 2, 30, 0, 0}, 300},
        ZoneCase{"JustAfterSpringForward", "America/New_York", {2024, 3, 10, 3, 0, 0, 0}, 240},
        ZoneCase{"JustBeforeSpringForward", "America/New_York", {2024, 3, 10, 1, 59, 0, 0}, 300},
        // 2024-11-03 02:00 EDT became 01:00 EST: 01:30 occurs twice, first under EDT.
        ZoneCase{"RepeatedHour", "America/New_York", {2024, 11, 3, 1, 30, 0, 0}, 240},
        ZoneCase{"JustAfterFallBack", "America/New_York", {2024, 11, 3, 2, 0, 0, 0}, 300},
        ZoneCase{"FarPast", "UTC", {1, 1, 1, 0, 0, 0, 0}, 0},
        ZoneCase{"FarFuture", "Asia/Seoul", {9999, 12, 31, 23, 59, 59, 999}, -540}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace jovilabe
