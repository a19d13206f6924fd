/*
 * Renders a plot to SVG bytes by running DrawPlot on a QSvgGenerator; the inner scope ends the
 * painter, which completes the document before the bytes are returned.
 */
#include "plots/plot_svg.hpp"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace jovilabe::plots {

QByteArray PlotSvg(const Plot& plot, QSize size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(plot.title);
  {
    QPainter painter(&svg);
    DrawPlot(painter, QRectF(QPointF(0, 0), QSizeF(size)), plot);
  }
  return bytes;
}

}  // namespace jovilabe::plots
