#pragma once

#include <array>
#include <cstddef>
#include <limits>

#include "events/solar_system.hpp"

namespace jovilabe::events {

// What a moon's centre is measured against in the events seen from the Sun: the edge of
// Jupiter's umbra (its shadow cone, narrowing behind the planet) or of the geometric cylinder
// the planet's outline casts.
enum class ShadowModel { Cylinder, Umbra };

// One moon's geometry against Jupiter at an Earth time, for one line of sight.
struct GeometrySample {
  double g;         // distance of the line from Jupiter's centre over the limb's radius, minus
                    // one (see PassJupiter): negative while the line meets the disk or shadow
  double rateKm;    // d(distance)/dt, km per day
  double radiusKm;  // the limb's radius in the stretched space, km
  double along;     // negative: the moon lies between the line's source and Jupiter (transit,
                    // shadow on the disk); positive: beyond Jupiter (occultation, eclipse)
  double facing;    // where the moon is in front: positive while the point of the disk behind
                    // it is sunlit (line from the Earth) or the point its shadow falls on is in
                    // view from the Earth (line from the Sun); see PassJupiter
  double acrossKm;  // the moon's speed across the line, km per day
};

// Jupiter and the moon as the Earth sees them at t: the Earth's position then, Jupiter's
// state when its light left (light time iterated), the moon's state at that same time.
struct SeenSystem {
  double t = 0;  // the Earth's time, days from J2000.0 (TT)
  Vec3 earth;
  StateVector jupiter;
  StateVector moon;  // Jupiter-centred
  double tj = 0;     // when Jupiter's light left, days from J2000.0
  double tau = 0;    // Jupiter's light time, days
};

// The moon's geometry with light time: the Earth at time t (days from J2000.0, TT), Jupiter
// and the moon when the light the Earth receives then left them; sunlight taken when it
// reached them.
class MoonGeometry {
 public:
  MoonGeometry(const SlowBodyTrack& track, int moon, ShadowModel shadow = ShadowModel::Cylinder)
      : track_(track), moon_(moon), shadow_(shadow) {
    for (SeenSystem& s : seen_) {
      s.t = std::numeric_limits<double>::quiet_NaN();  // equal to no moment: nothing kept yet
    }
  }

  // The line from the Earth to the moon's centre against Jupiter's limb; `facing` only when
  // asked for, as it takes the Sun's place too.
  [[nodiscard]] GeometrySample FromEarth(double t, bool withFacing = true) const noexcept;
  // The line from the Sun through the moon's centre: against Jupiter's limb where the moon is
  // sunward of Jupiter (its shadow on the disk, seen on Jupiter at t less Jupiter's light
  // time), against the shadow's edge where it is beyond (seen at the moon at t less the
  // moon's light time).
  [[nodiscard]] GeometrySample FromSun(double t) const noexcept;

 private:
  // Jupiter's pole on the nearest whole day: it moves by less than 1e-7 degrees in half a day,
  // and its periodic terms would otherwise cost as much as a moon's series.
  [[nodiscard]] Vec3 Pole(double tt) const noexcept;
  // The system at t, kept for later calls at the same moment.
  [[nodiscard]] const SeenSystem& Seen(double t) const noexcept;

  const SlowBodyTrack& track_;
  int moon_;
  ShadowModel shadow_;
  // The last few moments' systems, the oldest replaced first: a search comes back to a
  // passage's closest approach and to a contact after sampling elsewhere in between.
  static constexpr std::size_t Kept = 4;
  mutable std::array<SeenSystem, Kept> seen_;
  mutable std::size_t nextSeen_ = 0;
};

}  // namespace jovilabe::events
