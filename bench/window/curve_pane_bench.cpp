// The events window's light-curve pane: how long a selected mutual event's curve takes from
// the selection to the plot shown (computed on the pane's thread, then handed back to the
// window's), how long the plot takes to paint, and how long the selection itself holds the
// window's thread (the table never waits for the curve). Two events of the 2026-27 season: the
// longest (Io's shadow on Ganymede of 2 March 2027, two minima) and one of median length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/mutual_listing.hpp"
#include "io/civil_time.hpp"
#include "io/curve_formats.hpp"
#include "io/zone.hpp"
#include "mutual_curve.hpp"
#include "plots/plot_widget.hpp"

namespace jovilabe {
namespace {

// The season's events, hidden ones too, as the window lists them with its box ticked; the
// longest and the one of median length, with contacts.
struct SeasonEvents {
  events::MutualEvent longest;
  events::MutualEvent typical;
};

const SeasonEvents& Season() {
  static const SeasonEvents season = [] {
    events::MutualListOptions options;
    options.includeHidden = true;
    std::vector<events::MutualEvent> found = events::FindMutualEvents(
        CivilSeconds(2026, 5, 1, 0, 0, 0), CivilSeconds(2027, 8, 1, 0, 0, 0), options);
    std::erase_if(found, [](const events::MutualEvent& e) { return !e.startUtc || !e.endUtc; });
    const auto length = [](const events::MutualEvent& e) { return *e.endUtc - *e.startUtc; };
    std::sort(found.begin(), found.end(),
              [&](const auto& a, const auto& b) { return length(a) < length(b); });
    return SeasonEvents{found.back(), found[found.size() / 2]};
  }();
  return season;
}

const events::MutualEvent& EventOf(const benchmark::State& state) {
  return state.range(0) == 0 ? Season().longest : Season().typical;
}

// "1e3 2027-03-02T16:46:37Z", and its length.
void Describe(benchmark::State& state, const events::MutualEvent& event) {
  state.SetLabel(io::MutualCodeText(event.found) + " " + io::IsoUtcText(event.maxUtc));
  state.counters["minutes"] = static_cast<double>(*event.endUtc - *event.startUtc) / 60.0;
}

// The window the panes stand in, never shown, so that a pane shown is no window of its own.
QWidget& Window() {
  static QWidget window;
  return window;
}

// From the selection to the plot shown: the curve, its other minima and its plot on the
// pane's thread, the plot handed to the window's thread. A new pane each time, so that no
// curve is kept from the last.
void BM_PaneCurveShown(benchmark::State& state) {
  const events::MutualEvent& event = EventOf(state);
  for (auto _ : state) {
    state.PauseTiming();
    auto pane = std::make_unique<MutualCurvePane>(&Window());
    QEventLoop loop;
    QObject::connect(pane.get(), &MutualCurvePane::curveShown, &loop, &QEventLoop::quit);
    state.ResumeTiming();
    pane->showCurve(&event, io::ZoneRules::Utc());
    loop.exec();
    benchmark::DoNotOptimize(pane->curve());
    state.PauseTiming();
    pane.reset();
    state.ResumeTiming();
  }
  Describe(state, event);
}
BENCHMARK(BM_PaneCurveShown)
    ->ArgName("longest0_typical1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the window's thread spends on a selection whose curve is not kept: the request handed
// to the pane's thread; the curve comes later. The longest gap the table sees.
void BM_PaneSelectionHoldsTheWindow(benchmark::State& state) {
  const events::MutualEvent& event = EventOf(state);
  for (auto _ : state) {
    state.PauseTiming();
    auto pane = std::make_unique<MutualCurvePane>(&Window());
    state.ResumeTiming();
    pane->showCurve(&event, io::ZoneRules::Utc());
    benchmark::DoNotOptimize(pane->curve());
    state.PauseTiming();
    pane.reset();  // joins the thread, its curve unwanted
    state.ResumeTiming();
  }
  Describe(state, event);
}
BENCHMARK(BM_PaneSelectionHoldsTheWindow)
    ->ArgName("longest0_typical1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The plot painted at the pane's size in the window (its curve computed once).
void BM_PanePaint(benchmark::State& state) {
  const events::MutualEvent& event = EventOf(state);
  MutualCurvePane pane(&Window());
  QEventLoop loop;
  QObject::connect(&pane, &MutualCurvePane::curveShown, &loop, &QEventLoop::quit);
  pane.showCurve(&event, io::ZoneRules::Utc());
  loop.exec();
  auto& plot = const_cast<plots::PlotWidget&>(pane.plot());
  plot.resize(530, 230);
  QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    plot.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  Describe(state, event);
  state.counters["points"] = static_cast<double>(pane.curve()->samples.size());
}
BENCHMARK(BM_PanePaint)
    ->ArgName("longest0_typical1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jovilabe

int main(int argc, char** argv) {
  // Widgets need an application; the offscreen platform needs no display.
  std::array<char*, 4> qtArgs{argv[0], const_cast<char*>("-platform"),
                              const_cast<char*>("offscreen"), nullptr};
  int qtCount = 3;
  QApplication app(qtCount, qtArgs.data());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
