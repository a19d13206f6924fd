#pragma once

namespace jovilabe {

// Where the sky view puts Jupiter and how many pixels a Jupiter radius takes.
inline constexpr int CenterX = 212;
inline constexpr int CenterY = 30;
inline constexpr int PixelsPerRadius = 8;
inline constexpr int XDir = 1;
inline constexpr int YDir = 1;

// A pixel of the sky view's panel, x to the right and y downwards from its top-left corner.
struct PanelPixel {
  int x = 0;
  int y = 0;

  friend bool operator==(const PanelPixel&, const PanelPixel&) = default;
};

// The panel pixel of a marker's top-left corner for a point in Jupiter radii (X to the right,
// Y upwards), each coordinate cut toward zero.
PanelPixel MarkerPixel(long double X, long double Y) noexcept;

}  // namespace jovilabe
