#include "toolkit/shape.hpp"

#include <QPainter>

namespace jovilabe {

TShape::TShape(QWidget* parent, const QString& name, const QRect& bounds, const QColor& fill,
               const QString& hint)
    : QWidget(parent), fill_(fill) {
  setObjectName(name);
  setGeometry(bounds);
  if (!hint.isEmpty()) {
    setToolTip(hint);
    setAccessibleName(hint);
  }
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(fill_);
  // The outline's centre runs half a pixel inside the square, so all of it lies within.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace jovilabe
