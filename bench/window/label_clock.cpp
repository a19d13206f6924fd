// The floor of any Qt window redrawn every second: one fixed-size window with one label whose
// text, the time of day, changes once a second. The window cost benchmark measures Jovilabe's
// idle CPU against it.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window;
  window.setWindowTitle(QStringLiteral("label clock"));
  window.setFixedSize(430, 104);
  const auto show = [&window] {
    window.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  };
  show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &window, show);
  timer.start(1000);
  window.show();
  return QApplication::exec();
}
