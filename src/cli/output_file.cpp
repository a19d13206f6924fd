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

std::string WriteFileAtomically(const std::string& path, std::string_view text) {
  if (path.empty()) {
    return "no file name";
  }
  if (path.back() == '/') {
    return Reason(EISDIR);
  }
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    return Reason(EISDIR);
  }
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
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return fail(errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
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
