#include "cli/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// A device, a FIFO or a socket ("/dev/null", "/dev/stdout") is written through: it cannot be
// replaced, and whole-or-nothing has no meaning for it.
std::string WriteThrough(const std::string& path, std::string_view text) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return Reason(errno);
  }
  const int error = WriteAll(fd, text);
  if (close(fd) != 0 && error == 0) {
    return Reason(errno);
  }
  return error == 0 ? std::string() : Reason(error);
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

std::string WriteFileAtomically(const std::string& given, std::string_view text) {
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
      return WriteThrough(given, text);
    }
    // A file one may not write stays as it is, as the shell's ">" would leave it.
    if (access(given.c_str(), W_OK) != 0) {
      return Reason(errno);
    }
  }
  const std::string path = Resolved(given);
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string pattern = directory + (slash == std::string::npos ? "/" : "") + ".jovilabe-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    return Reason(errno);
  }
  const auto fail = [&](int error) {
    close(fd);
    unlink(name.data());
    return Reason(error);
  };
  // mkstemp makes the file private; give it the mode a new file would get, or the old one's.
  const mode_t mode =
      stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
  if (fchmod(fd, mode) != 0) {
    return fail(errno);
  }
  if (const int error = WriteAll(fd, text); error != 0) {
    return fail(error);
  }
  if (fsync(fd) != 0) {
    return fail(errno);
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(name.data());
    return Reason(error);
  }
  if (rename(name.data(), path.c_str()) != 0) {
    const int error = errno;
    unlink(name.data());
    return Reason(error);
  }
  return {};
}

}  // namespace jovilabe::cli
