#include "cli/command_module.hpp"

#include <iostream>

extern "C" __attribute__((visibility("default"))) int jovilabe_run_command_line(
    int argc, const char* const* argv, const jovilabe::cli::Surroundings* surroundings) {
  return jovilabe::cli::RunCommandLine(argc, argv, std::cout, std::cerr, *surroundings);
}
