#pragma once

#include <cstdint>

#include "ephemeris/marker_position.hpp"
#include "sky/scene_plan.hpp"

namespace jovilabe {

// How the sky view stands at the eyepiece: as the sky is seen by eye, mirrored east–west (a
// star diagonal) or turned half round (an inverting telescope).
enum class ViewOrientation : std::uint8_t { Sky, Mirrored, Turned };

// Sizes in pixels of what the sky view draws.
inline constexpr int SatelliteMarkerSize = 6;  // the 6 x 6 circle of a satellite
inline constexpr int ShadowMarkerSize = 4;     // the 4 x 4 circle of a shadow
inline constexpr int JupiterPictureWidth = 17;
inline constexpr int JupiterPictureHeight = 16;

// The top-left corner of a width x height box whose corner stands at `corner` in the sky as
// seen by eye, once the view is mirrored or turned about the middle of Jupiter's picture, so
// that the picture keeps its place: mirrored, pixel column c becomes 424 - c; turned, row r
// becomes 63 - r as well.
PanelPixel OrientBox(PanelPixel corner, int width, int height,
                     ViewOrientation orientation) noexcept;

// The plan as the eyepiece shows it: each satellite's and shadow's marker mirrored or turned
// with the view, each number 1 pixel right of and 12 pixels above its marker as ever, so that
// it reads the right way round; tags and paint order as they were. The sky as seen by eye is
// the plan itself.
ScenePlan OrientPlan(const ScenePlan& plan, ViewOrientation orientation) noexcept;

}  // namespace jovilabe
