#pragma once

#include <QByteArray>
#include <QSize>

#include "plots/plot.hpp"

namespace jovilabe::plots {

// The plot as an SVG document, `size` pixels; a QGuiApplication must exist. A library of its
// own (jovilabe::plot_svg, on Qt SVG), so that the window draws its plots without Qt SVG.
QByteArray PlotSvg(const Plot& plot, QSize size);

}  // namespace jovilabe::plots
