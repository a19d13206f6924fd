// The plots' SVG module: its one visible symbol draws a plot as the command line's SVG.
#include <type_traits>

#include "plot_svg_loader.hpp"
#include "plots/plot_svg.hpp"

extern "C" __attribute__((visibility("default"))) bool jovilabe_plot_svg(
    const jovilabe::plots::Plot* plot, int width, int height, QByteArray* svg) {
  *svg = jovilabe::plots::PlotSvg(*plot, QSize(width, height));
  return !svg->isEmpty();
}

static_assert(std::is_same_v<decltype(&jovilabe_plot_svg), jovilabe::PlotSvgEntryFunction>,
              "the entry is what the loader calls");
