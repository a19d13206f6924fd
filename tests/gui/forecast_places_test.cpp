// The strip's moons where the forecast's theory puts them: off, every pixel as the window's own
// method draws it; on, the markers and shadows at the places `at --precise` prints, with the
// layers and pixels of the same rules; the choice kept in the window's settings, and a choice
// that cannot be kept said in the window.
#include <QtTest>

#include <QFile>
#include <QMenu>
#include <QMessageBox>

#include "gui_fixture.hpp"
#include "io/sky_report.hpp"
#include "main_window.hpp"
#include "sky/refresh_pass.hpp"
#include "sky_view.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;

namespace {

struct Moment {
  const char* what;
  int year, month, day, hour, minute, second;
};

// Near contacts, where the two methods put a moon on different sides of the limb, and a moment
// with every moon well clear of the disk.
constexpr Moment Moments[] = {
    {"2027-01-11 00:30:19, Europa's eclipse begins", 2027, 1, 11, 0, 30, 19},
    {"2027-01-10 05:14:54, Io reappears from behind the disk", 2027, 1, 10, 5, 14, 54},
    {"2010-06-29 08:17:43, the moons beside the disk", 2010, 6, 29, 8, 17, 43},
};

std::int64_t UtcOf(const Moment& m) {
  return QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second), Qt::UTC)
      .toSecsSinceEpoch();
}

QAction* ForecastChoice(const MainWindow& window) {
  return window.contextMenu().findChild<QAction*>(QStringLiteral("ViewForecastPlaces"));
}

}  // namespace

class ForecastPlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void theChoiceStandsAfterASeparatorOffAtFirst();
  void offEveryPixelIsTheWindowsOwn_data();
  void offEveryPixelIsTheWindowsOwn();
  void onTheMarkersStandWhereTheForecastPutsThem_data();
  void onTheMarkersStandWhereTheForecastPutsThem();
  void theChoiceIsKept();
  void aChoiceThatCannotBeKeptIsSaidInTheWindow();

 private:
  std::unique_ptr<MainWindow> Open(FakeTimeSource& time, const Moment& m);

  std::unique_ptr<test_support::SettingsHome> settingsHome_;
  FakeTimeSource time_;
  FakeTimeSource otherTime_;
};

void ForecastPlacesTest::init() {
  settingsHome_ = std::make_unique<test_support::SettingsHome>();
  QVERIFY(settingsHome_->isValid());
}

void ForecastPlacesTest::cleanup() {
  settingsHome_.reset();
}

std::unique_ptr<MainWindow> ForecastPlacesTest::Open(FakeTimeSource& time, const Moment& m) {
  time = FakeTimeSource{};
  time.now = *EncodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, 0);
  time.bias = 0;
  auto window = std::make_unique<MainWindow>(time, [](const QUrl&) {});
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    return nullptr;
  }
  return window;
}

void ForecastPlacesTest::theChoiceStandsAfterASeparatorOffAtFirst() {
  const auto window = Open(time_, Moments[2]);
  QVERIFY(window);
  const QMenu* view = window->contextMenu().findChild<QMenu*>(QStringLiteral("ViewMenu"));
  QVERIFY(view != nullptr);
  const QList<QAction*> items = view->actions();
  QCOMPARE(items.size(), 5);
  QVERIFY(items[3]->isSeparator());
  QCOMPARE(items[4], ForecastChoice(*window));
  QCOMPARE(items[4]->text(), QStringLiteral("예보와 같은 위치(&F)"));
  QVERIFY(items[4]->isCheckable());
  QVERIFY(!items[4]->isChecked());
}

void ForecastPlacesTest::offEveryPixelIsTheWindowsOwn_data() {
  QTest::addColumn<int>("moment");
  for (std::size_t i = 0; i < std::size(Moments); ++i) {
    QTest::addRow("%s", Moments[i].what) << static_cast<int>(i);
  }
}

void ForecastPlacesTest::offEveryPixelIsTheWindowsOwn() {
  QFETCH(int, moment);
  const Moment& m = Moments[moment];
  const auto untouched = Open(time_, m);
  const auto toggled = Open(otherTime_, m);
  QVERIFY(untouched && toggled);
  // The plan is the window's own method's, and so is every pixel, before and after the choice
  // has been on.
  const DateTimeFields fields{static_cast<std::uint16_t>(m.year),
                              static_cast<std::uint16_t>(m.month),
                              static_cast<std::uint16_t>(m.day),
                              static_cast<std::uint16_t>(m.hour),
                              static_cast<std::uint16_t>(m.minute),
                              static_cast<std::uint16_t>(m.second),
                              0};
  QCOMPARE(untouched->skyView().plan(), ComputeRefreshPass(fields, 0).plan);
  const QImage before = untouched->grab().toImage();
  QCOMPARE(toggled->grab().toImage(), before);
  ForecastChoice(*toggled)->trigger();
  ForecastChoice(*toggled)->trigger();
  QVERIFY(!ForecastChoice(*toggled)->isChecked());
  QCOMPARE(toggled->skyView().plan(), untouched->skyView().plan());
  QCOMPARE(toggled->grab().toImage(), before);
}

void ForecastPlacesTest::onTheMarkersStandWhereTheForecastPutsThem_data() {
  offEveryPixelIsTheWindowsOwn_data();
}

void ForecastPlacesTest::onTheMarkersStandWhereTheForecastPutsThem() {
  QFETCH(int, moment);
  const Moment& m = Moments[moment];
  const auto window = Open(time_, m);
  QVERIFY(window);
  const ScenePlan own = window->skyView().plan();
  ForecastChoice(*window)->trigger();
  QVERIFY(ForecastChoice(*window)->isChecked());
  const ScenePlan& plan = window->skyView().plan();
  // Every marker where `at --precise` puts it, with its layer.
  const std::int64_t utc = UtcOf(m);
  const io::SkyReport precise = io::ComputeSkyReport(utc, {utc, 0, "UTC"}, true);
  for (std::size_t i = 0; i < 4; ++i) {
    QCOMPARE(plan.satellites.at(i), precise.moons.at(i).pixel);
    QCOMPARE(plan.shadows.at(i), precise.shadows.at(i).pixel);
    QCOMPARE(plan.satelliteTags.at(i), precise.moons.at(i).layer);
    QCOMPARE(plan.shadowTags.at(i), precise.shadows.at(i).layer);
  }
  // At a contact the forecast's moon stands on the limb, where the window's own method has it
  // elsewhere: the strip shows the difference.
  if (moment < 2) {
    QVERIFY(!(plan == own));
  }
  // Off again, the window's own places.
  ForecastChoice(*window)->trigger();
  QCOMPARE(window->skyView().plan(), own);
}

void ForecastPlacesTest::theChoiceIsKept() {
  {
    const auto window = Open(time_, Moments[0]);
    QVERIFY(window);
    ForecastChoice(*window)->trigger();
  }
  const auto again = Open(otherTime_, Moments[0]);
  QVERIFY(again);
  QVERIFY(ForecastChoice(*again)->isChecked());
  const std::int64_t utc = UtcOf(Moments[0]);
  const io::SkyReport precise = io::ComputeSkyReport(utc, {utc, 0, "UTC"}, true);
  for (std::size_t i = 0; i < 4; ++i) {
    QCOMPARE(again->skyView().plan().satellites.at(i), precise.moons.at(i).pixel);
    QCOMPARE(again->skyView().plan().satelliteTags.at(i), precise.moons.at(i).layer);
  }
  ForecastChoice(*again)->trigger();
  const auto third = Open(time_, Moments[0]);
  QVERIFY(third);
  QVERIFY(!ForecastChoice(*third)->isChecked());
}

void ForecastPlacesTest::aChoiceThatCannotBeKeptIsSaidInTheWindow() {
  // The settings' folder is a file: nothing can be written under it, not even by root.
  QFile blocker(settingsHome_->filePath(QStringLiteral("jovilabe")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const auto window = Open(time_, Moments[0]);
  QVERIFY(window);
  QVERIFY(window->findChild<QMessageBox*>(QStringLiteral("SettingsMessageBox")) == nullptr);
  for (const char* choice : {"ViewMirrored", "ViewForecastPlaces"}) {
    window->contextMenu().findChild<QAction*>(QLatin1String(choice))->trigger();
    const auto* message = window->findChild<QMessageBox*>(QStringLiteral("SettingsMessageBox"));
    QVERIFY2(message != nullptr && message->isVisible(), choice);
    QVERIFY(message->text().contains(QStringLiteral("window.ini")));
    const_cast<QMessageBox*>(message)->close();
  }
  // The view changed all the same.
  QCOMPARE(window->skyView().orientation(), ViewOrientation::Mirrored);
  QVERIFY(ForecastChoice(*window)->isChecked());
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::ForecastPlacesTest)
#include "forecast_places_test.moc"
