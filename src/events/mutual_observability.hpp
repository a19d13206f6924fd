#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "events/mutual_listing.hpp"
#include "events/observer_sky.hpp"

namespace jovilabe::events {

// The two ways of giving an event's depth. The target's drop is its own light lost: what the
// field quotes for an eclipse, where the eclipsed moon can be measured by itself. The pair's
// drop is the two moons' combined light lost: what a photometer measuring both sees, and the
// figure quoted for an occultation, where the two cannot be measured apart.
enum class QuotedDrop : std::uint8_t { Target, Pair };
[[nodiscard]] constexpr QuotedDrop QuotedDropOf(MutualKind kind) noexcept {
  return kind == MutualKind::Eclipse ? QuotedDrop::Target : QuotedDrop::Pair;
}

// The part of the pair's combined light lost when `fluxDrop` (0..1) of the target's is: its
// share of their brightness (albedo times radius squared, as CombinedMagnitudeDrop takes it).
double PairFluxDrop(int actor, int target, double fluxDrop) noexcept;  // moons 0..3

// The target's own drop in magnitudes; none when it loses all its light (less than
// TotalRemainder of it left, where the magnitudes grow without bound).
std::optional<double> TargetMagnitudeDrop(double fluxDrop) noexcept;
inline constexpr double TotalRemainder = 0.0005;  // what shows as 100.0 % lost

// Moons closer to the target than this spoil its photometry, arcseconds.
inline constexpr double NeighbourArcsec = 10.0;

// Another moon near the target.
struct Neighbour {
  int moon = 0;               // 1..4
  double distanceArcsec = 0;  // centre to centre, as the Earth sees them
};

// The target's surroundings at the greatest phase, as the Earth sees them.
struct MutualSurroundings {
  // The target's centre from Jupiter's limb along the line from Jupiter's centre (the disk's
  // flattening taken), arcseconds: positive outside the disk, negative in front of or behind it.
  double limbDistanceArcsec = 0;
  // The other moons (the actor too) closer than NeighbourArcsec, nearest first.
  std::vector<Neighbour> neighbours;
  double sunElongationDeg = 0;  // Jupiter's angle from the Sun, degrees, 0..180
};

MutualSurroundings SurroundingsOf(const SlowBodyTrack& track, const FoundMutual& event);

// The site's sky over the whole event, from its first contact to its last (a passage without
// contacts: its greatest phase alone).
struct MutualSkySpan {
  std::optional<double> jupiterAltitudeStartDeg;  // none for a passage without contacts
  std::optional<double> jupiterAltitudeEndDeg;
  // The longest stretch of the event with Jupiter high enough and the Sun low enough
  // (IsObservable, to the second); none when no part of it is.
  std::optional<std::int64_t> observableFromUtc;
  std::optional<std::int64_t> observableUntilUtc;
  double observableFraction = 0;  // the part of the event's duration so observable, 0..1
};

// How far apart the sky is sampled before each change is found to the second.
inline constexpr std::int64_t SkySampleSeconds = 60;

MutualSkySpan SkySpanOf(const SiteSky& sky, const MutualEvent& event, const SeeingLimits& limits);

}  // namespace jovilabe::events
