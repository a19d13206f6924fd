#include "io/chart_data.hpp"

#include <algorithm>
#include <memory>

#include "clock/floor_div.hpp"
#include "io/civil_time.hpp"

namespace jovilabe::io {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
// How often the site's sky is looked at for the limits' crossings, seconds; each crossing is
// then refined to the second. Jupiter and the Sun move a degree in four minutes.
constexpr std::int64_t SkyStepSeconds = 300;

// The stretches of from..to where `inside` holds, each end to the second.
template <class Inside>
std::vector<TimeInterval> IntervalsWhere(std::int64_t from, std::int64_t to, Inside inside) {
  std::vector<TimeInterval> out;
  // The first moment in (a, b] where the answer differs from a's.
  const auto refine = [&](std::int64_t a, std::int64_t b, bool atA) {
    while (b - a > 1) {
      const std::int64_t mid = a + ((b - a) / 2);
      if (inside(mid) == atA) {
        a = mid;
      } else {
        b = mid;
      }
    }
    return b;
  };
  bool current = inside(from);
  std::int64_t start = from;
  for (std::int64_t t = from; t < to;) {
    const std::int64_t next = std::min(t + SkyStepSeconds, to);
    const bool now = inside(next);
    if (now != current) {
      const std::int64_t change = refine(t, next, current);
      if (current) {
        out.push_back({start, change});
      } else {
        start = change;
      }
      current = !current;
      t = change;
      continue;
    }
    t = next;
  }
  if (current) {
    out.push_back({start, to});
  }
  return out;
}

}  // namespace

std::vector<ChartDay> LocalDays(std::int64_t fromUtc, std::int64_t toUtc, const ZoneRules& zone) {
  std::vector<ChartDay> days;
  std::int64_t localDay = FloorDiv(zone.ToLocal(fromUtc).localSeconds, SecondsPerDay);
  std::int64_t midnight = zone.FromLocal(localDay * SecondsPerDay);
  while (midnight < toUtc || days.empty()) {
    const std::int64_t next = zone.FromLocal((localDay + 1) * SecondsPerDay);
    const CivilTime date = CivilFromSeconds(localDay * SecondsPerDay);
    // 1970-01-01 was a Thursday.
    const auto weekday = static_cast<std::int32_t>(localDay + 4 - (7 * FloorDiv(localDay + 4, 7)));
    days.push_back({midnight, date.year, date.month, date.day, weekday, next - midnight});
    ++localDay;
    midnight = next;
  }
  return days;
}

ChartData BuildChartData(const ChartRequest& request, const ZoneRules& zone) {
  ChartData data;
  data.request = request;
  const auto shared = std::make_shared<const events::ListingSky>(request.site, request.fromUtc,
                                                                 request.toUtc, request.theory);
  data.samples =
      events::SampleChart(shared->Track(), request.fromUtc, request.toUtc, request.stepSeconds);
  events::SearchOptions search;
  search.includeHidden = true;
  const events::ListingOptions listing{request.site, request.limits, false, shared, request.theory};
  data.events = events::ListEvents(request.fromUtc, request.toUtc, search, listing);
  events::MutualQuery mutual{request.fromUtc, request.toUtc,  {},          true,
                             false,           request.limits, request.site};
  mutual.shared = shared;
  mutual.theory = request.theory;
  data.mutualEvents = events::ListMutualEvents(mutual);
  if (request.redSpotLongitudeDeg) {
    data.redSpotTransits =
        events::ListTransits(request.fromUtc, request.toUtc, *request.redSpotLongitudeDeg,
                             request.redSpotUncertaintyDeg, listing);
  }
  data.days = LocalDays(request.fromUtc, request.toUtc, zone);
  if (shared->Sky()) {
    const events::SiteSky& sky = *shared->Sky();
    const events::SeeingLimits& limits = request.limits;
    // Judged on the altitudes as shown, as IsObservable judges them.
    data.daylight = IntervalsWhere(request.fromUtc, request.toUtc, [&](std::int64_t t) {
      return events::RoundToTenth(sky.Sun(static_cast<double>(t)).altitudeDeg) >
             limits.maxSunAltitudeDeg;
    });
    data.jupiterLow = IntervalsWhere(request.fromUtc, request.toUtc, [&](std::int64_t t) {
      return events::RoundToTenth(sky.Jupiter(static_cast<double>(t)).altitudeDeg) <
             limits.minJupiterAltitudeDeg;
    });
  }
  return data;
}

double StateChangeBetween(const ChartData& data, int moon, double fromUtc, double toUtc,
                          bool shadow) noexcept {
  for (const events::ListedEvent& listed : data.events) {
    const events::SatelliteEvent& event = listed.event;
    const auto t = static_cast<double>(event.utcSeconds);
    const bool shadowEvent =
        event.kind == events::EventKind::ShadowStart || event.kind == events::EventKind::ShadowEnd;
    if (event.moon == moon + 1 && shadowEvent == shadow && t >= fromUtc - 1 && t <= toUtc + 1) {
      return t;
    }
  }
  return toUtc;
}

}  // namespace jovilabe::io
