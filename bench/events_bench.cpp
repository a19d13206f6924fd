// Times a year of the moons' events, all four moons, found by the bracketing search, against
// the plain way of stepping minute by minute and refining every change of sign. The program
// ends by printing how many times faster the search is.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/observer_sky.hpp"
#include "events/red_spot.hpp"
#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"
#include "search_ratio_reporter.hpp"

namespace jovilabe::events {
namespace {

constexpr std::int64_t From = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t Year = 365 * 86'400;

// What a user asks for: `jovilabe events --days 365`, hidden events included, on the moons
// corrected to JUP365 (the default; the argument 1, the one the ratio is of) and on L1.2 alone
// (0, --theory l1.2).
void BM_YearOfEvents(benchmark::State& state) {
  SearchOptions options;
  options.includeHidden = true;
  options.theory = state.range(0) == 1 ? MoonTheory::L12Jup365 : MoonTheory::L12;
  std::size_t count = 0;
  for (auto _ : state) {
    const std::vector<SatelliteEvent> list = FindEvents(From, From + Year, options);
    count = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(BM_YearOfEvents)->ArgName("jup365")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same year with each event's altitudes from a site (Seoul), as `jovilabe events --days
// 365 --lat 37.57 --lon 126.98` computes them.
void BM_YearOfEventsWithAltitudes(benchmark::State& state) {
  SearchOptions options;
  options.includeHidden = true;
  std::size_t observable = 0;
  for (auto _ : state) {
    const std::vector<SatelliteEvent> list = FindEvents(From, From + Year, options);
    const SiteSky sky({37.57, 126.98, 38.0}, static_cast<double>(From),
                      static_cast<double>(From + Year));
    observable = 0;
    for (const SatelliteEvent& event : list) {
      observable += IsObservable(SkyAt(sky, static_cast<double>(event.utcSeconds)), {}) ? 1U : 0U;
    }
  }
  state.counters["observable"] = static_cast<double>(observable);
}
BENCHMARK(BM_YearOfEventsWithAltitudes)->Unit(benchmark::kMillisecond);

// A year of the Red Spot's transits, with their altitudes from the same site.
void BM_YearOfRedSpotTransits(benchmark::State& state) {
  std::size_t count = 0;
  for (auto _ : state) {
    const std::vector<MeridianTransit> list = FindMeridianTransits(From, From + Year, 184.0, 1.0);
    const SiteSky sky({37.57, 126.98, 38.0}, static_cast<double>(From),
                      static_cast<double>(From + Year));
    count = 0;
    for (const MeridianTransit& transit : list) {
      count += IsObservable(SkyAt(sky, static_cast<double>(transit.utcSeconds)), {}) ? 1U : 0U;
    }
    benchmark::DoNotOptimize(count);
  }
  state.counters["observable"] = static_cast<double>(count);
}
BENCHMARK(BM_YearOfRedSpotTransits)->Unit(benchmark::kMillisecond);

// The same contacts (on the geometric disk, which is all a scan can follow) by a scan at one
// minute, including the planets' track that both need.
void BM_YearMinuteScan(benchmark::State& state) {
  const EventModel geometric{ShadowModel::Cylinder, false};
  std::size_t count = 0;
  for (auto _ : state) {
    const double first = TtFromUtcSeconds(static_cast<double>(From));
    const double last = TtFromUtcSeconds(static_cast<double>(From + Year));
    const SlowBodyTrack track(first - 8, last + 8);
    count = 0;
    for (int moon = 0; moon < 4; ++moon) {
      count += ScanMoonEvents(track, moon, first, last, 1.0 / 1440.0, geometric).size();
    }
  }
  state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(BM_YearMinuteScan)->Unit(benchmark::kMillisecond)->Iterations(1);

// One moon's place from the complete series, directly (every term, the long-period corrections
// included) and from a track (the slow terms interpolated between its nodes), Ganymede's
// being the longest series.
void BM_MoonStateDirect(benchmark::State& state) {
  double tt = 9'500.0;
  for (auto _ : state) {
    const StateVector s = MoonState(2, tt);
    benchmark::DoNotOptimize(s);
    tt += 0.0137;
  }
}
BENCHMARK(BM_MoonStateDirect);

void BM_MoonStateFromTrack(benchmark::State& state) {
  const SlowBodyTrack track(9'500.0, 9'600.0);
  double tt = 9'500.0;
  for (auto _ : state) {
    const StateVector s = track.Moon(2, tt);
    benchmark::DoNotOptimize(s);
    tt = tt < 9'599.0 ? tt + 0.0137 : 9'500.0;
  }
}
BENCHMARK(BM_MoonStateFromTrack);

}  // namespace
}  // namespace jovilabe::events

int main(int argc, char** argv) {
  jovilabe::SearchRatioReporter reporter("a year of events", "BM_YearOfEvents",
                                         "BM_YearMinuteScan");
  return jovilabe::RunBenchmarks(argc, argv, reporter);
}
