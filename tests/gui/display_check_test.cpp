// Whether the program finds a display to open its window on, from the environment.
#include <QtTest>

#include "display_check.hpp"

namespace jovilabe {

class DisplayCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void hasGraphicalDisplay_data();
  void hasGraphicalDisplay();
};

void DisplayCheckTest::hasGraphicalDisplay_data() {
  QTest::addColumn<QString>("platform");
  QTest::addColumn<QString>("x11");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<bool>("waylandSocket");
  QTest::addColumn<bool>("display");
  QTest::newRow("nothing at all") << ""
                                  << ""
                                  << "" << false << false;
  QTest::newRow("X display") << ""
                             << ":0"
                             << "" << false << true;
  QTest::newRow("Wayland display") << ""
                                   << ""
                                   << "wayland-1" << false << true;
  QTest::newRow("Wayland's default socket") << ""
                                            << ""
                                            << "" << true << true;
  QTest::newRow("xcb without X") << "xcb"
                                 << ""
                                 << "wayland-0" << true << false;
  QTest::newRow("xcb with X") << "xcb"
                              << ":1"
                              << "" << false << true;
  QTest::newRow("wayland without Wayland") << "wayland"
                                           << ":0"
                                           << "" << false << false;
  QTest::newRow("wayland-egl with Wayland") << "wayland-egl"
                                            << ""
                                            << "w" << false << true;
  QTest::newRow("fallback list, second found") << "wayland;xcb"
                                               << ":0"
                                               << "" << false << true;
  QTest::newRow("fallback list, none found") << "wayland;xcb"
                                             << ""
                                             << "" << false << false;
  QTest::newRow("options after the name") << "xcb:nograb"
                                          << ""
                                          << "" << false << false;
  QTest::newRow("offscreen needs no display") << "offscreen"
                                              << ""
                                              << "" << false << true;
  QTest::newRow("vnc with options") << "vnc:size=800x600"
                                    << ""
                                    << "" << false << true;
  QTest::newRow("empty entries skipped") << ";;xcb"
                                         << ""
                                         << "" << false << false;
}

void DisplayCheckTest::hasGraphicalDisplay() {
  QFETCH(QString, platform);
  QFETCH(QString, x11);
  QFETCH(QString, wayland);
  QFETCH(bool, waylandSocket);
  QFETCH(bool, display);
  const DisplayEnvironment environment{platform.toStdString(), x11.toStdString(),
                                       wayland.toStdString(), waylandSocket};
  QCOMPARE(HasGraphicalDisplay(environment), display);
}

}  // namespace jovilabe

QTEST_APPLESS_MAIN(jovilabe::DisplayCheckTest)
#include "display_check_test.moc"
