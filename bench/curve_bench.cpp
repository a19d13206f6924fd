// Times this season's predicted light curves, every mutual event at one-second steps, and one
// fit of an observed curve (the program's own, shifted and with noise) to its event's. Targets:
// the season's curves within a second, one fit within 100 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "events/curve_fit.hpp"
#include "events/light_curve.hpp"
#include "events/mutual_listing.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

constexpr std::int64_t From = 1'777'593'600;   // 2026-05-01 00:00 UTC
constexpr std::int64_t Season = 457 * 86'400;  // to 2027-08-01

// Every passage of `jovilabe mutual --from 2026-05-01 --days 457 --hidden --all`, found once
// (the search's own list, before the 1 % filter); the
// curves alone are timed, on the track the search used.
void BM_SeasonOfCurves(benchmark::State& state) {
  const double first = TtFromUtcSeconds(static_cast<double>(From));
  const double last = TtFromUtcSeconds(static_cast<double>(From + Season));
  const SlowBodyTrack track(first - 2, last + 2);
  MutualListOptions options;
  options.includeHidden = true;
  const std::vector<MutualEvent> events = FindMutualEvents(track, From, From + Season, options);
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const MutualEvent& event : events) {
      const LightCurve curve = PredictLightCurve(track, event);
      samples += curve.samples.size();
      benchmark::DoNotOptimize(curve.samples.data());
    }
  }
  state.counters["events"] = static_cast<double>(events.size());
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SeasonOfCurves)->Unit(benchmark::kMillisecond);

// One fit: Io's shadow on Ganymede of 2027-03-02 (some 150 minutes, two minima), observed at
// one-second steps with 2 % noise, 20 s late.
void BM_OneFit(benchmark::State& state) {
  const std::int64_t day = 1'803'945'600;  // 2027-03-02 00:00 UTC
  const std::vector<MutualEvent> events = FindMutualEvents(day, day + 86'400);
  const MutualEvent* event = nullptr;
  for (const MutualEvent& e : events) {
    if (e.found.kind == MutualKind::Eclipse && e.found.actor == 1 && e.found.target == 3) {
      event = &e;
    }
  }
  if (event == nullptr) {
    state.SkipWithError("no Io-Ganymede eclipse on 2027-03-02");
    return;
  }
  const LightCurve truth = PredictLightCurve(*event);
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.02);
  ObservedCurve observed;
  for (const CurveSample& s : truth.samples) {
    observed.points.push_back({s.utc + 20.0, s.fluxPair + noise(random), std::nullopt});
  }
  for (auto _ : state) {
    const FitResult fit = FitLightCurve(*event, observed, {});
    benchmark::DoNotOptimize(fit.shiftSeconds);
  }
  state.counters["points"] = static_cast<double>(observed.points.size());
}
BENCHMARK(BM_OneFit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jovilabe::events

BENCHMARK_MAIN();
