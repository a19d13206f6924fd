#pragma once

#include <QPoint>
#include <array>

#include "ephemeris/layers.hpp"
#include "ephemeris/satellites.hpp"

namespace jovilabe {

class TComponents;
class TImage;
class TLabel;
class TShape;

// Where the sky view puts Jupiter and how many pixels a Jupiter radius takes.
inline constexpr int CenterX = 212;
inline constexpr int CenterY = 30;
inline constexpr int PixelsPerRadius = 8;
inline constexpr int XDir = 1;
inline constexpr int YDir = 1;

// The twelve movable markers of the sky view, Io first.
struct SkyMarkers {
  std::array<TShape*, 4> satellites{};
  std::array<TLabel*, 4> labels{};
  std::array<TShape*, 4> shadows{};
};

// The panel pixel of a marker's top-left corner for a point in Jupiter radii (X to the right,
// Y upwards), each coordinate cut toward zero.
QPoint MarkerPosition(long double X, long double Y) noexcept;

// Centres Jupiter's picture on the view's centre line, two pixels below the marker origin.
void PlaceJupiter(TImage& picture);

// Moves the markers to their satellites and shadows and tags each circle with its layer.
// Each number label stands 1 pixel right of and 12 pixels above its satellite.
void PlaceMarkers(const SkyMarkers& markers, const SatelliteSet& satellites,
                  const LayerSet& layers);

// Restacks the view from the markers' tags: a tag above 9 puts a marker (and its label) in
// front of Jupiter's picture, any other tag behind it. The markers are found by name among
// the window's components.
void StackMarkers(const TComponents& components, TImage& jupiter);

}  // namespace jovilabe
