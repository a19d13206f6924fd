#include "sky/scene_plan.hpp"

namespace jovilabe {

PaintOrder LaidOutPaintOrder() noexcept {
  using enum SceneItem;
  return {SparePicture, Satellite1, Satellite2, Satellite3, Satellite4, Shadow1, Shadow2,
          Shadow3,      Shadow4,    Number1,    Number2,    Number3,    Number4, Jupiter};
}

PaintOrder StackMarkers(const std::array<std::int32_t, 4>& satelliteTags,
                        const std::array<std::int32_t, 4>& shadowTags) noexcept {
  // Greater than 9 is the only test: satellites in front have 12 to 15, shadows on the disk too.
  const auto inFront = [](std::int32_t tag) { return tag > 9; };
  PaintOrder order{};
  std::size_t next = 0;
  const auto put = [&](SceneItem item) { order[next++] = item; };
  for (std::size_t i = 4; i-- > 0;) {
    if (!inFront(shadowTags[i])) {
      put(ShadowItem(i));
    }
  }
  for (std::size_t i = 4; i-- > 0;) {
    if (!inFront(satelliteTags[i])) {
      put(NumberItem(i));
      put(SatelliteItem(i));
    }
  }
  put(SceneItem::SparePicture);
  put(SceneItem::Jupiter);
  for (std::size_t i = 0; i < 4; ++i) {
    if (inFront(satelliteTags[i])) {
      put(SatelliteItem(i));
      put(NumberItem(i));
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (inFront(shadowTags[i])) {
      put(ShadowItem(i));
    }
  }
  return order;
}

ScenePlan PlanScene(const SatelliteSet& satellites, const LayerSet& layers) noexcept {
  ScenePlan plan{};
  for (std::size_t i = 0; i < 4; ++i) {
    plan.satellites[i] = MarkerPixel(satellites.X[i], satellites.Y[i]);
    plan.numbers[i] = NumberPixel(plan.satellites[i]);
    plan.satelliteTags[i] = layers.SatLayer[i];
  }
  for (std::size_t i = 0; i < 4; ++i) {
    plan.shadows[i] = MarkerPixel(satellites.SX[i], satellites.SY[i]);
    plan.shadowTags[i] = layers.ShadowLayer[i];
  }
  plan.order = StackMarkers(plan.satelliteTags, plan.shadowTags);
  return plan;
}

PanelPixel JupiterPicturePosition(int width, int height) noexcept {
  return {CenterX - width / 2, 32 - height / 2};
}

}  // namespace jovilabe
