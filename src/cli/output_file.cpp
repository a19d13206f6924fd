#include "cli/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace jovilabe::cli {

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

// The mode a plain new file gets under the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666U & ~static_cast<unsigned>(mask));
}

}  // namespace

namespace {

// A device, a FIFO or a socket ("/dev/null", "/dev/stdout") is written through: it cannot be
// replaced, and whole-or-nothing has no meaning for it.

// Writes all of text to an open descriptor.
int WriteAll(int fd, std::string_view text) noexcept {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The file a path names once its symbolic links are followed, so that a link keeps pointing
// at the file that gets written.
std::string Resolved(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      return target;
    }
    std::vector<char> buffer(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
    const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0) {
      return target;
    }
    const std::string next(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    target = (next.front() == '/' || slash == std::string::npos)
                 ? next
                 : target.substr(0, slash + 1) + next;
  }
  return target;
}

}  // namespace

namespace {

// One write of a whole file: into a new file beside the target, renamed over it at the end;
// or, for a device, straight through.
class AtomicWrite {
 public:
  AtomicWrite() = default;
  AtomicWrite(const AtomicWrite&) = delete;
  AtomicWrite& operator=(const AtomicWrite&) = delete;
  ~AtomicWrite() { Abandon(); }

  // Why the file cannot be written, or empty.
  std::string Open(const std::string& given) {
    if (given.empty()) {
      return "no file name";
    }
    if (given.back() == '/') {
      return Reason(EISDIR);
    }
    struct stat existing {};
    if (stat(given.c_str(), &existing) == 0) {
      if (S_ISDIR(existing.st_mode)) {
        return Reason(EISDIR);
      }
      if (!S_ISREG(existing.st_mode)) {
        fd_ = open(given.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        through_ = true;
        return fd_ < 0 ? Reason(errno) : std::string();
      }
      // A file one may not write stays as it is, as the shell's ">" would leave it.
      if (access(given.c_str(), W_OK) != 0) {
        return Reason(errno);
      }
    }
    path_ = Resolved(given);
    const std::size_t slash = path_.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const std::string pattern =
        directory + (slash == std::string::npos ? "/" : "") + ".jovilabe-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
      return Reason(errno);
    }
    temporary_ = name.data();
    // mkstemp makes the file private; give it the mode a new file would get, or the old one's.
    const mode_t mode =
        stat(path_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    if (fchmod(fd_, mode) != 0) {
      const int error = errno;
      Abandon();
      return Reason(error);
    }
    return {};
  }

  [[nodiscard]] bool IsOpen() const noexcept { return fd_ >= 0; }

  int Write(std::string_view text) noexcept { return WriteAll(fd_, text); }

  // Puts the file in place; why not, or empty.
  std::string Commit() {
    if (through_) {
      const int fd = std::exchange(fd_, -1);
      return close(fd) != 0 ? Reason(errno) : std::string();
    }
    if (fsync(fd_) != 0) {
      const int error = errno;
      Abandon();
      return Reason(error);
    }
    if (close(std::exchange(fd_, -1)) != 0) {
      const int error = errno;
      Abandon();
      return Reason(error);
    }
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
      const int error = errno;
      Abandon();
      return Reason(error);
    }
    temporary_.clear();
    return {};
  }

  void Abandon() noexcept {
    if (fd_ >= 0) {
      close(std::exchange(fd_, -1));
    }
    if (!temporary_.empty()) {
      unlink(temporary_.c_str());
      temporary_.clear();
    }
  }

 private:
  int fd_ = -1;
  bool through_ = false;
  std::string path_;
  std::string temporary_;  // the new file until it is renamed
};

}  // namespace

std::string WriteFileAtomically(const std::string& given, std::string_view text) {
  AtomicWrite file;
  if (std::string failure = file.Open(given); !failure.empty()) {
    return failure;
  }
  if (const int error = file.Write(text); error != 0) {
    return Reason(error);
  }
  return file.Commit();
}

// Collects what is written and hands it to the file a buffer at a time.
class AtomicFileStream::Buffer : public std::streambuf {
 public:
  explicit Buffer(std::string path) : path_(std::move(path)) {
    data_.resize(Size);
    Reset();
  }

  std::string Finish() {
    if (!Flush()) {
      return failure_;
    }
    if (!file_.IsOpen() && !Start()) {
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
  static constexpr std::size_t Size = 1U << 16U;

  void Reset() { setp(data_.data(), data_.data() + data_.size() - 1); }

  bool Start() {
    failure_ = file_.Open(path_);
    return failure_.empty();
  }

  bool Flush() {
    if (!failure_.empty()) {
      return false;
    }
    const auto used = static_cast<std::size_t>(pptr() - pbase());
    if (used == 0) {
      return true;
    }
    if (!file_.IsOpen() && !Start()) {
      return false;
    }
    if (const int error = file_.Write({pbase(), used}); error != 0) {
      failure_ = Reason(error);
      file_.Abandon();
      return false;
    }
    Reset();
    return true;
  }

  std::string path_;
  std::vector<char> data_;
  AtomicWrite file_;
  std::string failure_;
};

AtomicFileStream::AtomicFileStream(std::string path)
    : std::ostream(nullptr), buffer_(std::make_unique<Buffer>(std::move(path))) {
  rdbuf(buffer_.get());
}

AtomicFileStream::~AtomicFileStream() = default;

std::string AtomicFileStream::Finish() {
  return buffer_->Finish();
}

}  // namespace jovilabe::cli
