#include "toolkit/label.hpp"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/accessibility.hpp"

namespace jovilabe {

TLabel::TLabel(QWidget* parent, const QString& name, const QPoint& position, const QString& caption,
               const QFont& font, const QColor& color, Justify justify)
    : TLabel(parent, name, QRect(position, QSize(0, 0)), caption, font, color, justify) {}

TLabel::TLabel(QWidget* parent, const QString& name, const QRect& bounds, const QString& caption,
               const QFont& font, const QColor& color, Justify justify)
    : QWidget(parent),
      caption_(caption),
      color_(color),
      metrics_(font),
      justify_(justify),
      anchorX_(justify == Justify::Left ? bounds.left() : bounds.left() + bounds.width()) {
  InstallToolkitAccessibility();
  setObjectName(name);
  setFont(font);
  move(bounds.topLeft());
  FitToText();
}

void TLabel::SetCaption(const QString& caption) {
  if (caption == caption_) {
    return;
  }
  // Repaint from the first character that changed; the rest of the text stands as it was.
  qsizetype same = 0;
  const qsizetype shorter = std::min(caption.size(), caption_.size());
  while (same < shorter && caption[same] == caption_[same]) {
    ++same;
  }
  const QRect before = geometry();
  caption_ = caption;
  FitToText();
  // The caption is the label's accessible name. Only tell a screen reader that is listening:
  // the texts change every second.
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (geometry() != before || justify_ == Justify::Right) {
    update();
    return;
  }
  const int unchanged = std::max(0, metrics_.horizontalAdvance(caption_.left(same)) - 1);
  update(QRect(unchanged, 0, width() - unchanged, height()));
}

void TLabel::FitToText() {
  const QSize size(metrics_.horizontalAdvance(caption_), metrics_.height());
  const int left = justify_ == Justify::Left ? anchorX_ : anchorX_ - size.width();
  setGeometry(QRect(QPoint(left, y()), size));
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(color_);
  painter.setFont(font());
  painter.drawText(QPoint(0, metrics_.ascent()), caption_);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  event->ignore();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
      emit Clicked();
    }
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace jovilabe
