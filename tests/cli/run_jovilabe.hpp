#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"

namespace jovilabe::test_support {

// What one run of the command line gave.
struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

inline std::optional<std::string> ProcessTz() {
  const char* tz = std::getenv("TZ");
  return tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
}

// Runs `jovilabe ARGS...` in-process at the given present, with the given configuration file
// (none by default) and the test's own TZ variable, as the program passes it.
inline CommandResult RunJovilabe(const std::vector<std::string>& args, std::int64_t nowUtc,
                                 const std::string& configFile = "", bool terminal = false,
                                 bool utf8 = true) {
  std::vector<const char*> argv{"jovilabe"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                          {nowUtc, "1.2.3", configFile, terminal, utf8, ProcessTz()});
  return {status, out.str(), err.str()};
}

// The text's lines, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace jovilabe::test_support
