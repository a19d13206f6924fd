#include "events/solar_system.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace jovilabe::events {

namespace {

constexpr int JupiterNumber = 5;  // eraPlan94's numbering, Mercury = 1

StateVector FromPv(const double pv[2][3]) noexcept {
  return {{pv[0][0], pv[0][1], pv[0][2]}, {pv[1][0], pv[1][1], pv[1][2]}};
}

}  // namespace

SlowBodies ComputeSlowBodies(double tt) noexcept {
  double earthHelio[2][3];
  double earthBary[2][3];
  double jupiterHelio[2][3];
  // Both return a warning status outside their best span (1900-2100 and 1000-3000); the
  // callers keep to the latter.
  eraEpv00(ERFA_DJ00, tt, earthHelio, earthBary);
  eraPlan94(ERFA_DJ00, tt, JupiterNumber, jupiterHelio);

  SlowBodies b;
  b.earth = FromPv(earthBary);
  b.sun = {b.earth.position - FromPv(earthHelio).position,
           b.earth.velocity - FromPv(earthHelio).velocity};
  // eraPlan94's velocity is its series' own and differs from the rate of its positions by a
  // couple of metres a second, which would bend the interpolation between nodes by tens of
  // kilometres: the rate of the positions a hundredth of a day either side fits them.
  constexpr double Delta = 0.01;
  double before[2][3];
  double after[2][3];
  eraPlan94(ERFA_DJ00, tt - Delta, JupiterNumber, before);
  eraPlan94(ERFA_DJ00, tt + Delta, JupiterNumber, after);
  const Vec3 rate = (0.5 / Delta) * (FromPv(after).position - FromPv(before).position);
  b.jupiter = {FromPv(jupiterHelio).position + b.sun.position, rate + b.sun.velocity};
  return b;
}

SlowBodyTrack::SlowBodyTrack(double first, double last)
    : first_(NodeDays * std::floor(first / NodeDays)) {
  const auto count =
      static_cast<std::size_t>(std::max(1.0, std::ceil((last - first_) / NodeDays))) + 1;
  nodes_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    nodes_.push_back(ComputeSlowBodies(first_ + (NodeDays * static_cast<double>(i))));
  }
}

StateVector SlowBodyTrack::At(double tt, StateVector SlowBodies::*body) const noexcept {
  const double offset = (tt - first_) / NodeDays;
  const double last = static_cast<double>(nodes_.size() - 2);
  const double cell = std::clamp(std::floor(offset), 0.0, last);
  const auto i = static_cast<std::size_t>(cell);
  const double s = offset - cell;  // 0 at node i, 1 at node i + 1
  const StateVector& a = nodes_[i].*body;
  const StateVector& b = nodes_[i + 1].*body;
  const Vec3 va = NodeDays * a.velocity;  // velocities per cell
  const Vec3 vb = NodeDays * b.velocity;

  // Cubic Hermite basis and its derivative in the cell's own time.
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = (2.0 * s3) - (3.0 * s2) + 1.0;
  const double h10 = s3 - (2.0 * s2) + s;
  const double h01 = (-2.0 * s3) + (3.0 * s2);
  const double h11 = s3 - s2;
  const double d00 = (6.0 * s2) - (6.0 * s);
  const double d10 = (3.0 * s2) - (4.0 * s) + 1.0;
  const double d01 = (-6.0 * s2) + (6.0 * s);
  const double d11 = (3.0 * s2) - (2.0 * s);
  return {(h00 * a.position) + (h10 * va) + (h01 * b.position) + (h11 * vb),
          (1.0 / NodeDays) * ((d00 * a.position) + (d10 * va) + (d01 * b.position) + (d11 * vb))};
}

Vec3 SlowBodyTrack::PositionAt(double tt, StateVector SlowBodies::*body) const noexcept {
  const double offset = (tt - first_) / NodeDays;
  const double last = static_cast<double>(nodes_.size() - 2);
  const double cell = std::clamp(std::floor(offset), 0.0, last);
  const auto i = static_cast<std::size_t>(cell);
  const double s = offset - cell;
  const StateVector& a = nodes_[i].*body;
  const StateVector& b = nodes_[i + 1].*body;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h10 = NodeDays * (s3 - (2.0 * s2) + s);
  const double h01 = (-2.0 * s3) + (3.0 * s2);
  const double h11 = NodeDays * (s3 - s2);
  return ((1.0 - h01) * a.position) + (h10 * a.velocity) + (h01 * b.position) + (h11 * b.velocity);
}

double JupiterLightTime(const SlowBodyTrack& track, const Vec3& observer, double tt) noexcept {
  constexpr double LightDaysPerAu = 1.0 / ERFA_DC;
  const double first = Norm(track.JupiterPosition(tt) - observer) * LightDaysPerAu;
  return Norm(track.JupiterPosition(tt - first) - observer) * LightDaysPerAu;
}

}  // namespace jovilabe::events
