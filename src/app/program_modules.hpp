#pragma once

#include <string>
#include <string_view>

namespace jovilabe {

// Where the build put a module beside this program: `relative` to the program's own file (the
// same place, relative to the program, as it is installed); empty when the program's own file
// cannot be found.
std::string ModuleBesideProgram(std::string_view relative);

// The entry of that name in the module at path, loaded on first use and never unloaded (what
// it makes runs its code until the program ends); nothing when it cannot be loaded, and why in
// problem.
void* ModuleEntry(const std::string& path, const char* entry, std::string& problem);

}  // namespace jovilabe
