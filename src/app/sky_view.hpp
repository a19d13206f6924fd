#pragma once

#include <QPoint>
#include <array>

#include "ephemeris/layers.hpp"
#include "ephemeris/marker_position.hpp"
#include "ephemeris/satellites.hpp"

namespace jovilabe {

class TComponents;
class TImage;
class TLabel;
class TShape;

// The twelve movable markers of the sky view, Io first.
struct SkyMarkers {
  std::array<TShape*, 4> satellites{};
  std::array<TLabel*, 4> labels{};
  std::array<TShape*, 4> shadows{};
};

// MarkerPixel as a Qt point.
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
