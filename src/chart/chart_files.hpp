#pragma once

#include <QByteArray>
#include <vector>

#include "chart/chart_painter.hpp"

class QPagedPaintDevice;

namespace jovilabe::chart {

// A page of the chart: fromUtc <= t < toUtc.
struct ChartPage {
  double fromUtc = 0;
  double toUtc = 0;
};

// The span cut at each local calendar month's first midnight: a page a month.
std::vector<ChartPage> MonthPages(const io::ChartData& data);

// The pages drawn on a paged device (a PDF writer, a printer), one after the other, each filling
// the device's page; false when the painter cannot start on it.
bool PaintPages(QPagedPaintDevice& device, const io::ChartData& data, const ChartLook& look);

// The chart as a file's bytes: a vector PDF, A4 portrait, a page a month, its fonts embedded;
// an SVG of the same pages one below the other; a PNG of them at dpi dots per inch. Empty on
// failure.
QByteArray ChartPdf(const io::ChartData& data, const ChartLook& look);
QByteArray ChartSvg(const io::ChartData& data, const ChartLook& look);
QByteArray ChartPng(const io::ChartData& data, const ChartLook& look, int dpi);

}  // namespace jovilabe::chart
