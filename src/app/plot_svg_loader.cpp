#include "plot_svg_loader.hpp"

#include "program_modules.hpp"

#ifndef JOVILABE_PLOT_SVG_MODULE
#error "JOVILABE_PLOT_SVG_MODULE must be defined by the build"
#endif

namespace jovilabe {

std::string PlotSvgModulePath() {
  return ModuleBesideProgram(JOVILABE_PLOT_SVG_MODULE);
}

std::optional<QByteArray> PlotSvgFromModule(const std::string& path, const plots::Plot& plot,
                                            QSize size, std::string& problem) {
  auto* draw = reinterpret_cast<PlotSvgEntryFunction>(ModuleEntry(path, PlotSvgEntry, problem));
  if (draw == nullptr) {
    return std::nullopt;
  }
  QByteArray svg;
  if (!draw(&plot, size.width(), size.height(), &svg) || svg.isEmpty()) {
    problem = "the module drew no SVG";
    return std::nullopt;
  }
  return svg;
}

}  // namespace jovilabe
