// A century of the moons' events, hidden ones included, written as an iCalendar file the way
// `jovilabe events --days 36525 --hidden --format ics` writes it, against the search alone
// (a year at a time, as the command searches, and in one piece).
// Each is run in a child process, so that its peak memory is its own; the program ends by
// printing both times, their ratio and the calendar's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "events/event_listing.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe {
namespace {

constexpr std::int64_t From = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr std::int64_t Century = 36'525LL * 86'400;

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
};

// The search the command makes, its results dropped part by part.
std::size_t SearchCentury() {
  events::SearchOptions all;
  all.includeHidden = true;
  std::size_t count = 0;
  events::ListEventsInParts(From, From + Century, all, {},
                            [&count](std::span<const events::ListedEvent> part) {
                              count += part.size();
                              benchmark::DoNotOptimize(part.data());
                              return true;
                            });
  return count;
}

// The same search in one piece, as one call of FindEvents.
std::size_t SearchCenturyWhole() {
  events::SearchOptions all;
  all.includeHidden = true;
  const std::vector<events::SatelliteEvent> found = events::FindEvents(From, From + Century, all);
  benchmark::DoNotOptimize(found.data());
  return found.size();
}

// The command itself, its calendar counted as it is written.
std::size_t WriteCentury() {
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  const std::vector<const char*> argv{"jovilabe", "events",   "--from", "2026-01-01", "--days",
                                      "36525",    "--hidden", "--utc",  "--format",   "ics"};
  const int status = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                                         {From, "bench", "", false, true, "UTC"});
  return status == 0 ? buffer.bytes : 0;
}

// Runs work in a child process: its result, and its peak resident memory in MiB.
template <class Work>
std::pair<double, double> InChild(Work work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    return {0, 0};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const auto result = static_cast<double>(work());
    const ssize_t written = write(pipeEnds[1], &result, sizeof result);
    _exit(written == sizeof result ? 0 : 1);
  }
  close(pipeEnds[1]);
  double result = 0;
  if (read(pipeEnds[0], &result, sizeof result) != sizeof result) {
    result = 0;
  }
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  return {result, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void BM_CenturySearch(benchmark::State& state) {
  std::pair<double, double> run;
  for (auto _ : state) {
    run = InChild(SearchCentury);
    benchmark::DoNotOptimize(run);
  }
  state.counters["events"] = run.first;
  state.counters["peak_MiB"] = run.second;
}
BENCHMARK(BM_CenturySearch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CenturySearchWhole(benchmark::State& state) {
  std::pair<double, double> run;
  for (auto _ : state) {
    run = InChild(SearchCenturyWhole);
    benchmark::DoNotOptimize(run);
  }
  state.counters["events"] = run.first;
  state.counters["peak_MiB"] = run.second;
}
BENCHMARK(BM_CenturySearchWhole)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CenturyCalendar(benchmark::State& state) {
  std::pair<double, double> run;
  for (auto _ : state) {
    run = InChild(WriteCentury);
    benchmark::DoNotOptimize(run);
  }
  state.counters["MB"] = run.first / 1e6;
  state.counters["peak_MiB"] = run.second;
}
BENCHMARK(BM_CenturyCalendar)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The console's report, then the two compared.
class CenturyReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        const std::string name = run.benchmark_name();
        times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        const auto peak = run.counters.find("peak_MiB");
        if (peak != run.counters.end()) {
          peaks_[name.substr(0, name.find('/'))] = peak->second.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto search = times_.find("BM_CenturySearch");
    const auto whole = times_.find("BM_CenturySearchWhole");
    const auto calendar = times_.find("BM_CenturyCalendar");
    if (search != times_.end() && whole != times_.end() && calendar != times_.end() &&
        search->second > 0 && whole->second > 0) {
      // Against the faster of the two ways to search.
      const double fastest = std::min(search->second, whole->second);
      std::printf(
          "a century: search %.0f ms by years, %.0f ms whole; calendar %.0f ms (%.2f times the "
          "faster search, goal 1.5), calendar peak %.0f MiB (goal 64)\n",
          search->second, whole->second, calendar->second, calendar->second / fastest,
          peaks_["BM_CenturyCalendar"]);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> peaks_;
};

}  // namespace
}  // namespace jovilabe

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  jovilabe::CenturyReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
