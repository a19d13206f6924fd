#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace jovilabe::cli {

// A stream onto an OutputFile: what is written goes through a buffer into the file (whole or
// not at all, see OutputFile), which is opened at the first byte that reaches it, so that a
// command that fails before writing leaves the target as it was. Finish puts the file in
// place; a file not finished is removed when the stream goes.
class OutputFileStream : public std::ostream {
 public:
  explicit OutputFileStream(std::string path);
  ~OutputFileStream() override;
  OutputFileStream(const OutputFileStream&) = delete;
  OutputFileStream& operator=(const OutputFileStream&) = delete;

  // Flushes and puts the file in place (an empty one if nothing was written); why it could
  // not, in words, else empty.
  std::string Finish();

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
};

// Passes what is written on to another stream buffer with '°' as " deg" and '±' as "+/-", for
// a locale that is not UTF-8.
class AsciiBuffer : public std::streambuf {
 public:
  explicit AsciiBuffer(std::streambuf* target) : target_(target) {}
  ~AsciiBuffer() override;
  AsciiBuffer(const AsciiBuffer&) = delete;
  AsciiBuffer& operator=(const AsciiBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Put(const char* text, std::streamsize count);
  std::streambuf* target_;
  bool lead_ = false;  // a 0xC2 byte held back
};

}  // namespace jovilabe::cli
