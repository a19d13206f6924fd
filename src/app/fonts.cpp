#include "fonts.hpp"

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

}  // namespace jovilabe
