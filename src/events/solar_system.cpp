#include "events/solar_system.hpp"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "events/hermite.hpp"
#include "events/jupiter_figure.hpp"
#include "events/l12_series.hpp"
#include "events/light_time.hpp"

namespace jovilabe::events {

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180.0;

StateVector FromPv(const double pv[2][3]) noexcept {
  return {{pv[0][0], pv[0][1], pv[0][2]}, {pv[1][0], pv[1][1], pv[1][2]}};
}

// The dynamical ecliptic and equinox of J2000 to the ICRF axes: the rotation by the obliquity
// with the small frame offsets, as ERFA's eraEpv00 turns its own ecliptic series to the BCRS.
Vec3 EclipticToIcrf(const Vec3& v) noexcept {
  return {v.x + (0.000000211284 * v.y) - (0.000000091603 * v.z),
          (-0.000000230286 * v.x) + (0.917482137087 * v.y) - (0.397776982902 * v.z),
          (0.397776982902 * v.y) + (0.917482137087 * v.z)};
}

// The heliocentric states of the Earth and the Sun's barycentric one from eraEpv00.
void EarthAndSun(double tt, SlowBodies& b) noexcept {
  double earthHelio[2][3];
  double earthBary[2][3];
  // A warning status outside 1900-2100 only: the series holds to about 1 km then.
  eraEpv00(ERFA_DJ00, tt, earthHelio, earthBary);
  b.earth = FromPv(earthBary);
  b.sun = {b.earth.position - FromPv(earthHelio).position,
           b.earth.velocity - FromPv(earthHelio).velocity};
}

struct Cell {
  std::size_t index;
  double s;  // 0 at node index, 1 at the next
};

}  // namespace

EclipticPlace JupiterVsop87(double tt) noexcept {
  ln_helio_posn place{};
  {
    // libnova keeps its last result in static memory, so two threads (the window lists the
    // ordinary and the mutual events side by side) must not call it at once.
    static std::mutex libnovaCache;
    const std::scoped_lock lock(libnovaCache);
    ln_get_jupiter_helio_coords(ERFA_DJ00 + tt, &place);
  }
  // libnova hands the place over with the FK5 correction of Meeus's eq. 32.3 added (a shift
  // of -0.09" and a term of 0.04"); taking it off again gives VSOP87's own dynamical frame.
  const double t = tt / ERFA_DJC;
  const double lPrime = (place.L + ((-1.397 - (0.00031 * t)) * t)) * RadPerDeg;
  const double c = std::cos(lPrime);
  const double s = std::sin(lPrime);
  const double dL = (-0.09033 + (0.03916 * (c + s) * std::tan(place.B * RadPerDeg))) / 3600.0;
  const double dB = 0.03916 * (c - s) / 3600.0;
  return {place.L - dL, place.B - dB, place.R};
}

Vec3 JupiterHeliocentric(double tt) noexcept {
  const EclipticPlace p = JupiterVsop87(tt);
  const double l = p.longitudeDeg * RadPerDeg;
  const double b = p.latitudeDeg * RadPerDeg;
  const Vec3 ecliptic{p.distanceAu * std::cos(b) * std::cos(l),
                      p.distanceAu * std::cos(b) * std::sin(l), p.distanceAu * std::sin(b)};
  return EclipticToIcrf(ecliptic);
}

SlowBodies ComputeSlowBodies(double tt) noexcept {
  SlowBodies b;
  EarthAndSun(tt, b);
  // The series gives no velocity: the rate of the positions a hundredth of a day either side
  // fits them to well under a millimetre a second.
  constexpr double Delta = 0.01;
  const Vec3 rate =
      (0.5 / Delta) * (JupiterHeliocentric(tt + Delta) - JupiterHeliocentric(tt - Delta));
  b.jupiter = {JupiterHeliocentric(tt) + b.sun.position, rate + b.sun.velocity};
  return b;
}

SlowBodyTrack::SlowBodyTrack(double first, double last, MoonTheory theory)
    : first_(NodeDays * std::floor(first / NodeDays)), theory_(theory) {
  const auto count =
      static_cast<std::size_t>(std::max(1.0, std::ceil((last - first_) / NodeDays))) + 1;

  // Jupiter's heliocentric positions every other node (eight days apart) and two more at each
  // end, its velocity there from the five-point derivative (good to 1e-11 AU/day), and the
  // nodes between from the cubic through those two (within 40 m): half an evaluation of the
  // long series per node.
  constexpr double Coarse = 2.0 * NodeDays;
  const std::size_t coarseCount = (count / 2) + 6;
  std::vector<Vec3> position;
  position.reserve(coarseCount);
  for (std::size_t k = 0; k < coarseCount; ++k) {
    position.push_back(JupiterHeliocentric(first_ + (Coarse * (static_cast<double>(k) - 2.0))));
  }
  std::vector<Vec3> velocity(coarseCount);
  for (std::size_t k = 2; k + 2 < coarseCount; ++k) {
    velocity[k] = (1.0 / (12.0 * Coarse)) * ((8.0 * (position[k + 1] - position[k - 1])) -
                                             (position[k + 2] - position[k - 2]));
  }
  const auto jupiterAtNode = [&](std::size_t i) -> StateVector {
    const std::size_t k = (i / 2) + 2;
    if (i % 2 == 0) {
      return {position[k], velocity[k]};
    }
    // The cubic Hermite between coarse points k and k + 1 at its middle: HermiteState at
    // s = 1/2 in closed form.
    const Vec3& p0 = position[k];
    const Vec3& p1 = position[k + 1];
    const Vec3& v0 = velocity[k];
    const Vec3& v1 = velocity[k + 1];
    return {(0.5 * (p0 + p1)) + ((Coarse / 8.0) * (v0 - v1)),
            ((1.5 / Coarse) * (p1 - p0)) - (0.25 * (v0 + v1))};
  };
  nodes_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double tt = first_ + (NodeDays * static_cast<double>(i));
    Node& node = nodes_[i];
    EarthAndSun(tt, node.bodies);
    const StateVector jupiter = jupiterAtNode(i);
    node.bodies.jupiter = {jupiter.position + node.bodies.sun.position,
                           jupiter.velocity + node.bodies.sun.velocity};
    for (std::size_t m = 0; m < node.moons.size(); ++m) {
      node.moons.at(m) = TheorySlowPart(static_cast<int>(m), tt, theory);
    }
  }
  // The nodes' whole days and one more on each side: the light's time moves a sample's
  // moment back by under an hour.
  firstPoleDay_ = first_ - 1.0;
  const std::size_t days = (count - 1) * static_cast<std::size_t>(NodeDays) + 3;
  poles_.reserve(days);
  for (std::size_t d = 0; d < days; ++d) {
    poles_.push_back(JupiterPole(firstPoleDay_ + static_cast<double>(d)));
  }
}

Vec3 SlowBodyTrack::PoleOnDay(double day) const noexcept {
  const double offset = day - firstPoleDay_;
  if (offset >= 0 && offset < static_cast<double>(poles_.size())) {
    return poles_[static_cast<std::size_t>(offset)];
  }
  return JupiterPole(day);
}

namespace {

// The cell of a track with `size` nodes that holds tt, ends extrapolated.
Cell CellOf(double tt, double first, std::size_t size) noexcept {
  const double offset = (tt - first) / SlowBodyTrack::NodeDays;
  const double last = static_cast<double>(size - 2);
  // NaN lands on the first cell.
  const double cell = std::fmax(0.0, std::fmin(std::floor(offset), last));
  return {static_cast<std::size_t>(cell), offset - cell};
}

}  // namespace

StateVector SlowBodyTrack::At(double tt, StateVector SlowBodies::*body) const noexcept {
  const Cell cell = CellOf(tt, first_, nodes_.size());
  return HermiteState(nodes_[cell.index].bodies.*body, nodes_[cell.index + 1].bodies.*body,
                      NodeDays, cell.s);
}

Vec3 SlowBodyTrack::PositionAt(double tt, StateVector SlowBodies::*body) const noexcept {
  const Cell cell = CellOf(tt, first_, nodes_.size());
  return HermitePosition(nodes_[cell.index].bodies.*body, nodes_[cell.index + 1].bodies.*body,
                         NodeDays, cell.s);
}

StateVector SlowBodyTrack::Moon(int moon, double tt) const noexcept {
  const Cell cell = CellOf(tt, first_, nodes_.size());
  const auto m = static_cast<std::size_t>(moon);
  const SlowPart& a = nodes_[cell.index].moons.at(m);
  const SlowPart& b = nodes_[cell.index + 1].moons.at(m);
  const HermiteWeights w = HermiteAt(cell.s, NodeDays);
  const SlowElements slow{Blend(w, a.value.a, a.rate.a, b.value.a, b.rate.a),
                          Blend(w, a.value.l, a.rate.l, b.value.l, b.rate.l),
                          Blend(w, a.value.k, a.rate.k, b.value.k, b.rate.k),
                          Blend(w, a.value.h, a.rate.h, b.value.h, b.rate.h),
                          Blend(w, a.value.q, a.rate.q, b.value.q, b.rate.q),
                          Blend(w, a.value.p, a.rate.p, b.value.p, b.rate.p)};
  // The velocity is the Keplerian one of the elements, as MoonState's is.
  return MoonState(moon, tt, WithFastCorrection(moon, tt, theory_, slow));
}

double JupiterLightTime(const SlowBodyTrack& track, const Vec3& observer, double tt) noexcept {
  const double first = Norm(track.JupiterPosition(tt) - observer) * LightDaysPerAu;
  return Norm(track.JupiterPosition(tt - first) - observer) * LightDaysPerAu;
}

}  // namespace jovilabe::events
