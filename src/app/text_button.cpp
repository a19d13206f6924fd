#include "text_button.hpp"

#include <QPainter>
#include <QStyle>

#include "fonts.hpp"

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
  return LabelTextSize(font(), text());
}

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, rect(), TextAlignment, palette(), isEnabled(), text(),
                        QPalette::WindowText);
}

}  // namespace jovilabe
