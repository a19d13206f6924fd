#pragma once

#include <erfam.h>

#include "events/vector3.hpp"

namespace jovilabe::events {

// Jupiter's figure as an oblate spheroid at the 1-bar level (IAU WGCCRE).
inline constexpr double JupiterEquatorialRadiusKm = 71492.0;
inline constexpr double JupiterPolarRadiusKm = 66854.0;
// The Sun's radius (IAU 2015 nominal), km, for the umbra's cone.
inline constexpr double SunRadiusKm = 695700.0;
// Kilometres per astronomical unit (ERFA's metres, IAU 2012).
inline constexpr double KmPerAu = ERFA_DAU / 1000.0;

// Unit vector of Jupiter's north pole on the J2000 equator at tt (days from J2000.0, TDB):
// the IAU WGCCRE 2015 rotational elements, with their five periodic terms.
Vec3 JupiterPole(double tt) noexcept;

// How a line passes Jupiter: the line through a point at r (km, from Jupiter's centre) in
// the direction s (any length), against the spheroid with the given pole.
//   distance: the line's least distance from the centre once the spheroid is stretched along
//             its pole into a sphere of the equatorial radius, km: below that radius the line
//             meets the body
//   along:    where the point lies along the line from that closest approach, km: negative
//             before it (between the line's source and Jupiter), positive beyond it
//   rate:     d(distance)/dt for a point moving with velocity v relative to Jupiter (any
//             unit per day gives that unit per day), the line's direction held fixed
//   facing:   for the point where the line first meets the surface (or, for a line that
//             misses, the surface point nearest to it), the cosine-like measure of how that
//             point faces the direction `toward`: positive where the surface normal there has
//             a positive component along `toward` (the point is lit by, or in view of, a
//             body in that direction), negative where it turns away
//   across:   the speed of the point across the line (the part of v not along it), in v's
//             unit
struct LinePass {
  double distance;
  double along;
  double rate;
  double facing;
  double across;
};
LinePass PassJupiter(const Vec3& r, const Vec3& s, const Vec3& v, const Vec3& pole,
                     const Vec3& toward) noexcept;

}  // namespace jovilabe::events
