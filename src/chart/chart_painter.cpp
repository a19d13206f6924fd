#include "chart/chart_painter.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "app/satellite_colors.hpp"

namespace jovilabe::chart {

namespace {

constexpr double SecondsPerHour = 3600.0;

// Pixels per typographic point on the painter's device.
double PointSize(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device != nullptr ? device->logicalDpiY() / 72.0 : 1.0;
}

QFont FontOf(double points, const QPainter& painter) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * PointSize(painter)))));
  return font;
}

// The track's colour, darkened where it must read on white paper (Europa's pale yellow).
QColor TrackColor(int moon) {
  const QColor c = SatelliteColors.at(static_cast<std::size_t>(moon));
  return c.lightnessF() > 0.6F ? c.darker(150) : c;
}

}  // namespace

QString ChartPainter::ShortLabel(events::EventKind kind) {
  switch (kind) {
    case events::EventKind::TransitStart:
      return QStringLiteral("Tr.I");
    case events::EventKind::TransitEnd:
      return QStringLiteral("Tr.E");
    case events::EventKind::ShadowStart:
      return QStringLiteral("Sh.I");
    case events::EventKind::ShadowEnd:
      return QStringLiteral("Sh.E");
    case events::EventKind::EclipseDisappear:
      return QStringLiteral("Ec.D");
    case events::EventKind::EclipseReappear:
      return QStringLiteral("Ec.R");
    case events::EventKind::OccultationDisappear:
      return QStringLiteral("Oc.D");
    case events::EventKind::OccultationReappear:
      return QStringLiteral("Oc.R");
  }
  return {};
}

QRectF ChartPainter::PlotArea(const QRectF& rect) const {
  // Room for the header's lines, the dates on the left, the marks' labels on the right and
  // the east-west letters and moon names above.
  const double unit = rect.height() / 800.0;
  const double header = ((static_cast<double>(look_.header.size()) * 14.0) + 30.0) * unit;
  const double left = std::min(70.0 * unit, rect.width() * 0.15);
  const double right = std::min(40.0 * unit, rect.width() * 0.08);
  return {rect.left() + left, rect.top() + header, rect.width() - left - right,
          rect.height() - header - (8.0 * unit)};
}

double ChartPainter::YOf(const QRectF& plot, double fromUtc, double toUtc, double utc) {
  return plot.top() + ((utc - fromUtc) / (toUtc - fromUtc) * plot.height());
}

double ChartPainter::UtcAt(const QRectF& plot, double fromUtc, double toUtc, double y) {
  return fromUtc + ((y - plot.top()) / plot.height() * (toUtc - fromUtc));
}

double ChartPainter::XOf(const QRectF& plot, double westRadii) const {
  const double sign = look_.orientation == ChartOrientation::Sky ? 1.0 : -1.0;
  return plot.center().x() + (sign * westRadii * plot.width() / (2.0 * look_.halfWidthRadii));
}

double ChartPainter::OffsetAt(int moon, double utc) const {
  const auto& samples = data_.samples;
  if (samples.empty()) {
    return 0;
  }
  const auto after =
      std::lower_bound(samples.begin(), samples.end(), utc,
                       [](const events::ChartSample& s, double t) { return s.utcSeconds < t; });
  const auto m = static_cast<std::size_t>(moon);
  if (after == samples.begin()) {
    return after->moons.at(m).x;
  }
  if (after == samples.end()) {
    return samples.back().moons.at(m).x;
  }
  const auto before = after - 1;
  const double f = (utc - before->utcSeconds) / (after->utcSeconds - before->utcSeconds);
  return before->moons.at(m).x + (f * (after->moons.at(m).x - before->moons.at(m).x));
}

void ChartPainter::Paint(QPainter& painter, const QRectF& rect, double fromUtc,
                         double toUtc) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect, Qt::white);
  const QRectF plot = PlotArea(rect);
  if (toUtc > fromUtc && plot.height() > 0 && plot.width() > 0) {
    painter.save();
    painter.setClipRect(plot.adjusted(-plot.left() + rect.left(), 0, rect.right(), 0));
    PaintShading(painter, plot, fromUtc, toUtc);
    PaintBands(painter, plot, fromUtc, toUtc);
    PaintDisk(painter, plot);
    painter.setClipRect(plot.adjusted(0, 0, rect.right() - plot.right(), 0));
    PaintTracks(painter, plot, fromUtc, toUtc);
    PaintMarks(painter, plot, fromUtc, toUtc);
    painter.restore();
  }
  PaintFrame(painter, rect, plot);
  painter.restore();
}

void ChartPainter::PaintShading(QPainter& painter, const QRectF& plot, double from,
                                double to) const {
  const auto fill = [&](const std::vector<io::TimeInterval>& intervals, const QBrush& brush) {
    for (const io::TimeInterval& i : intervals) {
      const double a = std::max(from, static_cast<double>(i.fromUtc));
      const double b = std::min(to, static_cast<double>(i.toUtc));
      if (b > a) {
        painter.fillRect(QRectF(plot.left(), YOf(plot, from, to, a), plot.width(),
                                YOf(plot, from, to, b) - YOf(plot, from, to, a)),
                         brush);
      }
    }
  };
  fill(data_.daylight, QColor(255, 236, 179));
  fill(data_.jupiterLow, QBrush(QColor(150, 160, 190), Qt::BDiagPattern));
}

void ChartPainter::PaintBands(QPainter& painter, const QRectF& plot, double from, double to) const {
  const double pt = PointSize(painter);
  const QFont dateFont = FontOf(std::clamp(plot.height() / 130.0 / pt, 5.0, 9.0), painter);
  const QFontMetricsF metrics(dateFont, painter.device());
  painter.setFont(dateFont);
  const double hourHeight = plot.height() * SecondsPerHour / (to - from);
  const QStringList weekdays{tr("Sun"), tr("Mon"), tr("Tue"), tr("Wed"),
                             tr("Thu"), tr("Fri"), tr("Sat")};
  for (std::size_t i = 0; i < data_.days.size(); ++i) {
    const io::ChartDay& day = data_.days[i];
    const auto start = static_cast<double>(day.midnightUtc);
    const double end = start + static_cast<double>(day.lengthSeconds);
    if (end <= from || start >= to) {
      continue;
    }
    const double y0 = YOf(plot, from, to, start);
    const double y1 = YOf(plot, from, to, end);
    if (i % 2 == 1) {
      painter.fillRect(QRectF(plot.left(), y0, plot.width(), y1 - y0), QColor(0, 0, 0, 14));
    }
    // Hour ticks: every hour when an hour is tall enough, else every six.
    const int every = hourHeight > 3.0 * metrics.height() ? 1 : (hourHeight * 6 > 6 * pt ? 6 : 0);
    painter.setPen(QPen(QColor(120, 120, 120), 0.5 * pt));
    for (int h = every; every > 0 && h * SecondsPerHour < static_cast<double>(day.lengthSeconds);
         h += every) {
      const double y = YOf(plot, from, to, start + (h * SecondsPerHour));
      painter.drawLine(QPointF(plot.left() - (3 * pt), y), QPointF(plot.left(), y));
      painter.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + (3 * pt), y));
      if (every == 1 || hourHeight * 6 > 2.5 * metrics.height()) {
        painter.drawText(
            QRectF(plot.left() - (40 * pt), y - metrics.height(), 36 * pt, 2 * metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("%1h").arg(h, 2, 10, QLatin1Char('0')));
      }
    }
    // The midnight's line, and the date with its weekday below it.
    painter.setPen(QPen(QColor(60, 60, 60), 0.8 * pt));
    if (start >= from) {
      painter.drawLine(QPointF(plot.left() - (60 * pt), y0), QPointF(plot.right(), y0));
    }
    const QString date = QStringLiteral("%1 %2-%3")
                             .arg(weekdays.at(day.weekday))
                             .arg(day.month, 2, 10, QLatin1Char('0'))
                             .arg(day.day, 2, 10, QLatin1Char('0'));
    const double labelY = std::max(y0, plot.top()) + metrics.ascent() + pt;
    if (labelY < y1) {
      painter.setPen(Qt::black);
      painter.drawText(QPointF(plot.left() - (60 * pt), labelY), date);
    }
  }
}

void ChartPainter::PaintDisk(QPainter& painter, const QRectF& plot) const {
  const double pt = PointSize(painter);
  const double x0 = XOf(plot, -1.0);
  const double x1 = XOf(plot, 1.0);
  const QRectF band(std::min(x0, x1), plot.top(), std::abs(x1 - x0), plot.height());
  painter.fillRect(band, QColor(222, 196, 150, 200));
  painter.setPen(QPen(QColor(150, 110, 60), 0.6 * pt));
  painter.drawLine(band.topLeft(), band.bottomLeft());
  painter.drawLine(band.topRight(), band.bottomRight());
}

void ChartPainter::PaintTracks(QPainter& painter, const QRectF& plot, double from,
                               double to) const {
  const double pt = PointSize(painter);
  const auto& samples = data_.samples;
  if (samples.size() < 2) {
    return;
  }
  // Only the samples in view, and one either side.
  const auto cmp = [](const events::ChartSample& s, double t) { return s.utcSeconds < t; };
  auto first = std::lower_bound(samples.begin(), samples.end(), from, cmp);
  auto last = std::lower_bound(first, samples.end(), to, cmp);
  if (first != samples.begin()) {
    --first;
  }
  if (last != samples.end()) {
    ++last;
  }
  const auto point = [&](double x, double t) {
    return QPointF(XOf(plot, x), YOf(plot, from, to, t));
  };
  for (int moon = 0; moon < 4; ++moon) {
    const auto m = static_cast<std::size_t>(moon);
    const QColor color = TrackColor(moon);
    QPainterPath free;
    QPainterPath front;
    QPainterPath shadow;
    bool shadowOpen = false;
    events::TrackState previousState = first->moons.at(m).state;
    bool freeOpen = previousState == events::TrackState::Visible;
    bool frontOpen = previousState == events::TrackState::Transit;
    if (freeOpen) {
      free.moveTo(point(first->moons.at(m).x, first->utcSeconds));
    }
    if (frontOpen) {
      front.moveTo(point(first->moons.at(m).x, first->utcSeconds));
    }
    for (auto it = first; it != last; ++it) {
      const events::MoonPlace& p = it->moons.at(m);
      const QPointF here = point(p.x, it->utcSeconds);
      if (it != first) {
        const events::ChartSample& before = *(it - 1);
        if (p.state != previousState) {
          // Break at the listed contact, on the line between the two samples.
          const double t =
              io::StateChangeBetween(data_, moon, before.utcSeconds, it->utcSeconds, false);
          const double f = (t - before.utcSeconds) / (it->utcSeconds - before.utcSeconds);
          const double x = before.moons.at(m).x + (f * (p.x - before.moons.at(m).x));
          const QPointF cut = point(x, t);
          if (freeOpen) {
            free.lineTo(cut);
          }
          if (frontOpen) {
            front.lineTo(cut);
          }
          freeOpen = p.state == events::TrackState::Visible;
          frontOpen = p.state == events::TrackState::Transit;
          if (freeOpen) {
            free.moveTo(cut);
          }
          if (frontOpen) {
            front.moveTo(cut);
          }
          previousState = p.state;
        }
      }
      if (freeOpen) {
        free.lineTo(here);
      }
      if (frontOpen) {
        front.lineTo(here);
      }
      if (p.ShadowOnDisk()) {
        const QPointF s = point(*p.shadowX, it->utcSeconds);
        if (shadowOpen) {
          shadow.lineTo(s);
        } else {
          shadow.moveTo(s);
        }
      }
      shadowOpen = p.ShadowOnDisk();
    }
    painter.setBrush(Qt::NoBrush);
    // A dark casing under the colour, so that every track reads on white and on the disk.
    painter.setPen(QPen(QColor(40, 40, 40), 2.4 * pt, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(free);
    painter.setPen(QPen(color, 1.4 * pt, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(free);
    // In front of the disk: the colour dashed on a thin dark line.
    painter.setPen(QPen(QColor(40, 40, 40), 0.6 * pt));
    painter.drawPath(front);
    painter.setPen(QPen(color, 1.4 * pt, Qt::DashLine, Qt::FlatCap));
    painter.drawPath(front);
    // The shadow: a black line with the moon's colour dotted along it.
    painter.setPen(QPen(Qt::black, 1.6 * pt, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(shadow);
    painter.setPen(QPen(color, 0.8 * pt, Qt::DotLine, Qt::FlatCap));
    painter.drawPath(shadow);
  }
  // Each track labelled with its moon's number at the top of the view and at each day's noon.
  painter.setFont(FontOf(7, painter));
  const QFontMetricsF metrics(painter.font(), painter.device());
  std::vector<double> at{from + ((to - from) * 0.01)};
  for (const io::ChartDay& day : data_.days) {
    const double noon =
        static_cast<double>(day.midnightUtc) + (static_cast<double>(day.lengthSeconds) / 2.0);
    if (noon > from && noon < to && (to - from) > 2 * 86'400.0) {
      at.push_back(noon);
    }
  }
  for (const double t : at) {
    for (int moon = 0; moon < 4; ++moon) {
      const QPointF p = point(OffsetAt(moon, t), t);
      const QString label = QString::number(moon + 1);
      const QRectF box(p.x() + (2 * pt), p.y() - (metrics.height() / 2),
                       metrics.horizontalAdvance(label) + (2 * pt), metrics.height());
      painter.fillRect(box, QColor(255, 255, 255, 200));
      painter.setPen(TrackColor(moon).darker(130));
      painter.drawText(box, Qt::AlignCenter, label);
    }
  }
}

void ChartPainter::PaintMarks(QPainter& painter, const QRectF& plot, double from, double to) const {
  const double pt = PointSize(painter);
  painter.setFont(FontOf(std::clamp(plot.height() / 180.0 / pt, 4.0, 7.0), painter));
  const QFontMetricsF metrics(painter.font(), painter.device());
  const auto mark = [&](double x, double t, const QString& label, const QColor& color, bool seen) {
    if (t < from || t >= to) {
      return;
    }
    const QPointF p(XOf(plot, x), YOf(plot, from, to, t));
    painter.setPen(QPen(seen ? Qt::black : QColor(140, 140, 140), 0.7 * pt));
    painter.setBrush(seen ? color : Qt::white);
    painter.drawEllipse(p, 1.6 * pt, 1.6 * pt);
    painter.setPen(seen ? Qt::black : QColor(120, 120, 120));
    painter.drawText(QPointF(p.x() + (3 * pt), p.y() + (metrics.ascent() / 2)), label);
  };
  for (const events::ListedEvent& listed : data_.events) {
    const events::SatelliteEvent& e = listed.event;
    const auto t = static_cast<double>(e.utcSeconds);
    mark(OffsetAt(e.moon - 1, t), t, QStringLiteral("%1 %2").arg(e.moon).arg(ShortLabel(e.kind)),
         TrackColor(e.moon - 1), e.visible);
  }
  for (const events::ListedMutual& listed : data_.mutualEvents) {
    const events::MutualEvent& e = listed.event;
    const auto t = static_cast<double>(e.maxUtc);
    const QString label =
        QStringLiteral("%1%2%3")
            .arg(e.found.actor)
            .arg(e.found.kind == events::MutualKind::Occultation ? QStringLiteral("o")
                                                                 : QStringLiteral("e"))
            .arg(e.found.target);
    mark(OffsetAt(e.found.target - 1, t), t, label, TrackColor(e.found.target - 1), e.visible);
  }
  for (const events::ListedTransit& listed : data_.redSpotTransits) {
    const auto t = static_cast<double>(listed.transit.utcSeconds);
    mark(0.0, t, QStringLiteral("GRS"), QColor(200, 60, 40), true);
  }
}

void ChartPainter::PaintFrame(QPainter& painter, const QRectF& rect, const QRectF& plot) const {
  const double pt = PointSize(painter);
  const double unit = rect.height() / 800.0;
  painter.setPen(QPen(Qt::black, 0.8 * pt));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  // The header's lines, the first larger.
  double y = rect.top() + (4 * unit);
  for (int i = 0; i < look_.header.size(); ++i) {
    painter.setFont(FontOf(i == 0 ? 11 : 7.5, painter));
    const QFontMetricsF m(painter.font(), painter.device());
    painter.drawText(QPointF(rect.left() + (8 * unit), y + m.ascent()), look_.header.at(i));
    y += std::max(m.height(), 14.0 * unit);
  }
  // East and west as the view shows them, the moons' names in their colours, the zone.
  painter.setFont(FontOf(8, painter));
  const QFontMetricsF m(painter.font(), painter.device());
  const bool sky = look_.orientation == ChartOrientation::Sky;
  const double top = plot.top() - (2 * pt);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(plot.left() + (2 * pt), top), sky ? tr("E") : tr("W"));
  const QString right = sky ? tr("W") : tr("E");
  painter.drawText(QPointF(plot.right() - m.horizontalAdvance(right) - (2 * pt), top), right);
  const QString zone = look_.zoneLabel;
  painter.drawText(QPointF(rect.left() + (8 * unit), top - m.height()), zone);
  double x = plot.left() + (plot.width() * 0.1);
  const QStringList names{tr("1 Io"), tr("2 Europa"), tr("3 Ganymede"), tr("4 Callisto")};
  for (int moon = 0; moon < 4; ++moon) {
    painter.setPen(QPen(TrackColor(moon), 2.0 * pt));
    painter.drawLine(QPointF(x, top - (m.ascent() / 3)),
                     QPointF(x + (12 * pt), top - (m.ascent() / 3)));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + (14 * pt), top), names.at(moon));
    x += m.horizontalAdvance(names.at(moon)) + (24 * pt);
  }
}

}  // namespace jovilabe::chart
