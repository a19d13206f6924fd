#pragma once

#include <QTimer>
#include <QWidget>

namespace jovilabe {

// A horizontal pair of arrows over an integer position in a range. The right arrow steps the
// position up and the left arrow down, by one; past either end it wraps to the other. Holding
// an arrow repeats it. Every step emits Clicked after the position has changed.
class TUpDown : public QWidget {
  Q_OBJECT

 public:
  enum class Button { Next, Prev };

  TUpDown(QWidget* parent, const QString& name, const QRect& bounds, int min, int max);

  [[nodiscard]] int Position() const noexcept { return position_; }
  // Sets the position (held in the range) without emitting Clicked.
  void SetPosition(int position) noexcept;
  // What a click on an arrow does.
  void Click(Button button);

 signals:
  void Clicked(jovilabe::TUpDown::Button button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] QRect ArrowRect(Button button) const;

  int min_;
  int max_;
  int position_ = 0;
  bool pressed_ = false;
  Button pressedButton_ = Button::Next;
  QTimer repeat_;
};

}  // namespace jovilabe
