#include "plots/plot.hpp"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace jovilabe::plots {

namespace {

struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Take(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  [[nodiscard]] bool Empty() const { return !(high >= low); }
};

// A tick spacing of 1, 2 or 5 times a power of ten giving some `count` ticks over the span.
double NiceStep(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) {
      return m * power;
    }
  }
  return 10.0 * power;
}

// The same for times: whole seconds, minutes and hours.
double TimeStep(double span) {
  constexpr std::array<double, 17> Steps{1,   2,   5,    10,   15,   30,    60,    120,  300,
                                         600, 900, 1800, 3600, 7200, 10800, 21600, 43200};
  for (const double s : Steps) {
    if (span / s <= 8.0) {
      return s;
    }
  }
  return 86400.0;
}

Range ValuesOf(const Panel& panel) {
  Range r;
  for (const Series& s : panel.series) {
    for (const QPointF& p : s.points) {
      r.Take(p.y());
    }
  }
  if (panel.zeroLine) {
    r.Take(0.0);
  }
  if (r.Empty()) {
    r = {0.0, 1.0};
  }
  const double pad = std::max(0.05 * (r.high - r.low), 1e-3);
  return {r.low - pad, r.high + pad};
}

// Another minimum's marks than the plot's own.
const QColor OtherMarkColor(150, 100, 190);

// The box's point of a series' point, on the panel's axes.
struct Axes {
  QRectF box;
  Range time;
  Range values;
  [[nodiscard]] QPointF At(const QPointF& p) const {
    return {box.left() + (box.width() * (p.x() - time.low) / (time.high - time.low)),
            box.bottom() - (box.height() * (p.y() - values.low) / (values.high - values.low))};
  }
};

// The legend's entries, stacked: their width and height.
QSizeF LegendSize(const QFont& font, const Panel& panel) {
  const QFontMetricsF metrics(font);
  QSizeF size(0, 0);
  for (const Series& s : panel.series) {
    if (!s.name.isEmpty()) {
      size.setWidth(std::max(size.width(), metrics.horizontalAdvance(s.name) + 38));
      size.setHeight(size.height() + 18);
    }
  }
  return size;
}

// A place inside the box for the stacked legend that hides none of the data: along the bottom
// (where a dip leaves room) or the top, from the right; none where every place would.
std::optional<QRectF> FreeLegendPlace(const QFont& font, const QRectF& box, const Panel& panel,
                                      const Range& time) {
  const QSizeF size = LegendSize(font, panel);
  if (size.isEmpty()) {
    return std::nullopt;
  }
  const Axes axes{box, time, ValuesOf(panel)};
  const auto free = [&](const QRectF& rect) {
    const QRectF near = rect.adjusted(-3, -3, 3, 3);
    return std::none_of(panel.series.begin(), panel.series.end(), [&](const Series& s) {
      return std::any_of(s.points.begin(), s.points.end(),
                         [&](const QPointF& p) { return near.contains(axes.At(p)); });
    });
  };
  const double topY = box.top() + 4.0;
  const double bottomY = box.bottom() - 4 - size.height();
  const double stride = std::max(8.0, box.width() / 24);
  for (const double y : {bottomY, topY}) {
    for (double x = box.right() - size.width() - 4; x >= box.left() + 4; x -= stride) {
      const QRectF at(QPointF(x, y), size);
      if (free(at)) {
        return at;
      }
    }
  }
  return std::nullopt;
}

// One entry of the legend: the series' line (or dot) and its name, from `at`.
void DrawLegendEntry(QPainter& painter, const QPointF& at, double width, const Series& s) {
  painter.fillRect(QRectF(at.x() - 4, at.y() - 2, width, 18), QColor(255, 255, 255, 210));
  if (s.dots) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.color);
    painter.drawEllipse(QPointF(at.x() + 10, at.y() + 8), 2.5, 2.5);
    painter.setBrush(Qt::NoBrush);
  } else {
    painter.setPen(QPen(s.color, 2.0));
    painter.drawLine(QPointF(at.x(), at.y() + 8), QPointF(at.x() + 20, at.y() + 8));
  }
  painter.setPen(QColor(40, 40, 40));
  painter.drawText(QRectF(at.x() + 26, at.y(), width - 30, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   s.name);
}

// The legend stacked in the rectangle.
void DrawLegendBlock(QPainter& painter, const QRectF& rect, const Panel& panel) {
  double y = rect.top() + 1;
  for (const Series& s : panel.series) {
    if (!s.name.isEmpty()) {
      DrawLegendEntry(painter, QPointF(rect.left() + 4, y), rect.width(), s);
      y += 18;
    }
  }
}

// The legend's entries side by side, in as many rows of `width` as they need, from `top`;
// returns the rows' height. Drawn only with a painter.
double LegendRows(QPainter* painter, const QFont& font, double left, double top, double width,
                  const Panel& panel) {
  const QFontMetricsF metrics(font);
  double x = left;
  double y = top;
  bool any = false;
  for (const Series& s : panel.series) {
    if (s.name.isEmpty()) {
      continue;
    }
    const double w = metrics.horizontalAdvance(s.name) + 38;
    if (any && x + w > left + width) {
      x = left;
      y += 18;
    }
    if (painter != nullptr) {
      DrawLegendEntry(*painter, QPointF(x + 4, y + 1), w, s);
    }
    x += w + 12;
    any = true;
  }
  return any ? y + 18 - top : 0.0;
}

// The row above the box, 0 the nearest, of each mark's label: the first where it runs into no
// label placed before it; -1 for a mark outside the time axis.
std::vector<int> MarkRows(const QFont& font, const Plot& plot, double left, double right,
                          const Range& time) {
  const QFontMetricsF metrics(font);
  std::vector<int> rows;
  std::vector<std::pair<QRectF, int>> placed;
  for (const Mark& m : plot.marks) {
    if (m.utc < time.low || m.utc > time.high) {
      rows.push_back(-1);
      continue;
    }
    const double w = metrics.horizontalAdvance(m.label) + 6;
    const double x = left + ((right - left) * (m.utc - time.low) / (time.high - time.low));
    const QRectF at(x - (w / 2), 0, w, 16);
    int row = 0;
    while (std::any_of(placed.begin(), placed.end(), [&](const auto& other) {
      return other.second == row && other.first.intersects(at);
    })) {
      ++row;
    }
    placed.emplace_back(at, row);
    rows.push_back(row);
  }
  return rows;
}

void DrawPanel(QPainter& painter, const QRectF& box, const Panel& panel, const Plot& plot,
               const Range& time, bool withTimeLabels, const std::vector<int>& markRows,
               bool withMarkLabels, const std::optional<QRectF>& legendAt) {
  const Range values = ValuesOf(panel);
  const auto x = [&](double t) {
    return box.left() + (box.width() * (t - time.low) / (time.high - time.low));
  };
  const auto y = [&](double v) {
    return box.bottom() - (box.height() * (v - values.low) / (values.high - values.low));
  };
  const QFontMetricsF metrics(painter.font());

  // The band and the marks under the data.
  if (plot.band) {
    const QRectF shade(QPointF(x(plot.band->from), box.top()),
                       QPointF(x(plot.band->to), box.bottom()));
    painter.fillRect(shade.intersected(box), QColor(255, 200, 0, 60));
  }
  const QPen markPen(QColor(120, 120, 120), 1.0, Qt::DashLine);
  const QPen otherPen(OtherMarkColor, 1.0, Qt::DotLine);
  for (const Mark& m : plot.marks) {
    if (m.utc >= time.low && m.utc <= time.high) {
      painter.setPen(m.other ? otherPen : markPen);
      painter.drawLine(QPointF(x(m.utc), box.top()), QPointF(x(m.utc), box.bottom()));
    }
  }

  // Axes, ticks and grid.
  painter.setPen(QPen(QColor(60, 60, 60), 1.0));
  painter.drawRect(box);
  const double vStep = NiceStep(values.high - values.low, 5);
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(vStep))));
  for (double v = std::ceil(values.low / vStep) * vStep; v <= values.high; v += vStep) {
    painter.setPen(QPen(QColor(225, 225, 225), 1.0));
    painter.drawLine(QPointF(box.left(), y(v)), QPointF(box.right(), y(v)));
    painter.setPen(QColor(40, 40, 40));
    const QString text = QString::number(std::abs(v) < 0.5 * vStep ? 0.0 : v, 'f', decimals);
    painter.drawText(QRectF(box.left() - 64, y(v) - 10, 58, 20), Qt::AlignRight | Qt::AlignVCenter,
                     text);
  }
  const double tStep = TimeStep(time.high - time.low);
  for (double t = std::ceil(time.low / tStep) * tStep; t <= time.high; t += tStep) {
    painter.setPen(QPen(QColor(225, 225, 225), 1.0));
    painter.drawLine(QPointF(x(t), box.top()), QPointF(x(t), box.bottom()));
    if (withTimeLabels && plot.timeLabel) {
      painter.setPen(QColor(40, 40, 40));
      painter.drawText(QRectF(x(t) - 60, box.bottom() + 4, 120, 18), Qt::AlignHCenter,
                       plot.timeLabel(t, tStep));
    }
  }
  if (panel.zeroLine) {
    painter.setPen(QPen(QColor(90, 90, 90), 1.0));
    painter.drawLine(QPointF(box.left(), y(0.0)), QPointF(box.right(), y(0.0)));
  }
  // The axis's title, upright along the left.
  painter.save();
  painter.setPen(QColor(40, 40, 40));
  painter.translate(box.left() - 70, box.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-box.height() / 2, -2, box.height(), 18), Qt::AlignCenter,
                   panel.axisTitle);
  painter.restore();

  // The data, clipped to the box.
  painter.save();
  painter.setClipRect(box);
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const Series& s : panel.series) {
    if (s.dots) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(s.color);
      const double r = s.points.size() > 2000 ? 1.0 : 1.6;
      for (const QPointF& p : s.points) {
        painter.drawEllipse(QPointF(x(p.x()), y(p.y())), r, r);
      }
      painter.setBrush(Qt::NoBrush);
    } else {
      // A point less than half a pixel from the last one drawn adds nothing to the line but
      // the time to draw it (a long curve has tens of points a pixel).
      QPainterPath path;
      QPointF last;
      for (std::size_t i = 0; i < s.points.size(); ++i) {
        const QPointF p(x(s.points[i].x()), y(s.points[i].y()));
        if (i == 0) {
          path.moveTo(p);
          last = p;
        } else if (i + 1 == s.points.size() || std::abs(p.x() - last.x()) >= 0.5 ||
                   std::abs(p.y() - last.y()) >= 0.5) {
          path.lineTo(p);
          last = p;
        }
      }
      painter.setPen(QPen(s.color, 1.8));
      painter.drawPath(path);
    }
  }
  painter.restore();

  // The marks' labels above the box.
  if (withMarkLabels) {
    // In the rows above the box that MarkRows chose.
    std::size_t i = 0;
    for (const Mark& m : plot.marks) {
      const int row = markRows.at(i++);
      if (row >= 0) {
        const double w = metrics.horizontalAdvance(m.label) + 6;
        painter.setPen(m.other ? OtherMarkColor : QColor(60, 60, 60));
        painter.drawText(QRectF(x(m.utc) - (w / 2), box.top() - (18.0 * (row + 1)), w, 16),
                         Qt::AlignCenter, m.label);
      }
    }
  }
  if (legendAt) {
    DrawLegendBlock(painter, *legendAt, panel);
  }
}

}  // namespace

void DrawPlot(QPainter& painter, const QRectF& area, const Plot& plot) {
  painter.fillRect(area, Qt::white);
  Range time;
  for (const Panel* panel : {&plot.main, plot.lower ? &*plot.lower : nullptr}) {
    if (panel != nullptr) {
      for (const Series& s : panel->series) {
        for (const QPointF& p : s.points) {
          time.Take(p.x());
        }
      }
    }
  }
  if (time.Empty() || time.high == time.low) {
    time = {time.Empty() ? 0.0 : time.low - 30.0, time.Empty() ? 60.0 : time.low + 30.0};
  }
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(QColor(20, 20, 20));
  QFont bold = font;
  bold.setPixelSize(14);
  bold.setBold(true);
  painter.setFont(bold);
  painter.drawText(QRectF(area.left(), area.top() + 4, area.width(), 20), Qt::AlignHCenter,
                   plot.title);
  painter.setFont(font);

  const double left = area.left() + 84;
  const double right = area.right() - 16;
  // The marks' labels in as many rows above the main box as they need.
  const std::vector<int> markRows = MarkRows(font, plot, left, right, time);
  int extraRows = 0;
  for (const int row : markRows) {
    extraRows = std::max(extraRows, row);
  }
  const double top = area.top() + 48 + (18.0 * extraRows);
  const double gap = 28;
  const auto layout = [&](double bottom) {
    const double mainHeight = plot.lower ? (bottom - top - gap) * 0.72 : bottom - top;
    return std::pair{QRectF(QPointF(left, top), QPointF(right, top + mainHeight)),
                     QRectF(QPointF(left, top + mainHeight + gap), QPointF(right, bottom))};
  };
  // The main panel's legend goes inside it where it hides nothing, else in rows under the
  // time axis's title.
  double bottom = area.bottom() - 46;
  const std::optional<QRectF> legendAt =
      FreeLegendPlace(font, layout(bottom).first, plot.main, time);
  const double legendRows =
      legendAt ? 0.0 : LegendRows(nullptr, font, left, 0, right - left, plot.main);
  bottom -= legendRows;
  const auto [mainBox, lowerBox] = layout(bottom);
  DrawPanel(painter, mainBox, plot.main, plot, time, !plot.lower, markRows, true, legendAt);
  QRectF lastBox = mainBox;
  if (plot.lower) {
    DrawPanel(painter, lowerBox, *plot.lower, plot, time, true, markRows, false, std::nullopt);
    lastBox = lowerBox;
  }
  painter.setPen(QColor(40, 40, 40));
  painter.drawText(QRectF(left, lastBox.bottom() + 22, right - left, 18), Qt::AlignHCenter,
                   plot.timeTitle);
  if (legendRows > 0) {
    LegendRows(&painter, font, left, lastBox.bottom() + 42, right - left, plot.main);
  }
}

QByteArray PlotPng(const Plot& plot, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // 96 dpi (3780 dots a metre), as the offscreen platform gives it: a new image takes the
  // screen's, so that a window on another would write other bytes.
  constexpr int DotsPerMetre = 3780;
  image.setDotsPerMeterX(DotsPerMetre);
  image.setDotsPerMeterY(DotsPerMetre);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    DrawPlot(painter, QRectF(QPointF(0, 0), QSizeF(size)), plot);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void StartOffscreenGui() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own warnings (no runtime folder, fonts) are not the command's to print.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
      std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    }
  });
  static int argc = 1;
  static char name[] = "jovilabe";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace jovilabe::plots
