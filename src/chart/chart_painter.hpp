#pragma once

#include <QCoreApplication>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "io/chart_data.hpp"

class QPainter;

namespace jovilabe::chart {

// How east and west stand on the chart, as the eyepiece view shows them: the sky as seen by eye
// (west on the right), mirrored (a star diagonal: east on the right) or turned half round
// (an inverting telescope: east on the right as well).
enum class ChartOrientation : std::uint8_t { Sky, Mirrored, Turned };

// What a drawing of the chart takes besides its data.
struct ChartLook {
  ChartOrientation orientation = ChartOrientation::Sky;
  QString zoneLabel;           // "Times in Asia/Seoul (KST, UTC+09:00)" or "Times in UT"
  QStringList header;          // lines above the chart (a page's title); none in the window
  double halfWidthRadii = 28;  // the east-west reach drawn each side of the disk
};

// Draws the chart of data's moons from fromUtc to toUtc into rect, time running down: a band a
// day, labelled at each local midnight, the disk as a band in the middle, each moon's track
// in its colour (broken behind the disk and in the shadow, thin and dashed in front of the
// disk), the shadows across the disk, a mark and a short label at each listed event, and the
// site's daylight and Jupiter's low hours shaded. Sizes follow rect's height and the
// painter's device's resolution, so the same call serves the screen, paper and images.
class ChartPainter {
  Q_DECLARE_TR_FUNCTIONS(ChartPainter)

 public:
  ChartPainter(const io::ChartData& data, ChartLook look) : data_(data), look_(std::move(look)) {}

  void Paint(QPainter& painter, const QRectF& rect, double fromUtc, double toUtc) const;

  // The plot's area inside rect (without the header, the dates' column and the labels'
  // margin), and the places in it: a moment's height and an offset's column.
  [[nodiscard]] QRectF PlotArea(const QRectF& rect) const;
  [[nodiscard]] static double YOf(const QRectF& plot, double fromUtc, double toUtc, double utc);
  [[nodiscard]] double XOf(const QRectF& plot, double westRadii) const;
  // The moment at a height of the plot.
  [[nodiscard]] static double UtcAt(const QRectF& plot, double fromUtc, double toUtc, double y);

  // "Tr.I" … the short label of an event kind, as the marks carry it.
  [[nodiscard]] static QString ShortLabel(events::EventKind kind);

 private:
  void PaintBands(QPainter& painter, const QRectF& plot, double from, double to) const;
  void PaintShading(QPainter& painter, const QRectF& plot, double from, double to) const;
  void PaintDisk(QPainter& painter, const QRectF& plot) const;
  void PaintTracks(QPainter& painter, const QRectF& plot, double from, double to) const;
  void PaintMarks(QPainter& painter, const QRectF& plot, double from, double to) const;
  void PaintFrame(QPainter& painter, const QRectF& rect, const QRectF& plot) const;
  // A moon's (0..3) offset at a moment, from the samples around it.
  [[nodiscard]] double OffsetAt(int moon, double utc) const;

  const io::ChartData& data_;
  ChartLook look_;
};

}  // namespace jovilabe::chart
