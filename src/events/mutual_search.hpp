#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "events/mutual_events.hpp"

namespace jovilabe::events {

struct MutualSearchOptions {
  std::array<bool, 4> moons{true, true, true, true};  // a pair is searched if either is chosen
  bool occultations = true;
  bool eclipses = true;
  LightTime lightTime = LightTime::PerMoon;
};

// An event between two moons as the search finds it, times in TT (days from J2000.0).
struct FoundMutual {
  MutualKind kind = MutualKind::Occultation;
  int actor = 1;  // 1 Io ... 4 Callisto
  int target = 2;
  double maxTt = 0;  // greatest phase: the least separation
  // The first and last exterior contacts (eclipses: with the penumbra); none for a passage
  // that misses.
  std::optional<double> startTt;
  std::optional<double> endTt;
  // Eclipses: the exterior contacts with the umbra (or antumbra); none where the target only
  // reaches the penumbra, and none for occultations.
  std::optional<double> coreStartTt;
  std::optional<double> coreEndTt;
  PhaseDepth depth;                // at the greatest phase
  double leastSeparationKm = 0;    // the least separation
  double outerContactKm = 0;       // the separation at the exterior contacts, then
  double relativeSpeedKmPerS = 0;  // the target's speed across the actor's line, then
  // The error bar (BarSigmas sigma) of the target's place against the actor's line, km: along
  // the pair's relative track, which moves the times, and across it, which moves the depth.
  double alongErrorKm = 0;
  double acrossErrorKm = 0;
  Contact contact = Contact::Clear;  // the least separation against the exterior contact
  // Eclipses: the least separation against the umbra's contact (occultations: Clear).
  Contact umbralContact = Contact::Clear;
  // The separation at the contacts that date the event (eclipses: the umbra's, where there
  // are any), km.
  double datingContactKm = 0;
};

// Every mutual event of the chosen pairs whose greatest phase lies in first..last (days from
// J2000.0, TT), with the passages that miss by less than their error bar, in time order of
// the greatest phase. The track must cover first..last with a day's margin. The moons' states
// are computed on a grid of a sixteenth of Io's period, shared by all pairs; each pair's least
// separations are bracketed by the sign of the separation's rate there (and at a quarter of a
// cell on the grid's interpolation wherever the pair may come near), found first on the
// interpolation (to tell the near passages from the far) and then on the theory itself, with
// the contacts, each to a fraction of a second.
std::vector<FoundMutual> SearchMutualEvents(const SlowBodyTrack& track, double first, double last,
                                            const MutualSearchOptions& options = {});

// One exterior contact found the plain way.
struct MutualContact {
  MutualKind kind;
  int actor;  // 1..4
  int target;
  double tt;
  bool entering;
};

// The exterior contacts in first..last found by stepping every `step` days through the
// theory and refining each change of sign; for checks and comparison only (a passage shorter
// than the step can be missed).
std::vector<MutualContact> ScanMutualContacts(const SlowBodyTrack& track, double first, double last,
                                              double step, const MutualSearchOptions& options = {});

// The error bar of the event's times, minutes. The along-track error moves the contacts by
// itself over the relative speed; the across-track error moves them by b / sqrt(1 - b^2) of
// that (b the least separation over the contact's), which widens the bar toward a graze, but
// by no more than sqrt(2 error contact) / speed, the most a track lifted by the error can
// shorten or lengthen a straight passage. The two add in quadrature.
double MutualUncertaintyMinutes(const FoundMutual& event) noexcept;

// A mutual event as listed, dated in UTC (seconds since 1970, to the second).
struct MutualEvent {
  FoundMutual found;
  std::int64_t maxUtc = 0;
  std::optional<std::int64_t> startUtc;
  std::optional<std::int64_t> endUtc;
  std::optional<std::int64_t> umbralStartUtc;
  std::optional<std::int64_t> umbralEndUtc;
  double uncertaintyMinutes = 0;  // half-width of the error bar
  bool visible = true;            // false: the target is behind Jupiter or in its shadow
  bool onDisk = false;            // the target stands in front of Jupiter's disk
  bool possible = false;          // misses or touches by less than the error bar
  // An eclipse whose umbra misses or touches the target by less than the error bar: its
  // umbral phase may or may not happen (umbral contacts are listed only where it does).
  bool umbralPossible = false;
};

struct MutualListOptions {
  std::array<bool, 4> moons{true, true, true, true};  // events with either moon chosen
  bool includeHidden = false;
};

// Every mutual event whose greatest phase falls in fromUtc <= time < toUtc (UTC seconds since
// 1970), in time order; nothing outside EarliestUtcSeconds..LatestUtcSeconds.
std::vector<MutualEvent> FindMutualEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                          const MutualListOptions& options = {});

}  // namespace jovilabe::events
