#include "events/jupiter_figure.hpp"

#include <cmath>

namespace jovilabe::events {

namespace {

// Stretching the polar axis by this much more turns the spheroid into a sphere.
constexpr double PolarStretch = (JupiterEquatorialRadiusKm / JupiterPolarRadiusKm) - 1.0;

Vec3 Stretch(const Vec3& v, const Vec3& pole) noexcept {
  return v + ((PolarStretch * Dot(v, pole)) * pole);
}

}  // namespace

Vec3 JupiterPole(double tt) noexcept {
  const double T = tt / ERFA_DJC;
  const double ja = (99.360714 + (4850.4046 * T)) * ERFA_DD2R;
  const double jb = (175.895369 + (1191.9605 * T)) * ERFA_DD2R;
  const double jc = (300.323162 + (262.5475 * T)) * ERFA_DD2R;
  const double jd = (114.012305 + (6070.2476 * T)) * ERFA_DD2R;
  const double je = (49.511251 + (64.3000 * T)) * ERFA_DD2R;
  const double ra = 268.056595 - (0.006499 * T) + (0.000117 * std::sin(ja)) +
                    (0.000938 * std::sin(jb)) + (0.001432 * std::sin(jc)) +
                    (0.000030 * std::sin(jd)) + (0.002150 * std::sin(je));
  const double dec = 64.495303 + (0.002413 * T) + (0.000050 * std::cos(ja)) +
                     (0.000404 * std::cos(jb)) + (0.000617 * std::cos(jc)) -
                     (0.000013 * std::cos(jd)) + (0.000926 * std::cos(je));
  const double a = ra * ERFA_DD2R;
  const double d = dec * ERFA_DD2R;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

LinePass PassJupiter(const Vec3& r, const Vec3& s, const Vec3& v, const Vec3& pole,
                     const Vec3& toward) noexcept {
  // In the stretched space the spheroid is a sphere and lines stay lines, so the question
  // becomes the distance of a line from a point.
  const Vec3 r1 = Stretch(r, pole);
  const Vec3 s1 = Stretch(s, pole);
  const Vec3 v1 = Stretch(v, pole);
  const Vec3 u = (1.0 / Norm(s1)) * s1;
  const double along = Dot(r1, u);
  const Vec3 offset = r1 - (along * u);
  const double distance = Norm(offset);
  // d|offset|/dt = offset . v1 / |offset| (the part of v1 along u does not move the offset).
  const double rate = distance > 0 ? Dot(offset, v1) / distance : 0.0;
  // The first point met, on the source's side of the sphere. The spheroid's normal there,
  // dotted with a direction, is (up to a positive factor) that point dotted with the
  // direction stretched once more.
  const double a = JupiterEquatorialRadiusKm;
  const double depth = distance < a ? std::sqrt((a * a) - (distance * distance)) : 0.0;
  const Vec3 surface = distance < a ? offset - (depth * u) : (a / distance) * offset;
  const Vec3 t1 = Stretch(toward, pole);
  const double reach = Norm(t1);
  const double facing = reach > 0 ? Dot(surface, t1) / (a * reach) : 0.0;
  const double across = Norm(v1 - (Dot(v1, u) * u));
  return {distance, along, rate, facing, across};
}

}  // namespace jovilabe::events
