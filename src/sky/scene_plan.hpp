#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ephemeris/layers.hpp"
#include "ephemeris/marker_position.hpp"
#include "ephemeris/satellites.hpp"

namespace jovilabe {

// What the sky view paints: the four satellites' markers and numbers and the four
// shadows' markers, each array entry Io first, then Jupiter's picture and the hidden spare
// picture. The window names them Shape1…Shape4, ShapeLbl1…ShapeLbl4, Shape11…Shape14, Shape0
// and Shape0_1.
enum class SceneItem : std::uint8_t {
  Satellite1,
  Satellite2,
  Satellite3,
  Satellite4,
  Number1,
  Number2,
  Number3,
  Number4,
  Shadow1,
  Shadow2,
  Shadow3,
  Shadow4,
  Jupiter,
  SparePicture,
};

inline constexpr std::size_t SceneItemCount = 14;

// The sky view's items from the bottom (painted first) to the top (painted last).
using PaintOrder = std::array<SceneItem, SceneItemCount>;

// The marker of satellite i (0 Io … 3 Callisto), its number and its shadow.
constexpr SceneItem SatelliteItem(std::size_t i) noexcept {
  return static_cast<SceneItem>(static_cast<std::size_t>(SceneItem::Satellite1) + i);
}
constexpr SceneItem NumberItem(std::size_t i) noexcept {
  return static_cast<SceneItem>(static_cast<std::size_t>(SceneItem::Number1) + i);
}
constexpr SceneItem ShadowItem(std::size_t i) noexcept {
  return static_cast<SceneItem>(static_cast<std::size_t>(SceneItem::Shadow1) + i);
}

// The order in which the window lays the view out, before the first pass: the spare picture,
// the satellites, the shadows, the numbers, Jupiter.
PaintOrder LaidOutPaintOrder() noexcept;

// Where the twelve movable markers go, the layer tag of each circle marker and the paint order,
// as one pass leaves them.
struct ScenePlan {
  std::array<PanelPixel, 4> satellites;  // top-left corner of each 6 x 6 marker
  std::array<PanelPixel, 4> numbers;     // 1 pixel right of and 12 pixels above its marker
  std::array<PanelPixel, 4> shadows;     // top-left corner of each 4 x 4 marker
  std::array<std::int32_t, 4> satelliteTags;
  std::array<std::int32_t, 4> shadowTags;
  PaintOrder order;

  friend bool operator==(const ScenePlan&, const ScenePlan&) = default;
};

// The paint order that the tags give, a marker standing in front of Jupiter when its tag is
// above 9. From the bottom: the shadows behind (Callisto's lowest), the satellites behind
// (Callisto lowest, each number beneath its marker), the spare picture, Jupiter, the
// satellites in front (Io lowest, each number above its marker), the shadows in front (Io's
// lowest). Bringing each marker to the front or sending it to the back, Jupiter first, then
// the satellites with their numbers and then the shadows, Io first, ends in this order
// whatever order it starts from.
PaintOrder StackMarkers(const std::array<std::int32_t, 4>& satelliteTags,
                        const std::array<std::int32_t, 4>& shadowTags) noexcept;

// Where a satellite's number stands: 1 pixel right of and 12 pixels above the top-left corner
// of its marker.
constexpr PanelPixel NumberPixel(PanelPixel marker) noexcept {
  return {marker.x + 1, marker.y - 12};
}

// The markers' positions and tags for a pass's satellites and layers, and their paint order.
ScenePlan PlanScene(const SatelliteSet& satellites, const LayerSet& layers) noexcept;

// Where Jupiter's picture of the given size stands: centred on the view's centre line, its
// middle 2 pixels below the marker origin.
PanelPixel JupiterPicturePosition(int width, int height) noexcept;

}  // namespace jovilabe
