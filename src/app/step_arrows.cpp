#include "step_arrows.hpp"

#include <QToolButton>
#include <algorithm>

namespace jovilabe {

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

QToolButton* ArrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow,
                         const QRect& bounds) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(RepeatDelayMs);
  button->setAutoRepeatInterval(RepeatIntervalMs);
  // Like the step control it stands for, the pair takes no keyboard focus.
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(bounds);
  return button;
}

}  // namespace

StepArrows::StepArrows(QWidget* parent, const QString& name, const QRect& bounds, int min, int max)
    : QWidget(parent), min_(min), max_(max) {
  setObjectName(name);
  setGeometry(bounds);
  const int half = bounds.width() / 2;
  prev_ = ArrowButton(this, name + QStringLiteral("Prev"), Qt::LeftArrow,
                      QRect(0, 0, half, bounds.height()));
  next_ = ArrowButton(this, name + QStringLiteral("Next"), Qt::RightArrow,
                      QRect(half, 0, bounds.width() - half, bounds.height()));
  connect(prev_, &QToolButton::clicked, this, [this] { step(Button::Prev); });
  connect(next_, &QToolButton::clicked, this, [this] { step(Button::Next); });
}

void StepArrows::setPosition(int position) noexcept {
  position_ = std::clamp(position, min_, max_);
}

void StepArrows::click(Button which) {
  button(which).click();
}

void StepArrows::step(Button button) {
  if (button == Button::Next) {
    position_ = position_ >= max_ ? min_ : position_ + 1;
  } else {
    position_ = position_ <= min_ ? max_ : position_ - 1;
  }
  emit stepped(position_);
}

}  // namespace jovilabe
