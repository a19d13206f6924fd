#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace jovilabe {

// The window's fonts at their pixel heights. The layout was drawn for Verdana, MS Sans Serif
// and Arial; DejaVu Sans and Liberation Sans (metric-compatible with Arial) stand in for them.
QFont WindowFont();       // Verdana, 12 px
QFont TextFont();         // MS Sans Serif, 11 px
QFont LegendFont();       // Arial, 8 px
QFont MarkerLabelFont();  // Arial bold, 8 px

// The size a label of the text takes in the font: its width as drawn left-aligned, the font's
// line height.
QSize LabelTextSize(const QFont& font, const QString& text);

}  // namespace jovilabe
