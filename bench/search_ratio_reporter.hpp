#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace jovilabe {

// The console's report, then how many times faster the bracketing search (benchmark `search`)
// is than the scan minute by minute (benchmark `scan`), under the heading `what`.
class SearchRatioReporter : public benchmark::ConsoleReporter {
 public:
  SearchRatioReporter(std::string what, std::string search, std::string scan)
      : what_(std::move(what)), search_(std::move(search)), scan_(std::move(scan)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        // "BM_YearMinuteScan/iterations:1" is filed under "BM_YearMinuteScan".
        const std::string name = run.benchmark_name();
        times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto search = times_.find(search_);
    const auto scan = times_.find(scan_);
    if (search != times_.end() && scan != times_.end() && search->second > 0) {
      std::printf("%s: search %.1f ms, minute scan %.0f ms, %.0f times faster\n", what_.c_str(),
                  search->second, scan->second, scan->second / search->second);
    }
  }

 private:
  std::string what_;
  std::string search_;
  std::string scan_;
  std::map<std::string, double> times_;
};

// A benchmark program's main: the benchmarks asked for, reported by `reporter`.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace jovilabe
