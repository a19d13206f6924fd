// Times one computing pass of the refresh for one moment: the time scales, Jupiter's geometry,
// the satellites and the layers, each step alone, and the whole chain with the scene plan. The cost
// of the pass is set by its 21 sines and cosines in extended precision, so 21 sincos calls serve as
// the floor and the program ends by printing the ratio pass / floor.

#include <benchmark/benchmark.h>
#include <math.h>  // sincosl, the glibc extension that computes both at once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "clock/time_scales.hpp"
#include "ephemeris/jupiter_geometry.hpp"
#include "ephemeris/layers.hpp"
#include "ephemeris/satellites.hpp"
#include "sky/refresh_pass.hpp"

namespace jovilabe {
namespace {

// Varies the moment between iterations: 1024 minutes spread over days, hours and minutes of
// 2010, each a local calendar moment at a Bias of -540 minutes.
struct Moment {
  std::uint16_t year, month, day, hour, minute, second;
};

constexpr std::size_t MomentCount = 1024;

std::array<Moment, MomentCount> MakeMoments() {
  std::array<Moment, MomentCount> moments{};
  for (std::size_t i = 0; i < MomentCount; ++i) {
    moments[i] = {2010,
                  static_cast<std::uint16_t>(1 + i % 12),
                  static_cast<std::uint16_t>(1 + (i * 7) % 28),
                  static_cast<std::uint16_t>((i * 5) % 24),
                  static_cast<std::uint16_t>(i % 60),
                  static_cast<std::uint16_t>((i * 13) % 60)};
  }
  return moments;
}

const std::array<Moment, MomentCount> Moments = MakeMoments();
constexpr std::int32_t Bias = -540;

TimeScales ScalesOf(const Moment& m) noexcept {
  return ComputeTimeScales(m.year, m.month, m.day, m.hour, m.minute, m.second, Bias);
}

// The inputs of each step, computed outside the timed loops.
struct Inputs {
  std::vector<long double> d;
  std::vector<JupiterGeometry> geometry;
  std::vector<SatelliteSet> satellites;
};

const Inputs& PrecomputedInputs() {
  static const Inputs inputs = [] {
    Inputs in;
    for (const Moment& m : Moments) {
      const long double d = ScalesOf(m).d;
      in.d.push_back(d);
      in.geometry.push_back(ComputeJupiterGeometry(d));
      in.satellites.push_back(ComputeSatellites(d, in.geometry.back()));
    }
    return in;
  }();
  return inputs;
}

void BM_TimeScales(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    TimeScales scales = ScalesOf(Moments[i++ % MomentCount]);
    benchmark::DoNotOptimize(scales);
  }
}
BENCHMARK(BM_TimeScales);

void BM_JupiterGeometry(benchmark::State& state) {
  const Inputs& in = PrecomputedInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    long double d = in.d[i++ % MomentCount];
    benchmark::DoNotOptimize(d);
    JupiterGeometry geometry = ComputeJupiterGeometry(d);
    benchmark::DoNotOptimize(geometry);
  }
}
BENCHMARK(BM_JupiterGeometry);

void BM_Satellites(benchmark::State& state) {
  const Inputs& in = PrecomputedInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % MomentCount;
    SatelliteSet satellites = ComputeSatellites(in.d[k], in.geometry[k]);
    benchmark::DoNotOptimize(satellites);
  }
}
BENCHMARK(BM_Satellites);

void BM_Layers(benchmark::State& state) {
  const Inputs& in = PrecomputedInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    LayerSet layers = ComputeLayers(in.satellites[i++ % MomentCount]);
    benchmark::DoNotOptimize(layers);
  }
}
BENCHMARK(BM_Layers);

// The whole refresh chain as the window runs it, scene plan included.
void BM_Pass(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Moment& m = Moments[i++ % MomentCount];
    const DateTimeFields fields{m.year, m.month, m.day, m.hour, m.minute, m.second, 0};
    RefreshPass pass = ComputeRefreshPass(fields, Bias);
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_Pass);

// The same pass from the day number on, without the time scales.
void BM_EphemerisPass(benchmark::State& state) {
  const Inputs& in = PrecomputedInputs();
  std::size_t i = 0;
  for (auto _ : state) {
    long double d = in.d[i++ % MomentCount];
    benchmark::DoNotOptimize(d);
    JupiterGeometry geometry = ComputeJupiterGeometry(d);
    benchmark::DoNotOptimize(geometry);
    SatelliteSet satellites = ComputeSatellites(d, geometry);
    benchmark::DoNotOptimize(satellites);
    LayerSet layers = ComputeLayers(satellites);
    benchmark::DoNotOptimize(layers);
  }
}
BENCHMARK(BM_EphemerisPass);

// The floor: 21 sincos calls on arguments in [0, 2 pi), like the pass's, that change every
// iteration.
void BM_SinCosFloor(benchmark::State& state) {
  long double base = 0.0L;
  for (auto _ : state) {
    for (int k = 0; k < 21; ++k) {
      long double s;
      long double c;
      ::sincosl(base + 0.29L * static_cast<long double>(k), &s, &c);
      benchmark::DoNotOptimize(s);
      benchmark::DoNotOptimize(c);
    }
    base += 0.0137L;
    if (base > 0.2L) {
      base -= 0.2L;
    }
  }
}
BENCHMARK(BM_SinCosFloor);

// Passes every run to the console and keeps the times of the pass and of the floor.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") {
        continue;
      }
      const std::string name = run.benchmark_name();
      if (name.rfind("BM_Pass", 0) == 0) {
        pass_ = run.GetAdjustedRealTime();
      } else if (name.rfind("BM_EphemerisPass", 0) == 0) {
        ephemeris_ = run.GetAdjustedRealTime();
      } else if (name.rfind("BM_SinCosFloor", 0) == 0) {
        floor_ = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    if (pass_ > 0.0 && floor_ > 0.0) {
      std::printf("pass / floor: %.3f (pass %.1f ns, floor %.1f ns)\n", pass_ / floor_, pass_,
                  floor_);
    }
    if (ephemeris_ > 0.0 && floor_ > 0.0) {
      std::printf("ephemeris pass / floor: %.3f (without the time scales, %.1f ns)\n",
                  ephemeris_ / floor_, ephemeris_);
    }
  }

 private:
  double pass_ = 0.0;
  double ephemeris_ = 0.0;
  double floor_ = 0.0;
};

}  // namespace
}  // namespace jovilabe

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  jovilabe::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
