// The smallest Qt Widgets window worth comparing with: one fixed-size window with one label,
// drawn once. Its memory is the floor that Jovilabe's window is measured against.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Jupiter"));
  window.setWindowTitle(QStringLiteral("minimal"));
  window.setFixedSize(430, 104);
  window.show();
  return QApplication::exec();
}
