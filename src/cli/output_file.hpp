#pragma once

#include <string>
#include <string_view>

namespace jovilabe::cli {

// Writes text to the file at path whole or not at all: into a new file beside it, then
// renamed over it (over the file a symbolic link points to, so the link stays). A device or a
// FIFO ("/dev/stdout") is written straight through instead. On failure returns why, in words
// ("Permission denied"), and leaves no file behind; an existing file is then untouched, and
// so is one its owner may not write.
std::string WriteFileAtomically(const std::string& path, std::string_view text);

}  // namespace jovilabe::cli
