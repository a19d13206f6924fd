// The sky view's scene plan: marker pixels, tags and the paint order from the layers.
#include "sky/scene_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jovilabe {
namespace {

using enum SceneItem;

// The window's control names, so that an order reads as the panel's children do.
std::string Name(SceneItem item) {
  const auto n = static_cast<int>(item);
  switch (item) {
    case Jupiter:
      return "Shape0";
    case SparePicture:
      return "Shape0_1";
    default:
      break;
  }
  if (n < 4) {
    return "Shape" + std::to_string(n + 1);
  }
  if (n < 8) {
    return "ShapeLbl" + std::to_string(n - 3);
  }
  return "Shape1" + std::to_string(n - 7);
}

std::vector<std::string> Names(const PaintOrder& order) {
  std::vector<std::string> names;
  for (const SceneItem item : order) {
    names.push_back(Name(item));
  }
  return names;
}

struct PixelCase {
  const char* what;
  long double X, Y;
  PanelPixel pixel;
};

TEST(ScenePlanTest, MarkersAndLabelsGoWhereTheirCoordinatesCutTowardZero) {
  const PixelCase cases[] = {
      {"origin", 0.0L, 0.0L, {212, 30}},
      {"Callisto farthest left: -0.4528 cuts to 0, not -1", -26.5566L, 0.0L, {0, 30}},
      {"Callisto farthest right ends at pixel 429", 26.5566L, 0.0L, {424, 30}},
      {"-1.7 cuts to -1", -26.7125L, 0.0L, {-1, 30}},
      {"Y 0.25 gives exactly 28", 0.0L, 0.25L, {212, 28}},
      {"Y -0.1 gives 30.8", 0.0L, -0.1L, {212, 30}},
      {"above the panel cuts toward zero", 0.0L, 3.95L, {212, -1}},
      {"x exactly -1", -26.625L, 0.0L, {-1, 30}},
      {"x -0.5 cuts to 0", -26.5625L, 0.0L, {0, 30}},
      {"x 2.5 cuts to 2", -26.1875L, 0.0L, {2, 30}},
      {"x 3.5 cuts to 3, not up to 4", -26.0625L, 0.0L, {3, 30}},
      {"x -3.5 cuts to -3, not down to -4", -26.9375L, 0.0L, {-3, 30}},
      {"y 30.5 cuts to 30", 0.0L, -0.0625L, {212, 30}},
      {"y -0.5 cuts to 0", 0.0L, 3.8125L, {212, 0}},
      {"runaway value stays defined", 1e30L, -1e30L, {1'000'000, 1'000'000}},
  };
  for (const PixelCase& c : cases) {
    SatelliteSet satellites{};
    satellites.X = {c.X, 0.0L, 0.0L, 0.0L};
    satellites.Y = {c.Y, 0.0L, 0.0L, 0.0L};
    satellites.SX = {0.0L, 0.0L, 0.0L, c.X};
    satellites.SY = {0.0L, 0.0L, 0.0L, c.Y};
    const ScenePlan plan = PlanScene(satellites, LayerSet{});
    EXPECT_EQ(plan.satellites[0], c.pixel) << c.what;
    EXPECT_EQ(plan.numbers[0], (PanelPixel{c.pixel.x + 1, c.pixel.y - 12})) << c.what;
    EXPECT_EQ(plan.shadows[3], c.pixel) << c.what;
  }
}

TEST(ScenePlanTest, EachMarkerCarriesItsOwnLayer) {
  SatelliteSet satellites{};
  satellites.X = {0.0L, 1.0L, -2.0L, 26.5566L};
  satellites.Y = {0.0L, -0.1L, 0.25L, 1.0L};
  satellites.SX = {0.1L, -0.1L, 0.5L, -0.5L};
  const LayerSet layers{{1, 13, 5, 15}, {12, 1, 1, 1}};
  const ScenePlan plan = PlanScene(satellites, layers);
  const std::array<PanelPixel, 4> satellitePixels = {{{212, 30}, {220, 30}, {196, 28}, {424, 22}}};
  const std::array<PanelPixel, 4> shadowPixels = {{{212, 30}, {211, 30}, {216, 30}, {208, 30}}};
  EXPECT_EQ(plan.satellites, satellitePixels);
  EXPECT_EQ(plan.shadows, shadowPixels);
  EXPECT_EQ(plan.satelliteTags, layers.SatLayer);
  EXPECT_EQ(plan.shadowTags, layers.ShadowLayer);
}

struct StackCase {
  const char* what;
  std::array<std::int32_t, 4> satelliteTags;
  std::array<std::int32_t, 4> shadowTags;
  std::vector<std::string> order;
};

TEST(ScenePlanTest, StackingFollowsTheTagsAboveOrAtMost9) {
  const StackCase cases[] = {
      {"all in front, no shadow on the disk",
       {12, 13, 14, 15},
       {1, 1, 1, 1},
       {"Shape14", "Shape13", "Shape12", "Shape11", "Shape0_1", "Shape0", "Shape1", "ShapeLbl1",
        "Shape2", "ShapeLbl2", "Shape3", "ShapeLbl3", "Shape4", "ShapeLbl4"}},
      {"tag 9 goes behind, tag 10 in front",
       {9, 9, 9, 9},
       {10, 10, 10, 10},
       {"ShapeLbl4", "Shape4", "ShapeLbl3", "Shape3", "ShapeLbl2", "Shape2", "ShapeLbl1", "Shape1",
        "Shape0_1", "Shape0", "Shape11", "Shape12", "Shape13", "Shape14"}},
      {"Io eclipsed beside the disk",
       {1, 13, 5, 3},
       {1, 1, 1, 1},
       {"Shape14", "Shape13", "Shape12", "Shape11", "ShapeLbl4", "Shape4", "ShapeLbl3", "Shape3",
        "ShapeLbl1", "Shape1", "Shape0_1", "Shape0", "Shape2", "ShapeLbl2"}},
      {"Io's shadow on the disk",
       {12, 7, 14, 3},
       {12, 1, 1, 1},
       {"Shape14", "Shape13", "Shape12", "ShapeLbl4", "Shape4", "ShapeLbl2", "Shape2", "Shape0_1",
        "Shape0", "Shape1", "ShapeLbl1", "Shape3", "ShapeLbl3", "Shape11"}},
  };
  for (const StackCase& c : cases) {
    EXPECT_EQ(Names(StackMarkers(c.satelliteTags, c.shadowTags)), c.order) << c.what;
  }
}

// The restacking as a panel of controls does it: Jupiter to the front, then for Io to
// Callisto the marker and its number to the front when the marker's tag is above 9 and to the
// back otherwise, then the shadows alike.
PaintOrder Restacked(PaintOrder order, const std::array<std::int32_t, 4>& satelliteTags,
                     const std::array<std::int32_t, 4>& shadowTags) {
  const auto restack = [&order](SceneItem item, bool front) {
    const auto at = std::find(order.begin(), order.end(), item);
    if (front) {
      std::rotate(at, at + 1, order.end());
    } else {
      std::rotate(order.begin(), at, at + 1);
    }
  };
  restack(Jupiter, true);
  for (std::size_t i = 0; i < 4; ++i) {
    restack(SatelliteItem(i), satelliteTags[i] > 9);
    restack(NumberItem(i), satelliteTags[i] > 9);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    restack(ShadowItem(i), shadowTags[i] > 9);
  }
  return order;
}

TEST(ScenePlanTest, EveryLayerCombinationGivesTheRestackedOrderWhateverItStartsFrom) {
  // Each of the 256 front-or-back combinations of the eight markers: the order from the tags
  // alone is the one that restacking the panel gives from the laid-out order, from its
  // reverse and from the order the previous combination left. Layers are drawn from those the
  // ephemeris gives (front 12..15, behind 9, 7, 5, 3 or 1 for satellites and 1 for shadows).
  PaintOrder reversed = LaidOutPaintOrder();
  std::reverse(reversed.begin(), reversed.end());
  PaintOrder last = LaidOutPaintOrder();
  for (unsigned mask = 0; mask < 256; ++mask) {
    std::array<std::int32_t, 4> satelliteTags{};
    std::array<std::int32_t, 4> shadowTags{};
    for (std::size_t i = 0; i < 4; ++i) {
      const bool satelliteInFront = ((mask >> i) & 1u) != 0;
      const bool shadowInFront = ((mask >> (i + 4)) & 1u) != 0;
      satelliteTags[i] = satelliteInFront ? static_cast<std::int32_t>(12 + i)
                                          : static_cast<std::int32_t>(9 - 2 * ((mask + i) % 5));
      shadowTags[i] = shadowInFront ? static_cast<std::int32_t>(12 + i) : 1;
    }
    const PaintOrder order = StackMarkers(satelliteTags, shadowTags);
    for (const PaintOrder& start : {LaidOutPaintOrder(), reversed, last}) {
      ASSERT_EQ(Names(order), Names(Restacked(start, satelliteTags, shadowTags)))
          << "front mask " << mask;
    }
    last = order;
  }
}

TEST(ScenePlanTest, OtherLayersOnTheSameSidesGiveTheSameOrder) {
  SatelliteSet satellites{};
  const ScenePlan first = PlanScene(satellites, LayerSet{{1, 13, 5, 3}, {1, 1, 12, 1}});
  EXPECT_NE(first.order, LaidOutPaintOrder());
  // 7 and 9 behind the disk instead of 5 and 3, 15 on it instead of 12.
  const ScenePlan second = PlanScene(satellites, LayerSet{{1, 13, 7, 9}, {1, 1, 15, 1}});
  EXPECT_EQ(second.order, first.order);
}

TEST(ScenePlanTest, JupitersPictureIsCentredTwoPixelsBelowTheOrigin) {
  EXPECT_EQ(JupiterPicturePosition(17, 16), (PanelPixel{204, 24}));
  EXPECT_EQ(JupiterPicturePosition(24, 23), (PanelPixel{200, 21}));
}

}  // namespace
}  // namespace jovilabe
