#include <langinfo.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "clock/system_time_source.hpp"
#include "command_module_loader.hpp"
#include "display_check.hpp"
#include "io/site_config.hpp"
#include "io/surroundings.hpp"
#include "io/zone.hpp"
#include "main_window.hpp"
#include "pictures.hpp"
#include "qt_arguments.hpp"
#include "site_settings.hpp"
#include "translation.hpp"

#ifndef JOVILABE_APP_ID
#error "JOVILABE_APP_ID must be defined by the build"
#endif
#ifndef JOVILABE_VERSION
#error "JOVILABE_VERSION must be defined by the build"
#endif

namespace {

// Whether the user's locale writes text in UTF-8; the C locale is left as it was.
bool LocaleIsUtf8() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    return false;
  }
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Subcommands and long options run without a display, before Qt is started, in a module
  // loaded for them alone.
  if (jovilabe::WantsCommandLine(argc, argv)) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const jovilabe::io::Surroundings surroundings{
        std::chrono::duration_cast<std::chrono::seconds>(now).count(),
        JOVILABE_VERSION,
        jovilabe::io::DefaultConfigFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        isatty(STDOUT_FILENO) == 1,
        LocaleIsUtf8(),
        std::getenv("TZ") != nullptr ? std::optional<std::string>(std::getenv("TZ"))
                                     : std::nullopt};
    return jovilabe::RunCommandModule(argc, argv, surroundings);
  }
  // The window sends X a few small rectangles a second. For those a plain PutImage costs less
  // than shared memory with its completion event, which wakes the program a second time per
  // repaint. A value the user set wins.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
  if (!jovilabe::HasGraphicalDisplay()) {
    std::fputs(jovilabe::NoDisplayMessage, stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library too; its numbers stay the C locale's, so that
  // what a library writes with printf (a calendar, a list) is the command line's bytes. The
  // window's own texts follow QLocale.
  std::setlocale(LC_NUMERIC, "C");
  // The events window's and the dialogs' texts in the user's language where the program has
  // it (Korean), else in English.
  jovilabe::InstallTranslation(app, QLocale::system());
  QApplication::setApplicationName(QStringLiteral("jovilabe"));
  // Lets docks and task bars match the window to the installed desktop entry and its icon.
  QApplication::setDesktopFileName(QStringLiteral(JOVILABE_APP_ID));
  QIcon icon;
  for (const int size : {16, 24, 32, 48}) {
    icon.addPixmap(QPixmap::fromImage(
        jovilabe::ReadPicture(QStringLiteral(":/jovilabe/jovilabe-%1.png").arg(size))));
  }
  QApplication::setWindowIcon(icon);

  // The clock reads its zone as the events list does: the configuration's, else TZ or the
  // system's zone.
  const std::string configFile =
      jovilabe::io::DefaultConfigFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  jovilabe::SystemTimeSource time([configFile] {
    return std::make_unique<const jovilabe::io::ZoneRules>(jovilabe::ClockZone(configFile));
  });
  jovilabe::MainWindow window(time, {}, configFile);
  window.show();
  return QApplication::exec();
}
