#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>
#include <string>

#include "plots/plot.hpp"

namespace jovilabe {

// A plot's SVG comes from a module of its own (jovilabe-plot-svg.so, on Qt SVG), loaded when
// first asked for, so that the program starts without Qt SVG. The module's one visible symbol
// draws the plot, `width` by `height` pixels, as plots::PlotSvg draws it for the command line.
using PlotSvgEntryFunction = bool (*)(const plots::Plot* plot, int width, int height,
                                      QByteArray* svg);
inline constexpr const char* PlotSvgEntry = "jovilabe_plot_svg";

// Where the build put the module beside this program; empty when the program's own file cannot
// be found.
std::string PlotSvgModulePath();

// The plot as an SVG document, drawn by the module at path; nothing when it cannot be loaded or
// draws nothing, and why in problem.
std::optional<QByteArray> PlotSvgFromModule(const std::string& path, const plots::Plot& plot,
                                            QSize size, std::string& problem);

}  // namespace jovilabe
