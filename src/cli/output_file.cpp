#include "cli/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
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
// at the file that gets written; nothing for a loop (or a chain as long as the kernel's
// limit).
std::optional<std::string> Resolved(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      return target;
    }
    std::vector<char> buffer(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1);
    const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
    if (length <= 0) {
      return target;
    }
    const std::string next(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    target = (next.front() == '/' || slash == std::string::npos)
                 ? next
                 : target.substr(0, slash + 1) + next;
  }
  return std::nullopt;
}

// The hidden file being written, for the signal handler to remove: one at a time.
std::array<char, 4096> pendingPath{};
volatile std::sig_atomic_t pending = 0;
constexpr std::array<int, 3> CleanedSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> previousActions{};

extern "C" void RemovePendingAndDie(int signal) {
  if (pending != 0) {
    unlink(pendingPath.data());
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered once this handler returns and the signal is unblocked
}

void GuardPending(const std::string& path) {
  if (path.size() >= pendingPath.size()) {
    return;  // too long to keep: such a path cannot be created anyway
  }
  std::memcpy(pendingPath.data(), path.c_str(), path.size() + 1);
  pending = 1;
  struct sigaction action {};
  action.sa_handler = RemovePendingAndDie;
  sigemptyset(&action.sa_mask);
  for (const int s : CleanedSignals) {
    sigaddset(&action.sa_mask, s);
  }
  for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
    sigaction(CleanedSignals.at(i), nullptr, &previousActions.at(i));
    // A signal the process ignores stays ignored.
    if (previousActions.at(i).sa_handler != SIG_IGN) {
      sigaction(CleanedSignals.at(i), &action, nullptr);
    }
  }
}

void ReleasePending() {
  if (pending == 0) {
    return;
  }
  for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
    if (previousActions.at(i).sa_handler != SIG_IGN) {
      sigaction(CleanedSignals.at(i), &previousActions.at(i), nullptr);
    }
  }
  pending = 0;
}

}  // namespace

OutputFile::~OutputFile() {
  Abandon();
}

void OutputFile::Abandon() noexcept {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
    ReleasePending();
  }
}

std::string OutputFile::Open(const std::string& given) {
  Abandon();
  if (given.empty()) {
    return "no file name";
  }
  if (given.back() == '/') {
    return Reason(EISDIR);
  }
  struct stat existing {};
  const bool exists = stat(given.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) {
    return Reason(errno);  // a link loop among them
  }
  if (exists) {
    if (S_ISDIR(existing.st_mode)) {
      return Reason(EISDIR);
    }
    // A file one may not write stays as it is, as the shell's ">" would leave it.
    if (S_ISREG(existing.st_mode) && access(given.c_str(), W_OK) != 0) {
      return Reason(errno);
    }
    // A device or a pipe cannot be replaced, and a file with other names would lose them:
    // these are written in place.
    if (!S_ISREG(existing.st_mode) || existing.st_nlink > 1) {
      const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISREG(existing.st_mode) ? O_TRUNC : 0);
      fd_ = open(given.c_str(), flags);
      return fd_ < 0 ? Reason(errno) : std::string();
    }
  }
  const std::optional<std::string> path = Resolved(given);
  if (!path) {
    return Reason(ELOOP);
  }
  const std::size_t slash = path->rfind('/');
  const std::string directory = slash == std::string::npos ? "./" : path->substr(0, slash + 1);
  std::string pattern = directory + ".jovilabe-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The signals wait while the file is made and its handler set, so that none can leave it.
  sigset_t cleaned;
  sigset_t previous;
  sigemptyset(&cleaned);
  for (const int signal : CleanedSignals) {
    sigaddset(&cleaned, signal);
  }
  sigprocmask(SIG_BLOCK, &cleaned, &previous);
  fd_ = mkstemp(name.data());
  const int made = fd_ < 0 ? errno : 0;
  if (fd_ >= 0) {
    GuardPending(std::string(name.data()));
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (fd_ < 0) {
    return Reason(made);
  }
  temporary_ = name.data();
  target_ = *path;
  // mkstemp makes the file private; give it the mode a new file would get, or the old one's,
  // and the old one's owner and group.
  struct stat old {};
  const bool replacing = stat(target_.c_str(), &old) == 0;
  if (fchmod(fd_, replacing ? (old.st_mode & 07777) : NewFileMode()) != 0) {
    const int error = errno;
    Abandon();
    return Reason(error);
  }
  if (replacing) {
    struct stat mine {};
    if (fstat(fd_, &mine) != 0 || ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
                                   fchown(fd_, old.st_uid, old.st_gid) != 0)) {
      Abandon();
      return "cannot keep the file's owner and group";
    }
    // fchown may clear set-user-ID and set-group-ID bits: give the mode again.
    if (fchmod(fd_, old.st_mode & 07777) != 0) {
      const int error = errno;
      Abandon();
      return Reason(error);
    }
  }
  return {};
}

std::string OutputFile::Write(std::string_view text) {
  if (fd_ < 0) {
    return "not open";
  }
  if (const int error = WriteAll(fd_, text); error != 0) {
    Abandon();
    return Reason(error);
  }
  return {};
}

std::string OutputFile::Commit() {
  if (fd_ < 0) {
    return "not open";
  }
  if (temporary_.empty()) {
    const int error = close(fd_) != 0 ? errno : 0;
    fd_ = -1;
    return error == 0 ? std::string() : Reason(error);
  }
  if (fsync(fd_) != 0) {
    const int error = errno;
    Abandon();
    return Reason(error);
  }
  const int closed = close(fd_);
  fd_ = -1;
  if (closed != 0) {
    const int error = errno;
    Abandon();
    return Reason(error);
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Abandon();
    return Reason(error);
  }
  temporary_.clear();
  ReleasePending();
  return {};
}

std::string WriteFileAtomically(const std::string& path, std::string_view text) {
  OutputFile file;
  if (std::string failure = file.Open(path); !failure.empty()) {
    return failure;
  }
  if (std::string failure = file.Write(text); !failure.empty()) {
    return failure;
  }
  return file.Commit();
}

}  // namespace jovilabe::cli
