#include "toolkit/memo.hpp"

#include <QPainter>

namespace jovilabe {

TMemo::TMemo(QWidget* parent, const QString& name, const QRect& bounds) : QWidget(parent) {
  setObjectName(name);
  setGeometry(bounds);
  setEnabled(false);
}

void TMemo::AppendLine(const QString& line) {
  lines_.append(line);
  emit Changed();
}

void TMemo::Clear() {
  if (!lines_.isEmpty()) {
    lines_.clear();
    emit Changed();
  }
}

void TMemo::paintEvent(QPaintEvent*) {
  // Never on screen in this program; drawn as a plain box should a layout ever show it.
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().mid().color());
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace jovilabe
