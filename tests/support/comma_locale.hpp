#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace jovilabe::test_support {

// The process's numbers (LC_NUMERIC) in German, where the decimal separator is a comma, while
// it lives; the locale it found is back after. Where the system has no German locale compiled,
// one is compiled into a folder of the test's own from glibc's sources (Debian's `locales`,
// which scripts/setup.sh installs) and found through LOCPATH. active() is false, and the test
// is to say why it skips, when neither works.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    previous_ = previous != nullptr ? previous : "C";
    if (Switch()) {
      return;
    }
    std::error_code ignored;
    folder_ = std::filesystem::temp_directory_path(ignored) /
              ("jovilabe-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_, ignored);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder_ / Name).string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder_ / Name)) {
      return;
    }
    ::setenv("LOCPATH", folder_.c_str(), 1);
    Switch();
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    if (!folder_.empty()) {
      ::unsetenv("LOCPATH");
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
    }
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  [[nodiscard]] bool active() const noexcept { return active_; }

 private:
  static constexpr const char* Name = "de_DE.UTF-8";

  bool Switch() {
    active_ = std::setlocale(LC_NUMERIC, Name) != nullptr &&
              std::string(std::localeconv()->decimal_point) == ",";
    return active_;
  }

  std::string previous_;
  std::filesystem::path folder_;
  bool active_ = false;
};

}  // namespace jovilabe::test_support
