#include "disc.hpp"

#include <QPainter>
#include <algorithm>

namespace jovilabe {

Disc::Disc(QWidget* parent, const QString& name, const QRect& bounds, const QColor& fill,
           const QString& hint)
    : QWidget(parent), fill_(fill) {
  setObjectName(name);
  setGeometry(bounds);
  if (!hint.isEmpty()) {
    setToolTip(hint);
    setAccessibleName(hint);
  }
}

QImage Disc::pixelCircle(const QSize& size, const QColor& fill) {
  // For six pixels: ..##.. / .#oo#. / #oooo# / #oooo# / .#oo#. / ..##..
  const int w = size.width();
  const int h = size.height();
  const qreal radius = std::min(w, h) / 2.0 - 0.1;
  const auto inside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) {
      return false;
    }
    const qreal dx = x + 0.5 - w / 2.0;
    const qreal dy = y + 0.5 - h / 2.0;
    return dx * dx + dy * dy <= radius * radius;
  };
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) {
        continue;
      }
      const bool edge =
          !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      image.setPixelColor(x, y, edge ? QColor(Qt::black) : fill);
    }
  }
  return image;
}

void Disc::paintCircle(QPainter& painter, const QRect& square, const QColor& fill,
                       const QImage& pixels) {
  if (painter.device()->devicePixelRatioF() <= 1.0) {
    painter.drawImage(square.topLeft(), pixels);
    return;
  }
  // On a scaled screen a logical pixel has several device pixels: a smooth circle.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(fill);
  // The outline's centre runs half a pixel inside the square, so all of it lies within.
  painter.drawEllipse(QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

void Disc::paintEvent(QPaintEvent*) {
  if (pixels_.isNull()) {
    pixels_ = pixelCircle(size(), fill_);
  }
  QPainter painter(this);
  paintCircle(painter, rect(), fill_, pixels_);
}

}  // namespace jovilabe
