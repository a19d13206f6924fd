#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace jovilabe::test_support {

// Puts the process in a named time zone for one test and restores the previous one after.
class TzGuard {
 public:
  explicit TzGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      previous_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TzGuard() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TzGuard(const TzGuard&) = delete;
  TzGuard& operator=(const TzGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace jovilabe::test_support
