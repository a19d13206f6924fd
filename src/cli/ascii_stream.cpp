#include "cli/ascii_stream.hpp"

namespace jovilabe::cli {

namespace {

constexpr char Lead = '\xC2';       // the first byte of U+0080 to U+00BF in UTF-8
constexpr char Degree = '\xB0';     // ... then U+00B0, the degree sign
constexpr char PlusMinus = '\xB1';  // ... and U+00B1, the plus-minus sign

}  // namespace

AsciiStream::AsciiStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) {
  rdbuf(&buffer_);
}

AsciiStream::~AsciiStream() {
  buffer_.Finish();
}

void AsciiStream::Buffer::Finish() {
  if (lead_) {
    lead_ = false;
    target_.put(Lead);
  }
  target_.flush();
}

bool AsciiStream::Buffer::Put(char c) {
  if (lead_) {
    lead_ = false;
    if (c == Degree) {
      target_ << " deg";
    } else if (c == PlusMinus) {
      target_ << "+/-";
    } else {
      target_.put(Lead).put(c);
    }
  } else if (c == Lead) {
    lead_ = true;
  } else {
    target_.put(c);
  }
  return static_cast<bool>(target_);
}

AsciiStream::int_type AsciiStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  return Put(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize AsciiStream::Buffer::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) {
    if (!Put(text[i])) {
      return i;
    }
  }
  return count;
}

int AsciiStream::Buffer::sync() {
  target_.flush();
  return target_ ? 0 : -1;
}

}  // namespace jovilabe::cli
