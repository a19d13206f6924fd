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
  // Only ASCII digits after an optional sign make an integer; any other text, digits of other
  // scripts included, reads as the minimum.
  const QString trimmed = text.trimmed();
  const bool negative = trimmed.startsWith(u'-');
  const qsizetype first = negative || trimmed.startsWith(u'+') ? 1 : 0;
  if (trimmed.size() == first) {
    return minimum();
  }
  // A run of digits too long for any integer still lies beyond the bound on its side: the
  // magnitude stops growing once it is past every int.
  constexpr qlonglong Beyond = qlonglong{1} << 40;
  qlonglong magnitude = 0;
  for (qsizetype i = first; i < trimmed.size(); ++i) {
    const char16_t c = trimmed[i].unicode();
    if (c < u'0' || c > u'9') {
      return minimum();
    }
    magnitude = std::min(magnitude * 10 + (c - u'0'), Beyond);
  }
  return static_cast<int>(
      std::clamp<qlonglong>(negative ? -magnitude : magnitude, minimum(), maximum()));
}

}  // namespace jovilabe
