#include "display_check.hpp"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace jovilabe {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  DisplayEnvironment environment;
  environment.qpaPlatform = Variable("QT_QPA_PLATFORM");
  environment.x11Display = Variable("DISPLAY");
  environment.waylandDisplay = Variable("WAYLAND_DISPLAY");
  if (const std::string runtime = Variable("XDG_RUNTIME_DIR"); !runtime.empty()) {
    std::error_code error;
    environment.defaultWaylandSocket =
        std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", error);
  }
  return environment;
}

bool HasGraphicalDisplay(const DisplayEnvironment& environment) {
  const bool x11 = !environment.x11Display.empty();
  const bool wayland = !environment.waylandDisplay.empty() || environment.defaultWaylandSocket;
  if (environment.qpaPlatform.empty()) {
    return x11 || wayland;
  }
  // Qt tries each platform of the list in turn; one of them must be able to start.
  std::string_view platforms = environment.qpaPlatform;
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    std::string_view platform = platforms.substr(0, end);
    platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    platform = platform.substr(0, platform.find(':'));
    if (platform.empty()) {
      continue;
    }
    if (platform == "xcb") {
      if (x11) {
        return true;
      }
    } else if (platform.starts_with("wayland")) {
      if (wayland) {
        return true;
      }
    } else {
      // Offscreen, VNC, a frame buffer …: Qt itself says whether it can start there.
      return true;
    }
  }
  return false;
}

bool HasGraphicalDisplay() {
  return HasGraphicalDisplay(CurrentDisplayEnvironment());
}

}  // namespace jovilabe
