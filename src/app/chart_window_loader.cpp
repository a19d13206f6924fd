/*
 * Finds the chart window's module beside the program and has its entry function make the window
 * for a host.
 */
#include "chart_window_loader.hpp"

#include "program_modules.hpp"

#ifndef JOVILABE_CHART_WINDOW_MODULE
#error "JOVILABE_CHART_WINDOW_MODULE must be defined by the build"
#endif

namespace jovilabe {

std::string ChartWindowModulePath() {
  return ModuleBesideProgram(JOVILABE_CHART_WINDOW_MODULE);
}

std::unique_ptr<QWidget> ChartWindowFromModule(const std::string& path, const ChartWindowHost& host,
                                               std::string& problem) {
  // The cast is unchecked, so program and module must agree on the entry's signature and
  // ChartWindowHost's layout.
  auto* make =
      reinterpret_cast<ChartWindowEntryFunction>(ModuleEntry(path, ChartWindowEntry, problem));
  if (make == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<QWidget>(make(&host));
}

}  // namespace jovilabe
