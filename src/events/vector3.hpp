#pragma once

#include <erfa.h>

#include <cmath>

namespace jovilabe::events {

// A Cartesian 3-vector; the unit is the user's (AU, km, AU/day ...).
struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr Vec3& operator+=(const Vec3& o) noexcept {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& o) noexcept {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  friend constexpr Vec3 operator+(Vec3 a, const Vec3& b) noexcept { return a += b; }
  friend constexpr Vec3 operator-(Vec3 a, const Vec3& b) noexcept { return a -= b; }
  friend constexpr Vec3 operator*(double s, const Vec3& v) noexcept {
    return {s * v.x, s * v.y, s * v.z};
  }
  friend constexpr Vec3 operator-(const Vec3& v) noexcept { return {-v.x, -v.y, -v.z}; }
};

constexpr double Dot(const Vec3& a, const Vec3& b) noexcept {
  return (a.x * b.x) + (a.y * b.y) + (a.z * b.z);
}
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) noexcept {
  return {(a.y * b.z) - (a.z * b.y), (a.z * b.x) - (a.x * b.z), (a.x * b.y) - (a.y * b.x)};
}
inline double Norm(const Vec3& v) noexcept {
  return std::sqrt(Dot(v, v));
}
// The unit vector along v, by ERFA's eraPn (the zero vector for the zero vector).
inline Vec3 Unit(const Vec3& v) noexcept {
  double p[3] = {v.x, v.y, v.z};
  double length = 0;
  double u[3] = {};
  eraPn(p, &length, u);
  return {u[0], u[1], u[2]};
}

// Position and velocity; positions in AU and velocities in AU per day unless said otherwise.
struct StateVector {
  Vec3 position;
  Vec3 velocity;
};

}  // namespace jovilabe::events
