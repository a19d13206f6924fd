#include "fonts.hpp"

#include <QFontMetrics>

namespace jovilabe {

namespace {

QFont PixelFont(const QString& family, int pixels, bool bold = false) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

QFont WindowFont() {
  return PixelFont(QStringLiteral("DejaVu Sans"), 12);
}
QFont TextFont() {
  return PixelFont(QStringLiteral("Liberation Sans"), 11);
}
QFont LegendFont() {
  return PixelFont(QStringLiteral("Liberation Sans"), 8);
}
QFont MarkerLabelFont() {
  return PixelFont(QStringLiteral("Liberation Sans"), 8, true);
}

QSize LabelTextSize(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return {
      metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, text).width(),
      metrics.height()};
}

}  // namespace jovilabe
