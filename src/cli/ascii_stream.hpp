#pragma once

#include <ostream>
#include <streambuf>

namespace jovilabe::cli {

// Text for a locale that is not UTF-8: what is written goes on to the target stream with the
// degree sign as " deg" and the plus-minus sign as "+/-" ("23.4 deg", "+/-0.6 min"); every
// other byte as it is.
class AsciiStream : public std::ostream {
 public:
  explicit AsciiStream(std::ostream& target);
  ~AsciiStream() override;
  AsciiStream(const AsciiStream&) = delete;
  AsciiStream& operator=(const AsciiStream&) = delete;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::ostream& target) : target_(target) {}
    void Finish();

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    bool Put(char c);
    std::ostream& target_;
    bool lead_ = false;  // a 0xC2 byte waits for the byte after it
  };
  Buffer buffer_;
};

}  // namespace jovilabe::cli
