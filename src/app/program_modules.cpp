#include "program_modules.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace jovilabe {

std::string ModuleBesideProgram(std::string_view relative) {
  // The program's own file, not argv[0] nor anything from the environment, places the module.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return {};
  }
  return (self.parent_path() / relative).lexically_normal();
}

void* ModuleEntry(const std::string& path, const char* entry, std::string& problem) {
  if (path.empty()) {
    problem = "the program's own file cannot be found";
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : "the dynamic loader gave no reason";
    return nullptr;
  }
  void* found = dlsym(handle, entry);
  if (found == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : "the module has no entry";
  }
  return found;
}

}  // namespace jovilabe
