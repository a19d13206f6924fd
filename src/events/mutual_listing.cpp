/*
 * Turns the passages that SearchMutualEvents finds into listed events dated in whole UTC seconds.
 * The requested span is converted to TT for the search; a result is kept if its greatest phase
 * falls in the span and, unless hidden ones are asked for, its target can be seen, and it then
 * gets its contacts, error bar and doubt flags. One overload builds a track wider than the span
 * and hands over to the other, which works on a track it is given. OtherMinimaOf repeats the
 * search over one passage's own duration and picks out its siblings.
 */
#include "events/mutual_listing.hpp"

#include <cmath>

#include "events/mutual_uncertainty.hpp"
#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {

std::vector<MutualEvent> FindMutualEvents(std::int64_t fromUtc, std::int64_t toUtc,
                                          const MutualListOptions& options) {
  const ForecastSpan span = MakeForecastSpan(fromUtc, toUtc);
  if (span.Empty()) {
    return {};
  }
  constexpr double Margin = 2.0;  // days, for the grid's first and last cells
  return FindMutualEvents(
      SlowBodyTrack(span.firstTt - Margin, span.lastTt + Margin, options.theory), fromUtc, toUtc,
      options);
}

std::vector<MutualEvent> FindMutualEvents(const SlowBodyTrack& track, std::int64_t fromUtc,
                                          std::int64_t toUtc, const MutualListOptions& options) {
  std::vector<MutualEvent> list;
  const ForecastSpan span = MakeForecastSpan(fromUtc, toUtc);
  if (span.Empty()) {
    return list;
  }
  MutualSearchOptions search;
  search.moons = options.moons;
  search.site = options.site;
  // Rounds without testing the span, unlike span.SecondOf for the greatest phase: a listed event's
  // contacts may lie before fromUtc or after toUtc.
  const auto second = [](double tt) {
    return static_cast<std::int64_t>(std::llround(UtcSecondsFromTt(tt)));
  };
  const auto seconds = [&](const std::optional<double>& tt) -> std::optional<std::int64_t> {
    if (!tt) {
      return std::nullopt;
    }
    return second(*tt);
  };
  for (const FoundMutual& found : SearchMutualEvents(track, span.firstTt, span.lastTt, search)) {
    const std::optional<std::int64_t> max = span.SecondOf(found.maxTt);
    if (!max) {
      continue;
    }
    // Found moons are numbered 1..4, PlaceOfTarget takes 0..3.
    const TargetPlace place = PlaceOfTarget(track, found.target - 1, found.maxTt);
    if (place.hidden && !options.includeHidden) {
      continue;
    }
    MutualEvent event;
    event.found = found;
    event.theory = track.Theory();
    event.maxUtc = *max;
    event.startUtc = seconds(found.startTt);
    event.endUtc = seconds(found.endTt);
    event.umbralStartUtc = seconds(found.coreStartTt);
    event.umbralEndUtc = seconds(found.coreEndTt);
    // Outside the leap-second table the clock's own offset from TT is uncertain too.
    const double clockMinutes =
        BarSigmas * DeltaTSigmaSeconds(static_cast<double>(event.maxUtc)) / 60.0;
    const double positionsMinutes = MutualUncertaintyMinutes(found);
    // The two errors add as independent ones: 3 and 4 minutes give 5.
    event.uncertaintyMinutes = std::hypot(positionsMinutes, clockMinutes);
    if (event.startUtc && event.endUtc) {
      event.longBar = JudgeLongBar(positionsMinutes, clockMinutes,
                                   static_cast<double>(*event.endUtc - *event.startUtc) / 60.0);
    }
    event.visible = !place.hidden;
    event.onDisk = place.onDisk;
    event.possible = InDoubt(found.contact);
    event.umbralPossible = found.kind == MutualKind::Eclipse && InDoubt(found.umbralContact);
    list.push_back(event);
  }
  return list;
}

std::vector<MutualEvent> OtherMinimaOf(const MutualEvent& event, const MutualListOptions& options) {
  std::vector<MutualEvent> others;
  if (event.found.minima < 2 || !event.startUtc || !event.endUtc) {
    return others;
  }
  const FoundMutual& f = event.found;
  MutualListOptions same = options;
  same.theory = event.theory;  // found again on the theory it was found on
  // The end of the span is exclusive, so the extra second keeps a minimum that falls on the last
  // contact's own second.
  for (const MutualEvent& e : FindMutualEvents(*event.startUtc, *event.endUtc + 1, same)) {
    // Minima of one passage share both contacts to the second; the differing minimum number leaves
    // out the event itself.
    if (e.found.kind == f.kind && e.found.actor == f.actor && e.found.target == f.target &&
        e.startUtc == event.startUtc && e.endUtc == event.endUtc && e.found.minimum != f.minimum) {
      others.push_back(e);
    }
  }
  return others;
}

}  // namespace jovilabe::events
