#include "sky/view_orientation.hpp"

namespace jovilabe {

namespace {

// Twice the middle of Jupiter's picture, in whole pixels: the sum of a column and its mirror
// image (204 + 220) and of a row and its turned image (24 + 39).
constexpr PanelPixel PictureAxes() noexcept {
  const PanelPixel corner = {CenterX - JupiterPictureWidth / 2, 32 - JupiterPictureHeight / 2};
  return {2 * corner.x + JupiterPictureWidth - 1, 2 * corner.y + JupiterPictureHeight - 1};
}

}  // namespace

PanelPixel OrientBox(PanelPixel corner, int width, int height,
                     ViewOrientation orientation) noexcept {
  constexpr PanelPixel axes = PictureAxes();
  static_assert(axes.x == 424 && axes.y == 63);
  // The box's far column (row) comes to stand where its near one stood in the mirror image.
  switch (orientation) {
    case ViewOrientation::Sky:
      return corner;
    case ViewOrientation::Mirrored:
      return {axes.x - (corner.x + width - 1), corner.y};
    case ViewOrientation::Turned:
      return {axes.x - (corner.x + width - 1), axes.y - (corner.y + height - 1)};
  }
  return corner;
}

ScenePlan OrientPlan(const ScenePlan& plan, ViewOrientation orientation) noexcept {
  if (orientation == ViewOrientation::Sky) {
    return plan;
  }
  ScenePlan oriented = plan;
  for (std::size_t i = 0; i < 4; ++i) {
    oriented.satellites[i] =
        OrientBox(plan.satellites[i], SatelliteMarkerSize, SatelliteMarkerSize, orientation);
    oriented.numbers[i] = NumberPixel(oriented.satellites[i]);
    oriented.shadows[i] =
        OrientBox(plan.shadows[i], ShadowMarkerSize, ShadowMarkerSize, orientation);
  }
  return oriented;
}

}  // namespace jovilabe
