#include "pixel_picture.hpp"

#include <QImage>
#include <QPainter>

namespace jovilabe {

namespace {

QPixmap TransparentPicture(const QString& file) {
  QImage image(file);
  if (image.isNull()) {
    return {};
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == transparent) {
        line[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

PixelPicture::PixelPicture(QWidget* parent, const QString& name, const QPoint& position,
                           const QString& file)
    : QWidget(parent), picture_(TransparentPicture(file)) {
  setObjectName(name);
  setGeometry(QRect(position, picture_.size()));
}

void PixelPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(rect(), picture_);
}

}  // namespace jovilabe
