#pragma once

namespace jovilabe {

// Whether the arguments ask for the command line rather than the window: anything but no
// arguments at all or one of Qt's own options first ("-platform xcb", "-display :1", ...),
// which go to the window.
bool WantsCommandLine(int argc, const char* const* argv) noexcept;

}  // namespace jovilabe
