// The refresh chain from the clock's fields to the scene plan and its diagnostic lines.
#include "sky/refresh_pass.hpp"

#include <gtest/gtest.h>

namespace jovilabe {
namespace {

// 2010-06-29 17:17:43 local time, nine hours east of Greenwich: the first worked moment.
constexpr DateTimeFields WorkedMoment{2010, 6, 29, 17, 17, 43, 250};
constexpr std::int32_t SeoulBias = -540;

TEST(RefreshPassTest, TheWorkedMomentsMarkersTagsAndOrder) {
  const RefreshPass pass = ComputeRefreshPass(WorkedMoment, SeoulBias);
  const std::array<PanelPixel, 4> satellites = {{{221, 28}, {259, 32}, {102, 27}, {406, 26}}};
  const std::array<PanelPixel, 4> numbers = {{{222, 16}, {260, 20}, {103, 15}, {407, 14}}};
  const std::array<PanelPixel, 4> shadows = {{{231, 27}, {274, 31}, {127, 26}, {449, 24}}};
  EXPECT_EQ(pass.plan.satellites, satellites);
  EXPECT_EQ(pass.plan.numbers, numbers);
  EXPECT_EQ(pass.plan.shadows, shadows);
  EXPECT_EQ(pass.plan.satelliteTags, (std::array<std::int32_t, 4>{1, 13, 5, 3}));
  EXPECT_EQ(pass.plan.shadowTags, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
  using enum SceneItem;
  EXPECT_EQ(pass.plan.order, (PaintOrder{Shadow4, Shadow3, Shadow2, Shadow1, Number4, Satellite4,
                                         Number3, Satellite3, Number1, Satellite1, SparePicture,
                                         Jupiter, Satellite2, Number2}));
  EXPECT_EQ(JulianDateText(pass.scales.ShownJulianDate), "Julian Date : 2455376.8456366");
}

TEST(RefreshPassTest, ThePassReadsTheFieldsAndTheBiasOnly) {
  // The milliseconds change nothing.
  DateTimeFields other = WorkedMoment;
  other.MSec = 999;
  const RefreshPass a = ComputeRefreshPass(WorkedMoment, SeoulBias);
  const RefreshPass b = ComputeRefreshPass(other, SeoulBias);
  EXPECT_EQ(a.plan, b.plan);
  EXPECT_EQ(a.scales.d, b.scales.d);
  // Another bias is another moment.
  EXPECT_NE(ComputeRefreshPass(WorkedMoment, 0).scales.d, a.scales.d);
}

TEST(RefreshPassTest, IosShadowOnTheDiskComesOutOnTop) {
  // 2010-06-30 04:47 universal time: Io's shadow falls on the disk.
  const RefreshPass pass = ComputeRefreshPass(DateTimeFields{2010, 6, 30, 4, 47, 0, 0}, 0);
  EXPECT_EQ(pass.plan.shadowTags[0], 12);
  EXPECT_EQ(pass.plan.order.back(), SceneItem::Shadow1);
}

TEST(RefreshPassTest, TheThirteenTraceLinesOfTheWorkedMoment) {
  const RefreshPass pass = ComputeRefreshPass(WorkedMoment, SeoulBias);
  const std::array<std::string, 13> expected = {
      "JD(율리우스력): 2455376.500000\r\n",
      "System II longitude(°): 256",
      "Distance(a.u): 4.78",
      "Angular size(arcsec): 41.20",
      "Magnitude: -2.50",
      "Io layer: 1",
      "europa layer: 13",
      "ganymede layer: 5",
      "callisto layer: 3",
      "Io shadow layer: 1",
      "europa shadow layer: 1",
      "ganymede shadow layer: 1",
      "callisto shadow layer: 1",
  };
  EXPECT_EQ(TraceLines(pass, "."), expected);
  const std::array<std::string, 13> comma = TraceLines(pass, ",");
  EXPECT_EQ(comma[0], "JD(율리우스력): 2455376,500000\r\n");
  EXPECT_EQ(comma[2], "Distance(a.u): 4,78");
  EXPECT_EQ(comma[4], "Magnitude: -2,50");
}

}  // namespace
}  // namespace jovilabe
