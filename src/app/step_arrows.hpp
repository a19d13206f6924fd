#pragma once

#include <QWidget>

class QToolButton;

namespace jovilabe {

// A small horizontal pair of arrow buttons over an integer position in a range, with no field
// of its own (Qt's spin boxes and scroll bars neither wrap nor come without one). The right
// arrow steps the position up and the left arrow down, by one; past either end it wraps to the
// other. Holding an arrow repeats it. Every step emits stepped() after the position has changed.
class StepArrows final : public QWidget {
  Q_OBJECT

 public:
  enum class Button { Next, Prev };

  StepArrows(QWidget* parent, const QString& name, const QRect& bounds, int min, int max);

  [[nodiscard]] int position() const noexcept { return position_; }
  // Sets the position (held in the range) without emitting stepped().
  void setPosition(int position) noexcept;
  // What a click on an arrow does.
  void click(Button button);
  [[nodiscard]] QToolButton& button(Button button) const noexcept {
    return button == Button::Next ? *next_ : *prev_;
  }

 signals:
  void stepped(int position);

 private:
  void step(Button button);

  int min_;
  int max_;
  int position_ = 0;
  QToolButton* prev_ = nullptr;
  QToolButton* next_ = nullptr;
};

}  // namespace jovilabe
