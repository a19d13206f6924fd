// A month's page of the chart drawn as the window prints it (A4 at 150 dpi) and the same
// month's data built: the drawing should stay under 100 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>

#include "chart/chart_painter.hpp"
#include "clock/time_zone.hpp"
#include "io/chart_data.hpp"

namespace jovilabe {
namespace {

io::ChartData March2027() {
  io::ChartRequest request;
  request.fromUtc = CivilSeconds(2027, 3, 1, 0, 0, 0);
  request.toUtc = CivilSeconds(2027, 4, 1, 0, 0, 0);
  request.stepSeconds = 300;
  request.site = events::ObserverSite{37.57, 126.98, 38.0};
  request.redSpotLongitudeDeg = 70.0;
  return io::BuildChartData(request, io::ZoneRules::Utc());
}

void BM_ChartMonthPage(benchmark::State& state) {
  const io::ChartData data = March2027();
  const chart::ChartPainter chart(data, chart::ChartLook{});
  QImage page(1240, 1754, QImage::Format_RGB32);
  page.setDotsPerMeterX(5906);
  page.setDotsPerMeterY(5906);
  const auto from = static_cast<double>(data.request.fromUtc);
  const auto to = static_cast<double>(data.request.toUtc);
  for (auto _ : state) {
    QPainter painter(&page);
    chart.Paint(painter, QRectF(page.rect()), from, to);
    painter.end();
    benchmark::DoNotOptimize(page.constBits());
  }
}
BENCHMARK(BM_ChartMonthPage)->Unit(benchmark::kMillisecond);

void BM_ChartMonthData(benchmark::State& state) {
  for (auto _ : state) {
    const io::ChartData data = March2027();
    benchmark::DoNotOptimize(data.samples.data());
  }
}
BENCHMARK(BM_ChartMonthData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jovilabe

int main(int argc, char** argv) {
  // Text is drawn only with a GUI application; the offscreen platform needs no display.
  std::array<char*, 4> qtArgs{argv[0], const_cast<char*>("-platform"),
                              const_cast<char*>("offscreen"), nullptr};
  int qtCount = 3;
  QGuiApplication app(qtCount, qtArgs.data());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
