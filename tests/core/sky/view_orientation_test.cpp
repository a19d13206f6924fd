// The sky view mirrored or turned for the eyepiece: boxes about the middle of Jupiter's
// picture, numbers kept above their markers.
#include "sky/view_orientation.hpp"

#include <gtest/gtest.h>

namespace jovilabe {
namespace {

struct BoxCase {
  const char* what;
  PanelPixel corner;
  int width, height;
  PanelPixel mirrored, turned;
};

TEST(ViewOrientationTest, BoxesTurnAboutTheMiddleOfJupitersPicture) {
  const BoxCase cases[] = {
      {"Jupiter's picture keeps its place", {204, 24}, 17, 16, {204, 24}, {204, 24}},
      {"a satellite at the origin, 212..217 x 30..35", {212, 30}, 6, 6, {207, 30}, {207, 28}},
      {"a shadow at the origin, 212..215 x 30..33", {212, 30}, 4, 4, {209, 30}, {209, 30}},
      {"the left edge of the panel", {0, 0}, 6, 6, {419, 0}, {419, 58}},
      {"Callisto farthest right, ending at 429", {424, 30}, 6, 6, {-5, 30}, {-5, 28}},
      {"a shadow beyond the panel", {449, 24}, 4, 4, {-28, 24}, {-28, 36}},
      {"a box above the panel", {100, -3}, 6, 6, {319, -3}, {319, 61}},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(OrientBox(c.corner, c.width, c.height, ViewOrientation::Sky), c.corner) << c.what;
    EXPECT_EQ(OrientBox(c.corner, c.width, c.height, ViewOrientation::Mirrored), c.mirrored)
        << c.what;
    EXPECT_EQ(OrientBox(c.corner, c.width, c.height, ViewOrientation::Turned), c.turned) << c.what;
    // Each is its own inverse: the eyepiece's image of the eyepiece's image is the sky.
    for (const ViewOrientation o : {ViewOrientation::Mirrored, ViewOrientation::Turned}) {
      EXPECT_EQ(OrientBox(OrientBox(c.corner, c.width, c.height, o), c.width, c.height, o),
                c.corner)
          << c.what;
    }
  }
}

TEST(ViewOrientationTest, MarkersTurnWithTheViewAndNumbersStayAboveThem) {
  ScenePlan plan{};
  plan.satellites = {{{221, 28}, {259, 32}, {102, 27}, {406, 26}}};
  plan.numbers = {{{222, 16}, {260, 20}, {103, 15}, {407, 14}}};
  plan.shadows = {{{231, 27}, {274, 31}, {127, 26}, {449, 24}}};
  plan.satelliteTags = {1, 13, 5, 3};
  plan.shadowTags = {1, 1, 12, 1};
  plan.order = StackMarkers(plan.satelliteTags, plan.shadowTags);

  EXPECT_EQ(OrientPlan(plan, ViewOrientation::Sky), plan);
  const ScenePlan mirrored = OrientPlan(plan, ViewOrientation::Mirrored);
  const std::array<PanelPixel, 4> mirroredSatellites = {
      {{198, 28}, {160, 32}, {317, 27}, {13, 26}}};
  const std::array<PanelPixel, 4> mirroredShadows = {{{190, 27}, {147, 31}, {294, 26}, {-28, 24}}};
  EXPECT_EQ(mirrored.satellites, mirroredSatellites);
  EXPECT_EQ(mirrored.shadows, mirroredShadows);
  const ScenePlan turned = OrientPlan(plan, ViewOrientation::Turned);
  const std::array<PanelPixel, 4> turnedSatellites = {{{198, 30}, {160, 26}, {317, 31}, {13, 32}}};
  const std::array<PanelPixel, 4> turnedShadows = {{{190, 33}, {147, 29}, {294, 34}, {-28, 36}}};
  EXPECT_EQ(turned.satellites, turnedSatellites);
  EXPECT_EQ(turned.shadows, turnedShadows);
  for (const ScenePlan* oriented : {&mirrored, &turned}) {
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(oriented->numbers[i],
                (PanelPixel{oriented->satellites[i].x + 1, oriented->satellites[i].y - 12}));
    }
    EXPECT_EQ(oriented->satelliteTags, plan.satelliteTags);
    EXPECT_EQ(oriented->shadowTags, plan.shadowTags);
    EXPECT_EQ(oriented->order, plan.order);
  }
}

}  // namespace
}  // namespace jovilabe
