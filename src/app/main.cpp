#include <QApplication>
#include <QIcon>

#include "clock/system_time_source.hpp"
#include "main_window.hpp"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("jovilabe"));
  QIcon icon;
  for (const int size : {16, 24, 32, 48}) {
    icon.addFile(QStringLiteral(":/jovilabe/jovilabe-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);

  jovilabe::SystemTimeSource time;
  jovilabe::TMainForm mainForm(time);
  mainForm.show();
  return QApplication::exec();
}
