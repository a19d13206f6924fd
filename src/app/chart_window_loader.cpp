#include "chart_window_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#ifndef JOVILABE_CHART_WINDOW_MODULE
#error "JOVILABE_CHART_WINDOW_MODULE must be defined by the build"
#endif

namespace jovilabe {

std::string ChartWindowModulePath() {
  // The program's own file, not argv[0] nor anything from the environment, places the module.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return {};
  }
  return (self.parent_path() / JOVILABE_CHART_WINDOW_MODULE).lexically_normal();
}

std::unique_ptr<QWidget> ChartWindowFromModule(const std::string& path, const ChartWindowHost& host,
                                               std::string& problem) {
  if (path.empty()) {
    problem = "the program's own file cannot be found";
    return nullptr;
  }
  // Never unloaded: the windows it makes run its code until the program ends.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : "the dynamic loader gave no reason";
    return nullptr;
  }
  auto* make = reinterpret_cast<ChartWindowEntryFunction>(dlsym(handle, ChartWindowEntry));
  if (make == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : "the module has no entry";
    return nullptr;
  }
  return std::unique_ptr<QWidget>(make(&host));
}

}  // namespace jovilabe
