#include "text_button.hpp"

#include <QPainter>
#include <QStyle>

namespace jovilabe {

namespace {

constexpr Qt::Alignment TextAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

TextButton::TextButton(QWidget* parent, const QString& name, const QString& text)
    : QAbstractButton(parent) {
  setObjectName(name);
  setText(text);
  setCursor(Qt::PointingHandCursor);
}

QSize TextButton::sizeHint() const {
  // The size a label of the same text takes.
  const QFontMetrics metrics = fontMetrics();
  return {metrics.boundingRect(QRect(0, 0, 2000, 2000), TextAlignment, text()).width(),
          metrics.height()};
}

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, rect(), TextAlignment, palette(), isEnabled(), text(),
                        QPalette::WindowText);
}

}  // namespace jovilabe
