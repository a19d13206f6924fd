#include "clamping_spin_box.hpp"

#include <QLineEdit>
#include <algorithm>

namespace jovilabe {

ClampingSpinBox::ClampingSpinBox(QWidget* parent, const QString& name, const QRect& bounds, int min,
                                 int max)
    : QSpinBox(parent) {
  setObjectName(name);
  setGeometry(bounds);
  setRange(min, max);
  // The value is taken when the field loses the focus, not with every key: a year is typed
  // digit by digit through values far below its range.
  setKeyboardTracking(false);
  setAccelerated(false);
}

int ClampingSpinBox::shownValue() const {
  return valueFromText(lineEdit()->text());
}

QValidator::State ClampingSpinBox::validate(QString& input, int&) const {
  // Any run of digits, with an optional sign, may be typed; letters may not.
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if (!c.isDigit() && !(i == 0 && (c == u'-' || c == u'+'))) {
      return QValidator::Invalid;
    }
  }
  return QValidator::Acceptable;
}

int ClampingSpinBox::valueFromText(const QString& text) const {
  const QString trimmed = text.trimmed();
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  if (ok) {
    return static_cast<int>(std::clamp<qlonglong>(value, minimum(), maximum()));
  }
  // An integer too long for 64 bits still lies beyond the bound on its side.
  const qsizetype sign = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
  const bool integer = trimmed.size() > sign && std::all_of(trimmed.begin() + sign, trimmed.end(),
                                                            [](QChar c) { return c.isDigit(); });
  if (integer && !trimmed.startsWith(u'-')) {
    return maximum();
  }
  return minimum();
}

}  // namespace jovilabe
