#include "toolkit/panel.hpp"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace jovilabe {

TPanel::TPanel(QWidget* parent, const QString& name, const QRect& bounds, const QColor& color)
    : QWidget(parent), color_(color) {
  setObjectName(name);
  setGeometry(bounds);
  // The panel paints every pixel itself, so Qt need not clear behind it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(const QColor& color) {
  if (color != color_) {
    color_ = color;
    update();
  }
}

void TPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), color_);
}

void TPanel::contextMenuEvent(QContextMenuEvent* event) {
  if (popupMenu_ == nullptr) {
    event->ignore();
    return;
  }
  popupMenu_->popup(event->globalPos());
  event->accept();
}

}  // namespace jovilabe
