// Times this season of the moons' mutual events (fifteen months, all six pairs, occultations
// and eclipses) found by the bracketing search, against stepping minute by minute through
// the theory and refining every change of sign. The program ends by printing how many times
// faster the search is.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "events/mutual_listing.hpp"
#include "events/mutual_search.hpp"
#include "events/time_conversion.hpp"
#include "search_ratio_reporter.hpp"

namespace jovilabe::events {
namespace {

constexpr std::int64_t From = 1'777'593'600;   // 2026-05-01 00:00 UTC
constexpr std::int64_t Season = 457 * 86'400;  // to 2027-08-01

// What a user asks for: `jovilabe mutual --from 2026-05-01 --days 457 --hidden`, on the moons
// corrected to JUP365 (the default; the argument 1, the one the ratio is of) and on L1.2
// alone (0, --theory l1.2).
void BM_SeasonOfMutualEvents(benchmark::State& state) {
  MutualListOptions options;
  options.includeHidden = true;
  options.theory = state.range(0) == 1 ? MoonTheory::L12Jup365 : MoonTheory::L12;
  std::size_t count = 0;
  for (auto _ : state) {
    const std::vector<MutualEvent> list = FindMutualEvents(From, From + Season, options);
    count = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(BM_SeasonOfMutualEvents)
    ->ArgName("jup365")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The same contacts by a scan at one minute, including the planets' track that both need.
void BM_SeasonMinuteScan(benchmark::State& state) {
  std::size_t count = 0;
  for (auto _ : state) {
    const double first = TtFromUtcSeconds(static_cast<double>(From));
    const double last = TtFromUtcSeconds(static_cast<double>(From + Season));
    const SlowBodyTrack track(first - 3, last + 3);
    const std::vector<MutualContact> contacts =
        ScanMutualContacts(track, first, last, 1.0 / 1440.0);
    count = contacts.size();
    benchmark::DoNotOptimize(contacts.data());
  }
  state.counters["contacts"] = static_cast<double>(count);
}
BENCHMARK(BM_SeasonMinuteScan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace jovilabe::events

int main(int argc, char** argv) {
  jovilabe::SearchRatioReporter reporter("a season of mutual events", "BM_SeasonOfMutualEvents",
                                         "BM_SeasonMinuteScan");
  return jovilabe::RunBenchmarks(argc, argv, reporter);
}
