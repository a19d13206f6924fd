#include "chart/chart_files.hpp"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace jovilabe::chart {

namespace {

// A4 in points, the unit the SVG's drawing is made in.
constexpr double A4WidthPt = 595.276;
constexpr double A4HeightPt = 841.89;

// The pages stacked on one painter whose device is width x pages * height.
void PaintStacked(QPainter& painter, const io::ChartData& data, const ChartLook& look, double width,
                  double height) {
  const ChartPainter chart(data, look);
  const std::vector<ChartPage> pages = MonthPages(data);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    chart.Paint(painter, QRectF(0, static_cast<double>(i) * height, width, height),
                pages[i].fromUtc, pages[i].toUtc);
  }
}

}  // namespace

std::vector<ChartPage> MonthPages(const io::ChartData& data) {
  std::vector<ChartPage> pages;
  const auto from = static_cast<double>(data.request.fromUtc);
  const auto to = static_cast<double>(data.request.toUtc);
  double start = from;
  for (const io::ChartDay& day : data.days) {
    const auto midnight = static_cast<double>(day.midnightUtc);
    if (day.day == 1 && midnight > start && midnight < to) {
      pages.push_back({start, midnight});
      start = midnight;
    }
  }
  pages.push_back({start, to});
  return pages;
}

bool PaintPages(QPagedPaintDevice& device, const io::ChartData& data, const ChartLook& look) {
  QPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  const ChartPainter chart(data, look);
  const std::vector<ChartPage> pages = MonthPages(data);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      device.newPage();
    }
    const QRect page = painter.viewport();
    chart.Paint(painter, QRectF(page), pages[i].fromUtc, pages[i].toUtc);
  }
  return painter.end();
}

QByteArray ChartPdf(const io::ChartData& data, const ChartLook& look) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("jovilabe"));
    pdf.setTitle(look.header.isEmpty() ? QStringLiteral("Jupiter's moons") : look.header.front());
    if (!PaintPages(pdf, data, look)) {
      return {};
    }
  }
  return bytes;
}

QByteArray ChartSvg(const io::ChartData& data, const ChartLook& look) {
  const auto pages = static_cast<double>(MonthPages(data).size());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(72);
  const QSize size(static_cast<int>(std::ceil(A4WidthPt)),
                   static_cast<int>(std::ceil(A4HeightPt * pages)));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(look.header.isEmpty() ? QStringLiteral("Jupiter's moons") : look.header.front());
  QPainter painter;
  if (!painter.begin(&svg)) {
    return {};
  }
  PaintStacked(painter, data, look, A4WidthPt, A4HeightPt);
  painter.end();
  return bytes;
}

QByteArray ChartPng(const io::ChartData& data, const ChartLook& look, int dpi) {
  const auto pages = static_cast<double>(MonthPages(data).size());
  const double scale = dpi / 72.0;
  const QSize size(static_cast<int>(std::lround(A4WidthPt * scale)),
                   static_cast<int>(std::lround(A4HeightPt * scale * pages)));
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    return {};
  }
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintStacked(painter, data, look, A4WidthPt * scale, A4HeightPt * scale);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    return {};
  }
  return bytes;
}

}  // namespace jovilabe::chart
