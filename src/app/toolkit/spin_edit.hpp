#pragma once

#include <QSpinBox>

namespace jovilabe {

// An integer field with up and down arrows over a range. Unlike a stock spin box it lets the
// user type any integer; a typed value outside the range is clamped when the field loses the
// focus, and a text that is not an integer (ASCII digits after an optional sign) reads as the
// minimum. The arrows and the Up and Down keys move by one and stop at the bounds.
class TSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  TSpinEdit(QWidget* parent, const QString& name, const QRect& bounds, int min, int max);

  // The value the field shows, clamped into the range; the minimum for a non-integer text.
  [[nodiscard]] int Value() const;
  // Sets the value, clamped into the range.
  void SetValue(int value);

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
};

}  // namespace jovilabe
