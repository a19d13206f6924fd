#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "chart_window_host.hpp"

namespace jovilabe {

// Where the build put the chart window's module beside this program (the same place, relative
// to the program, as it is installed); empty when the program's own file cannot be found.
std::string ChartWindowModulePath();

// The chart window made by the module at path, loaded (and kept loaded) on first use; nothing
// when it cannot be loaded, and why in problem.
std::unique_ptr<QWidget> ChartWindowFromModule(const std::string& path, const ChartWindowHost& host,
                                               std::string& problem);

}  // namespace jovilabe
