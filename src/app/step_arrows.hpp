#pragma once

#include <QTimer>
#include <QWidget>

namespace jovilabe {

// A small horizontal pair of arrows over an integer position in a range, with no field of its
// own (Qt's spin boxes and scroll bars neither wrap nor come without one). The right arrow steps
// the position up and the left arrow down, by one; past either end it wraps to the other.
// Holding an arrow repeats it. Every step emits stepped() after the position has changed.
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

 signals:
  void stepped(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] QRect arrowRect(Button button) const;

  int min_;
  int max_;
  int position_ = 0;
  bool pressed_ = false;
  Button pressedButton_ = Button::Next;
  QTimer repeat_;
};

}  // namespace jovilabe
