#include "step_arrows.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace jovilabe {

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

}  // namespace

StepArrows::StepArrows(QWidget* parent, const QString& name, const QRect& bounds, int min, int max)
    : QWidget(parent), min_(min), max_(max) {
  setObjectName(name);
  setGeometry(bounds);
  repeat_.setSingleShot(false);
  connect(&repeat_, &QTimer::timeout, this, [this] {
    repeat_.setInterval(RepeatIntervalMs);
    click(pressedButton_);
  });
}

void StepArrows::setPosition(int position) noexcept {
  position_ = std::clamp(position, min_, max_);
}

void StepArrows::click(Button button) {
  if (button == Button::Next) {
    position_ = position_ >= max_ ? min_ : position_ + 1;
  } else {
    position_ = position_ <= min_ ? max_ : position_ - 1;
  }
  emit stepped(position_);
}

QRect StepArrows::arrowRect(Button button) const {
  const int half = width() / 2;
  return button == Button::Prev ? QRect(0, 0, half, height())
                                : QRect(half, 0, width() - half, height());
}

void StepArrows::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const Button button : {Button::Prev, Button::Next}) {
    const QRect box = arrowRect(button);
    const bool down = pressed_ && pressedButton_ == button;
    painter.fillRect(box, QColor(192, 192, 192));
    // A raised button: light top-left edge, dark bottom-right edge; sunken while pressed.
    painter.setPen(down ? QColor(64, 64, 64) : Qt::white);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(down ? Qt::white : QColor(64, 64, 64));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());

    const QPointF c = QRectF(box).center() + (down ? QPointF(1, 1) : QPointF(0, 0));
    const qreal w = 1.5;
    const qreal h = 3.0;
    QPolygonF arrow;
    if (button == Button::Prev) {
      arrow << QPointF(c.x() - w, c.y()) << QPointF(c.x() + w, c.y() - h)
            << QPointF(c.x() + w, c.y() + h);
    } else {
      arrow << QPointF(c.x() + w, c.y()) << QPointF(c.x() - w, c.y() - h)
            << QPointF(c.x() - w, c.y() + h);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
}

void StepArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = true;
  pressedButton_ =
      arrowRect(Button::Prev).contains(event->position().toPoint()) ? Button::Prev : Button::Next;
  update();
  click(pressedButton_);
  repeat_.start(RepeatDelayMs);
}

void StepArrows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = false;
  repeat_.stop();
  update();
}

}  // namespace jovilabe
