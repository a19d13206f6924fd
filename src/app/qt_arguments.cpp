#include "qt_arguments.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace jovilabe {

bool WantsCommandLine(int argc, const char* const* argv) noexcept {
  if (argc < 2 || argv[1] == nullptr) {
    return false;
  }
  // The options QApplication and its X11 and Wayland platforms take; everything else,
  // "-help" and "-version" included, belongs to the command line, which answers a mistake
  // in one line where Qt would abort without a display.
  constexpr std::array<std::string_view, 22> QtOptions{"-platform",
                                                       "-platformpluginpath",
                                                       "-platformtheme",
                                                       "-plugin",
                                                       "-qwindowgeometry",
                                                       "-qwindowicon",
                                                       "-qwindowtitle",
                                                       "-reverse",
                                                       "-session",
                                                       "-display",
                                                       "-geometry",
                                                       "-style",
                                                       "-stylesheet",
                                                       "-widgetcount",
                                                       "-nograb",
                                                       "-dograb",
                                                       "-sync",
                                                       "-name",
                                                       "-title",
                                                       "-visual",
                                                       "-fn",
                                                       "-qmljsdebugger"};
  std::string_view first = argv[1];
  first = first.substr(0, first.find('='));
  return std::find(QtOptions.begin(), QtOptions.end(), first) == QtOptions.end();
}
}  // namespace jovilabe
