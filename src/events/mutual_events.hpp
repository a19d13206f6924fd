#pragma once

#include <array>
#include <cstdint>

#include "events/observer_sky.hpp"
#include "events/solar_system.hpp"

namespace jovilabe::events {

// The moons' mean radii (km, IAU WGCCRE) and geometric albedos (V band), Io first.
inline constexpr std::array<double, 4> MoonRadiusKm{1821.6, 1560.8, 2631.2, 2410.3};
inline constexpr std::array<double, 4> MoonAlbedo{0.63, 0.67, 0.43, 0.17};

// One moon hiding another from the Earth, or casting its shadow on it.
enum class MutualKind : std::uint8_t { Occultation, Eclipse };

// Whose light time the moons are taken at: each its own (as the Earth sees them), or all at
// Jupiter's (for comparison only: it moves slow events by seconds).
enum class LightTime : std::uint8_t { PerMoon, Common };

// Jupiter and the moons as the light the Earth receives at t left them.
struct MoonsView {
  double t = 0;    // the Earth's time, days from J2000.0 (TT)
  double tj = 0;   // when Jupiter's light left, days from J2000.0
  double tau = 0;  // Jupiter's light time, days
  StateVector earth;
  StateVector jupiter;
  std::array<StateVector, 4> moons{};  // Jupiter-centred, at tj; Io first
  // Where occultations are seen from, off the Earth's centre (AU, AU/day): a site's place, or
  // nothing for the centre. Eclipses are the same from everywhere and leave it out.
  StateVector site;
};

// The view at t with the moons' states from the track (the complete series, its slow part
// interpolated between the track's nodes); only the moons marked are filled. With a site,
// occultations are seen from it.
MoonsView ViewMoons(const SlowBodyTrack& track, double t, const std::array<bool, 4>& which,
                    const SiteOffset* site = nullptr);
// The same without the moons, for a caller that has their states at view.tj from elsewhere.
MoonsView ViewFrame(const SlowBodyTrack& track, double t,
                    const SiteOffset* site = nullptr) noexcept;

// The two moons of a pair at one moment, in the plane across the line of sight at the target
// (occultation: the line from the Earth) or across the sunlight at the target (eclipse: the
// line from the Sun through the actor). Lengths in km, rates in km per day.
struct PairSnapshot {
  int actor = 0;             // 0..3: the moon nearer the Earth (occultation) or the Sun (eclipse)
  int target = 0;            // 0..3: the one behind it
  double separationKm = 0;   // the target's centre from the actor's line
  double rateKmPerDay = 0;   // d(separation)/dt
  double speedKmPerDay = 0;  // the target's speed across that line, relative to it
  Vec3 motionKmPerDay;       // that motion as a vector (across the line), for its turning
  // Occultation: the actor's disk as it covers the target's distance. Eclipse: the umbra's
  // radius at the target, negative beyond the umbra's tip (the antumbra's radius, negated).
  double coreRadiusKm = 0;
  // Eclipse: the penumbra's radius at the target; occultation: the same as coreRadiusKm.
  double outerRadiusKm = 0;
  double targetRadiusKm = 0;

  // Where the target's disk first or last touches the actor's disk or the penumbra, and the
  // umbra (or antumbra): separations in km.
  [[nodiscard]] double OuterContactKm() const noexcept { return outerRadiusKm + targetRadiusKm; }
  [[nodiscard]] double CoreContactKm() const noexcept;
};

// The pair (first, second: 0..3, either order) in the given kind of event at the view's
// moment; the actor and the target are sorted out from the geometry.
PairSnapshot MeasurePair(const SlowBodyTrack& track, const MoonsView& view, MutualKind kind,
                         int first, int second, LightTime lightTime = LightTime::PerMoon) noexcept;

// The area of two circles' overlap: radii r1, r2 >= 0, centres d apart.
double CircleOverlapArea(double r1, double r2, double d) noexcept;

// The depth of an event at one moment.
struct PhaseDepth {
  double impact = 0;         // separation over the core contact distance: 0 central, 1 grazing
                             // (an eclipse that only reaches the penumbra has more than 1)
  double magnitude = 0;      // fraction of the target's diameter covered, or in the umbra, 0..1
  double fluxDrop = 0;       // fraction of the target's light lost, 0..1 (uniform disks; the
                             // penumbra integrated over the Sun's disk)
  double magnitudeDrop = 0;  // drop of the pair's combined brightness, magnitudes
};
PhaseDepth DepthOf(const PairSnapshot& snapshot, MutualKind kind) noexcept;

// The fraction of the target's light an eclipse takes at a separation, for uniform disks of the
// Sun and the target: umbra and penumbra radii as in PairSnapshot.
double EclipseFluxDrop(double separationKm, double umbraKm, double penumbraKm,
                       double targetKm) noexcept;
// The same to 2e-5 of the target's light at a sixth of the cost (its arc-cosines from a
// polynomial, its rings in half as many pieces): for light curves, sampled every second.
double QuickEclipseFluxDrop(double separationKm, double umbraKm, double penumbraKm,
                            double targetKm) noexcept;

// The drop in magnitudes of two moons' combined light when `fluxDrop` of the target's is lost:
// their brightnesses in proportion to albedo times radius squared.
double CombinedMagnitudeDrop(int actor, int target, double fluxDrop) noexcept;

// How sure the passage's closest approach is against its contact.
enum class Contact : std::uint8_t {
  Clear,          // touches (or misses) by more than the error
  TouchesBarely,  // touches, by less than the error
  MissesBarely,   // misses, by less than the error: listed as possible
  Misses,         // misses by more: not an event
};
Contact JudgeContact(double leastSeparationKm, double contactKm, double errorKm) noexcept;
// An eclipse's least separation against the umbra's (or antumbra's) contact: whether the
// target reaches the umbra, and how sure that is.
Contact JudgeUmbralContact(const PairSnapshot& least, double errorKm) noexcept;
// Touches or misses by less than the error.
[[nodiscard]] constexpr bool InDoubt(Contact contact) noexcept {
  return contact == Contact::TouchesBarely || contact == Contact::MissesBarely;
}

// Where the target is at a moment, as the Earth sees it.
struct TargetPlace {
  bool hidden = false;  // behind Jupiter or in Jupiter's shadow
  bool onDisk = false;  // in front of Jupiter's disk
};
TargetPlace PlaceOfTarget(const SlowBodyTrack& track, int target, double tt) noexcept;

}  // namespace jovilabe::events
