#pragma once

#include <string>
#include <string_view>

namespace jovilabe::cli {

// Checks the text of a configuration file before it is read: lines of "key = value" with the
// keys lat, lon, elevation and grs-longitude, each at most once; blank lines and lines that
// start with '#' or ';' are comments. Returns what is wrong, naming the line ("line 3:
// unknown key \"latitude\" (the keys are ...)"), or nothing.
std::string CheckConfigText(std::string_view text);

}  // namespace jovilabe::cli
