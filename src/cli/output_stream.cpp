#include "cli/output_stream.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "cli/output_file.hpp"

namespace jovilabe::cli {

// Collects what is written and hands it to the file a buffer at a time.
class OutputFileStream::Buffer : public std::streambuf {
 public:
  explicit Buffer(std::string path) : path_(std::move(path)) {
    data_.resize(Size);
    Reset();
  }

  std::string Finish() {
    if (!Flush() || (!opened_ && !Start())) {
      return failure_;
    }
    return file_.Commit();
  }

 protected:
  int_type overflow(int_type c) override {
    if (!Flush()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return Flush() ? 0 : -1; }

 private:
  static constexpr std::size_t Size = std::size_t{1} << 16U;

  // One byte is kept free, so overflow always has room for its character.
  void Reset() { setp(data_.data(), data_.data() + data_.size() - 1); }

  bool Start() {
    failure_ = file_.Open(path_);
    opened_ = failure_.empty();
    return opened_;
  }

  bool Flush() {
    if (!failure_.empty()) {
      return false;
    }
    const auto used = static_cast<std::size_t>(pptr() - pbase());
    if (used == 0) {
      return true;
    }
    if (!opened_ && !Start()) {
      return false;
    }
    failure_ = file_.Write(std::string_view(pbase(), used));
    Reset();
    return failure_.empty();
  }

  std::string path_;
  std::vector<char> data_;
  OutputFile file_;
  bool opened_ = false;
  std::string failure_;
};

OutputFileStream::OutputFileStream(std::string path)
    : std::ostream(nullptr), buffer_(std::make_unique<Buffer>(std::move(path))) {
  rdbuf(buffer_.get());
}

OutputFileStream::~OutputFileStream() = default;

std::string OutputFileStream::Finish() {
  return buffer_->Finish();
}

AsciiBuffer::~AsciiBuffer() {
  sync();
}

bool AsciiBuffer::Put(const char* text, std::streamsize count) {
  return target_->sputn(text, count) == count;
}

AsciiBuffer::int_type AsciiBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const auto byte = static_cast<unsigned char>(traits_type::to_char_type(c));
  bool done = true;
  if (lead_) {
    lead_ = false;
    if (byte == 0xB0) {
      return Put(" deg", 4) ? c : traits_type::eof();
    }
    if (byte == 0xB1) {
      return Put("+/-", 3) ? c : traits_type::eof();
    }
    done = Put("\xC2", 1);
  }
  if (byte == 0xC2) {
    lead_ = true;
    return done ? c : traits_type::eof();
  }
  const char plain = traits_type::to_char_type(c);
  return done && Put(&plain, 1) ? c : traits_type::eof();
}

int AsciiBuffer::sync() {
  if (lead_) {
    lead_ = false;
    if (!Put("\xC2", 1)) {
      return -1;
    }
  }
  return target_->pubsync();
}

}  // namespace jovilabe::cli
