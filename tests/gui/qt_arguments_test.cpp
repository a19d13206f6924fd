// Which first arguments open the window and which run the command line.
#include <QtTest>

#include "qt_arguments.hpp"

namespace jovilabe {

class QtArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void wantsCommandLine_data();
  void wantsCommandLine();
};

void QtArgumentsTest::wantsCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("commandLine");
  QTest::newRow("none") << QStringList{} << false;
  QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << false;
  QTest::newRow("-platform=") << QStringList{"-platform=offscreen"} << false;
  QTest::newRow("-display") << QStringList{"-display", ":1"} << false;
  QTest::newRow("-style") << QStringList{"-style", "fusion"} << false;
  QTest::newRow("-h") << QStringList{"-h"} << true;
  QTest::newRow("-help") << QStringList{"-help"} << true;
  QTest::newRow("-version") << QStringList{"-version"} << true;
  QTest::newRow("-days") << QStringList{"-days", "3"} << true;
  QTest::newRow("--help") << QStringList{"--help"} << true;
  QTest::newRow("--version") << QStringList{"--version"} << true;
  QTest::newRow("events") << QStringList{"events"} << true;
  QTest::newRow("at") << QStringList{"at"} << true;
  QTest::newRow("nonsense") << QStringList{"nonsense"} << true;
}

void QtArgumentsTest::wantsCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, commandLine);
  std::vector<QByteArray> bytes{"jovilabe"};
  for (const QString& argument : arguments) {
    bytes.push_back(argument.toUtf8());
  }
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) {
    argv.push_back(b.constData());
  }
  QCOMPARE(WantsCommandLine(static_cast<int>(argv.size()), argv.data()), commandLine);
}

}  // namespace jovilabe

QTEST_APPLESS_MAIN(jovilabe::QtArgumentsTest)
#include "qt_arguments_test.moc"
