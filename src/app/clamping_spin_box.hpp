#pragma once

#include <QSpinBox>

namespace jovilabe {

// An integer field with up and down arrows over a range. Unlike a stock spin box it lets the
// user type any integer; a typed value outside the range is clamped when the field loses the
// focus, and a text that is not an integer (ASCII digits after an optional sign) reads as the
// minimum. The arrows and the Up and Down keys move by one and stop at the bounds.
class ClampingSpinBox final : public QSpinBox {
  Q_OBJECT

 public:
  ClampingSpinBox(QWidget* parent, const QString& name, const QRect& bounds, int min, int max);

  // The value the field shows, clamped into the range, even before it has lost the focus; the
  // minimum for a text that is not an integer. setValue() clamps as a stock spin box does.
  [[nodiscard]] int shownValue() const;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
};

}  // namespace jovilabe
