#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "events/mutual_search.hpp"
#include "events/mutual_uncertainty.hpp"

namespace jovilabe::events {

// A mutual event as listed, dated in UTC (seconds since 1970, to the second).
struct MutualEvent {
  FoundMutual found;
  std::int64_t maxUtc = 0;
  std::optional<std::int64_t> startUtc;
  std::optional<std::int64_t> endUtc;
  std::optional<std::int64_t> umbralStartUtc;
  std::optional<std::int64_t> umbralEndUtc;
  double uncertaintyMinutes = 0;  // half-width of the error bar
  // Where that is longer than the passage (first to last exterior contact) lasts, why.
  LongBar longBar = LongBar::No;
  bool visible = true;    // false: the target is behind Jupiter or in its shadow
  bool onDisk = false;    // the target stands in front of Jupiter's disk
  bool possible = false;  // misses or touches by less than the error bar
  // An eclipse whose umbra misses or touches the target by less than the error bar: its
  // umbral phase may or may not happen (umbral contacts are listed only where it does).
  bool umbralPossible = false;
  // Set by ListMutualEvents: the greatest phase lies before the list's start and the last
  // contact after it, so the event is under way when the list begins.
  bool inProgress = false;
  MoonTheory theory = DefaultMoonTheory;  // the moons' theory it was found on
};

struct MutualListOptions {
  std::array<bool, 4> moons{true, true, true, true};  // events with either moon chosen
  bool includeHidden = false;
  std::optional<ObserverSite> site;       // occultations seen from it (MutualSearchOptions::site)
  MoonTheory theory = DefaultMoonTheory;  // the moons' theory, where no track is given
};

// Every mutual event whose greatest phase falls in fromUtc <= time < toUtc (UTC seconds since
// 1970), in time order; nothing outside EarliestUtcSeconds..LatestUtcSeconds.
std::vector<MutualEvent> FindMutualEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                          const MutualListOptions& options = {});

// The same on a track already built, which covers the span's TT ends with two days each side.
std::vector<MutualEvent> FindMutualEvents(const SlowBodyTrack& track, std::int64_t fromUtc,
                                          std::int64_t toUtc, const MutualListOptions& options);

// The other minima of `event`'s passage (a slow passage that comes closest more than once
// without leaving contact), found as `options` finds them on the event's own theory, in time
// order; none for a passage with a single one.
std::vector<MutualEvent> OtherMinimaOf(const MutualEvent& event,
                                       const MutualListOptions& options = {});

}  // namespace jovilabe::events
