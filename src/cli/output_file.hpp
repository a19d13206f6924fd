#pragma once

#include <string>
#include <string_view>

namespace jovilabe::cli {

// Writes text to the file at path whole or not at all: into a new file beside it, then
// renamed over it. On failure returns why, in words ("Permission denied"), and leaves no file
// behind; an existing file at path is then untouched.
std::string WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace jovilabe::cli
