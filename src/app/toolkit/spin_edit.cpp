#include "toolkit/spin_edit.hpp"

#include <QLineEdit>

namespace jovilabe {

TSpinEdit::TSpinEdit(QWidget* parent, const QString& name, const QRect& bounds, int min, int max)
    : QSpinBox(parent) {
  setObjectName(name);
  setGeometry(bounds);
  setRange(min, max);
  // The value is taken when the field loses the focus, not with every key: a year is typed
  // digit by digit through values far below its range.
  setKeyboardTracking(false);
  setAccelerated(false);
}

int TSpinEdit::Value() const {
  return valueFromText(lineEdit()->text());
}

void TSpinEdit::SetValue(int value) {
  setValue(value);
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
  // Any run of digits, with an optional sign, may be typed; letters may not.
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if (!c.isDigit() && !(i == 0 && (c == u'-' || c == u'+'))) {
      return QValidator::Invalid;
    }
  }
  return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  if (!ok) {
    return minimum();
  }
  return static_cast<int>(std::clamp<qlonglong>(value, minimum(), maximum()));
}

}  // namespace jovilabe
