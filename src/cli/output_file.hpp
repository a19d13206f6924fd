#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace jovilabe::cli {

// Writes text to the file at path whole or not at all: into a new file beside it, then
// renamed over it (over the file a symbolic link points to, so the link stays). A device or a
// FIFO ("/dev/stdout") is written straight through instead. On failure returns why, in words
// ("Permission denied"), and leaves no file behind; an existing file is then untouched, and
// so is one its owner may not write.
std::string WriteFileAtomically(const std::string& path, std::string_view text);

// The same written as it is produced: a stream whose bytes go, through a buffer, into the new
// file beside the target (or straight to a device), opened at the first byte written. Finish
// puts the file in place; a file not finished is removed when the stream goes.
class AtomicFileStream : public std::ostream {
 public:
  explicit AtomicFileStream(std::string path);
  ~AtomicFileStream() override;
  AtomicFileStream(const AtomicFileStream&) = delete;
  AtomicFileStream& operator=(const AtomicFileStream&) = delete;

  // Flushes and puts the file in place (an empty one if nothing was written); why it could
  // not, in words, else empty.
  std::string Finish();

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
};

}  // namespace jovilabe::cli
