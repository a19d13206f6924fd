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
  // Occultations as seen from this site, not from the Earth's centre; eclipses are the same
  // from everywhere.
  std::optional<ObserverSite> site;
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
  // How fast that relative motion changes, then (km/s^2): what bounds the time a slow passage
  // takes to cover a distance along its track.
  double relativeAccelerationKmPerS2 = 0;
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
  bool topocentric = false;  // an occultation seen from the search's site
  // A slow passage can come to more than one least separation without leaving contact in
  // between; each is an event of its own, with its greatest phase, depth and umbral contacts,
  // and the passage's exterior contacts (startTt, endTt): this is minimum `minimum` (1, 2, ...)
  // of the passage's `minima`.
  int minimum = 1;
  int minima = 1;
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

}  // namespace jovilabe::events
