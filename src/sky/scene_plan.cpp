#include "sky/scene_plan.hpp"

#include <algorithm>

namespace jovilabe {

namespace {

// Moves an item to the top of the order (front) or to its bottom (back), the rest keeping
// their order.
void Restack(PaintOrder& order, SceneItem item, bool front) noexcept {
  const auto at = std::find(order.begin(), order.end(), item);
  if (front) {
    std::rotate(at, at + 1, order.end());
  } else {
    std::rotate(order.begin(), at, at + 1);
  }
}

}  // namespace

PaintOrder LaidOutPaintOrder() noexcept {
  using enum SceneItem;
  return {SparePicture, Satellite1, Satellite2, Satellite3, Satellite4, Shadow1, Shadow2,
          Shadow3,      Shadow4,    Number1,    Number2,    Number3,    Number4, Jupiter};
}

PaintOrder StackMarkers(const PaintOrder& previous,
                        const std::array<std::int32_t, 4>& satelliteTags,
                        const std::array<std::int32_t, 4>& shadowTags) noexcept {
  PaintOrder order = previous;
  Restack(order, SceneItem::Jupiter, true);
  for (std::size_t i = 0; i < 4; ++i) {
    const bool front = satelliteTags[i] > 9;
    Restack(order, SatelliteItem(i), front);
    Restack(order, NumberItem(i), front);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    Restack(order, ShadowItem(i), shadowTags[i] > 9);
  }
  return order;
}

ScenePlan PlanScene(const SatelliteSet& satellites, const LayerSet& layers,
                    const PaintOrder& previous) noexcept {
  ScenePlan plan{};
  for (std::size_t i = 0; i < 4; ++i) {
    plan.satellites[i] = MarkerPixel(satellites.X[i], satellites.Y[i]);
    plan.numbers[i] = {plan.satellites[i].x + 1, plan.satellites[i].y - 12};
    plan.satelliteTags[i] = layers.SatLayer[i];
  }
  for (std::size_t i = 0; i < 4; ++i) {
    plan.shadows[i] = MarkerPixel(satellites.SX[i], satellites.SY[i]);
    plan.shadowTags[i] = layers.ShadowLayer[i];
  }
  plan.order = StackMarkers(previous, plan.satelliteTags, plan.shadowTags);
  return plan;
}

PanelPixel JupiterPicturePosition(int width, int height) noexcept {
  return {CenterX - width / 2, 32 - height / 2};
}

}  // namespace jovilabe
