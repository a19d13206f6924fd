#pragma once

#include <string>

namespace jovilabe {

// What decides whether Qt can open a window: the platform asked for and the displays named.
struct DisplayEnvironment {
  std::string qpaPlatform;            // QT_QPA_PLATFORM, maybe a ';' list with ':' options
  std::string x11Display;             // DISPLAY
  std::string waylandDisplay;         // WAYLAND_DISPLAY
  bool defaultWaylandSocket = false;  // $XDG_RUNTIME_DIR/wayland-0 exists
};

// The environment of this process.
DisplayEnvironment CurrentDisplayEnvironment();

// True when a platform other than X (xcb) or Wayland is asked for (offscreen, vnc, eglfs …),
// or when one of those asked for (both when none is) has a display to connect to.
bool HasGraphicalDisplay(const DisplayEnvironment& environment);
bool HasGraphicalDisplay();

// The one line printed, before exiting with status 1, where there is no display.
inline constexpr const char* NoDisplayMessage =
    "jovilabe: needs a graphical session (an X11 or Wayland display) to show its window; "
    "'jovilabe --help' lists what runs without one.\n";

}  // namespace jovilabe
