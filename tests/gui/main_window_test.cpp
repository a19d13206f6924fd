// The main window with an injected clock: layout, the refresh pass, the scene it draws and the
// controls' events.
#include <QtTest>

#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "disc.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"
#include "step_arrows.hpp"

namespace jovilabe {

using test_support::ChildOrder;
using test_support::FakeTimeSource;
using test_support::IsBlack;
using test_support::OneSecondNs;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void layoutAfterCreation();
  void upperPanelIsBlackBeforeTheFirstShow();
  void firstPassPlacesAndTagsTheMarkers();
  void firstPassStacksThePanel();
  void traceLinesOfAPass();
  void traceIsOffByDefault();
  void grabShowsTheSceneAtTheExampleMoment();
  void shadowOnTheDiskCoversThePicture();
  void stepTextEndsAt395_data();
  void stepTextEndsAt395();
  void arrowsWrapAndSetTheStep();
  void clickOnTheDateResetsToThePresentAndKeepsTheStep();
  void timerTicksAdvanceTheClock();
  void hintsWhereListedAndNowhereElse();
  void rightClickAnywhereOpensTheMenu_data();
  void rightClickAnywhereOpensTheMenu();
  void commaLocaleUsesACommaInTheJulianDate();

 private:
  template <typename T>
  T* Find(const QString& name) const {
    return form_->findChild<T*>(name);
  }
  void Show();
  void CaptureTrace();

  FakeTimeSource time_;
  std::unique_ptr<MainWindow> form_;
  static inline QStringList trace_;
};

// Collects the refresh pass's diagnostic lines, which the window writes to its logging
// category once that is switched on.
void MainWindowTest::CaptureTrace() {
  QLoggingCategory::setFilterRules(QStringLiteral("jovilabe.refresh.debug=true"));
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QByteArray(context.category) == "jovilabe.refresh") {
      trace_ << text;
    }
  });
}

void MainWindowTest::init() {
  time_ = FakeTimeSource{};
  trace_.clear();
  form_ = std::make_unique<MainWindow>(time_);
}

void MainWindowTest::cleanup() {
  form_.reset();
  qInstallMessageHandler(nullptr);
  QLoggingCategory::setFilterRules(QString());
}

void MainWindowTest::Show() {
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void MainWindowTest::layoutAfterCreation() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("목성의 위성"));
  QCOMPARE(form_->size(), QSize(430, 104));
  QCOMPARE(form_->minimumSize(), QSize(430, 104));
  QCOMPARE(form_->maximumSize(), QSize(430, 104));
  QVERIFY(!(form_->windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);

  const struct {
    const char* name;
    QRect geometry;
  } controls[] = {
      {"JupiterPanel", {0, 0, 430, 68}}, {"DataPanel", {0, 68, 430, 36}},
      {"UpDown1", {400, 87, 23, 10}},    {"Shape0", {204, 24, 17, 16}},
      {"Shape0_1", {406, 37, 24, 23}},   {"Shape5", {198, 3, 6, 6}},
      {"Shape8", {198, 27, 6, 6}},
  };
  for (const auto& c : controls) {
    auto* widget = Find<QWidget>(QString::fromLatin1(c.name));
    QVERIFY2(widget != nullptr, c.name);
    QCOMPARE(widget->geometry(), c.geometry);
  }
  QVERIFY(Find<QWidget>("Shape0_1")->isHidden());
  QVERIFY(!Find<QTimer>("Timer1")->isActive());
  QCOMPARE(Find<QTimer>("Timer1")->interval(), 1000);
  QCOMPARE(Find<StepArrows>("UpDown1")->position(), 0);

  auto* data = Find<QWidget>("DataPanel");
  QCOMPARE(data->palette().color(QPalette::Window), QColor(Qt::black));
  QVERIFY(data->autoFillBackground());
  QCOMPARE(data->findChild<QLabel*>("Label3")->text(), QStringLiteral("Real time"));
  QCOMPARE(data->findChild<QLabel*>("Label4")->text(), QStringLiteral("Io"));
  QCOMPARE(data->findChild<QLabel*>("Label7")->text(), QStringLiteral("Callisto"));
  QCOMPARE(data->findChild<QLabel*>("Label7")->pos(), QPoint(207, 24));
  QCOMPARE(data->findChild<QLabel*>("Label1")->font().pixelSize(), 11);
  QCOMPARE(data->findChild<QLabel*>("Label4")->font().pixelSize(), 8);
  QCOMPARE(Find<QLabel>("ShapeLbl1")->font().pixelSize(), 8);
  QVERIFY(Find<QLabel>("ShapeLbl1")->font().bold());
}

void MainWindowTest::upperPanelIsBlackBeforeTheFirstShow() {
  auto* panel = Find<QWidget>("JupiterPanel");
  QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
  const QImage image = panel->grab().toImage();
  QVERIFY(IsBlack(image.pixel(100, 60)));
  QVERIFY(IsBlack(image.pixel(429, 0)));
}

void MainWindowTest::firstPassPlacesAndTagsTheMarkers() {
  Show();
  QVERIFY(Find<QTimer>("Timer1")->isActive());
  // 2010-06-29 17:17 at bias -540: the satellites and shadows of the first worked moment.
  const struct {
    const char* name;
    QPoint position;
    int tag;
  } expected[] = {
      {"Shape1", {221, 28}, 1},  {"Shape2", {259, 32}, 13}, {"Shape3", {102, 27}, 5},
      {"Shape4", {406, 26}, 3},  {"Shape11", {231, 27}, 1}, {"Shape12", {274, 31}, 1},
      {"Shape13", {127, 26}, 1}, {"Shape14", {449, 24}, 1},
  };
  const ScenePlan& plan = form_->skyView().plan();
  for (std::size_t i = 0; i < 8; ++i) {
    auto* marker = Find<Disc>(QString::fromLatin1(expected[i].name));
    QCOMPARE(marker->pos(), expected[i].position);
    QCOMPARE(i < 4 ? plan.satelliteTags[i] : plan.shadowTags[i - 4], expected[i].tag);
  }
  for (int i = 1; i <= 4; ++i) {
    QCOMPARE(Find<QLabel>(QStringLiteral("ShapeLbl%1").arg(i))->pos(),
             Find<Disc>(QStringLiteral("Shape%1").arg(i))->pos() + QPoint(1, -12));
  }
  auto* data = Find<QWidget>("DataPanel");
  QCOMPARE(data->findChild<QLabel*>("Label1")->text(),
           QStringLiteral("Julian Date : 2455376.8456366"));
  QCOMPARE(data->findChild<QLabel*>("Label2")->text(),
           QStringLiteral("Date time    : 2010-06-29 17:17:43"));
}

void MainWindowTest::firstPassStacksThePanel() {
  Show();
  QCOMPARE(
      ChildOrder(*Find<QWidget>("JupiterPanel")),
      (QStringList{"Shape14", "Shape13", "Shape12", "Shape11", "ShapeLbl4", "Shape4", "ShapeLbl3",
                   "Shape3", "ShapeLbl1", "Shape1", "Shape0_1", "Shape0", "Shape2", "ShapeLbl2"}));
}

void MainWindowTest::traceLinesOfAPass() {
  CaptureTrace();
  Show();
  QCOMPARE(trace_, (QStringList{
                       "JD(율리우스력): 2455376.500000\r\n",
                       "System II longitude(°): 256",
                       "Distance(a.u): 4.78",
                       "Angular size(arcsec): 41.20",
                       "Magnitude: -2.50",
                       "Io layer: 1",
                       "europa layer: 13",
                       "ganymede layer: 5",
                       "callisto layer: 3",
                       "Io shadow layer: 1",
                       "europa shadow layer: 1",
                       "ganymede shadow layer: 1",
                       "callisto shadow layer: 1",
                   }));
  // A pass changes nothing of the clock.
  const TDateTime before = form_->clock().SimDateTime();
  trace_.clear();
  time_.steady += OneSecondNs;
  test_support::FireTimer(*Find<QTimer>("Timer1"));
  QCOMPARE(trace_.size(), 13);
  QCOMPARE(form_->clock().Fields().Second, 44);
  QVERIFY(form_->clock().SimDateTime() > before);
}

void MainWindowTest::traceIsOffByDefault() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QByteArray(context.category) == "jovilabe.refresh") {
      trace_ << text;
    }
  });
  Show();
  test_support::FireTimer(*Find<QTimer>("Timer1"));
  QVERIFY2(trace_.isEmpty(), qPrintable(trace_.join(u'|')));
}

void MainWindowTest::grabShowsTheSceneAtTheExampleMoment() {
  Show();
  const QImage image = Find<QWidget>("JupiterPanel")->grab().toImage();
  // Io stands just right of the disk, behind it in the paint order but clear of its pixels.
  const QColor io = image.pixelColor(224, 31);
  QCOMPARE(io, QColor(255, 128, 64));
  // The picture covers 204..220 × 24..39 with the disk's colours.
  int disk = 0;
  for (int y = 24; y <= 39; ++y) {
    for (int x = 204; x <= 220; ++x) {
      disk += IsBlack(image.pixel(x, y)) ? 0 : 1;
    }
  }
  QVERIFY2(disk > 17 * 16 / 2, qPrintable(QString::number(disk)));
  // Everything else is black but the markers and their number labels.
  QRegion lit(QRect(204, 24, 17, 16));
  for (const char* name : {"Shape1", "Shape2", "Shape3", "Shape4", "ShapeLbl1", "ShapeLbl2",
                           "ShapeLbl3", "ShapeLbl4"}) {
    lit += Find<QWidget>(QString::fromLatin1(name))->geometry();
  }
  int stray = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!lit.contains(QPoint(x, y)) && !IsBlack(image.pixel(x, y))) {
        ++stray;
      }
    }
  }
  QCOMPARE(stray, 0);
}

void MainWindowTest::shadowOnTheDiskCoversThePicture() {
  // 2010-06-30 04:47 at bias 0 is d = 3832.70007: Io's shadow on the disk.
  time_.now = *EncodeDateTime(2010, 6, 30, 4, 47, 0, 0);
  time_.bias = 0;
  Show();
  auto* shadow = Find<Disc>("Shape11");
  QCOMPARE(form_->skyView().plan().shadowTags[0], 12);
  const QRect picture(204, 24, 17, 16);
  QVERIFY(picture.contains(shadow->geometry()));
  QCOMPARE(ChildOrder(*Find<QWidget>("JupiterPanel")).last(), QStringLiteral("Shape11"));
  const QImage image = Find<QWidget>("JupiterPanel")->grab().toImage();
  const QPoint centre = shadow->geometry().topLeft() + QPoint(2, 2);
  QVERIFY(IsBlack(image.pixel(centre)));
  // Without the shadow the same pixel is the disk's.
  shadow->hide();
  QVERIFY(!IsBlack(Find<QWidget>("JupiterPanel")->grab().toImage().pixel(centre)));
}

void MainWindowTest::stepTextEndsAt395_data() {
  QTest::addColumn<int>("clicks");
  QTest::addColumn<QString>("text");
  QTest::newRow("Real time") << 0 << "Real time";
  QTest::newRow("+400 min") << 40 << "+400 min";
  QTest::newRow("-400 min") << 41 << "-400 min";
  QTest::newRow("+10 min") << 1 << "+10 min";
}

void MainWindowTest::stepTextEndsAt395() {
  QFETCH(int, clicks);
  QFETCH(QString, text);
  Show();
  auto* arrows = Find<StepArrows>("UpDown1");
  for (int i = 0; i < clicks; ++i) {
    arrows->click(StepArrows::Button::Next);
  }
  auto* label = Find<QWidget>("DataPanel")->findChild<QLabel*>("Label3");
  QCOMPARE(label->text(), text);
  QCOMPARE(label->geometry().left() + label->geometry().width(), 395);
}

void MainWindowTest::arrowsWrapAndSetTheStep() {
  Show();
  auto* arrows = Find<StepArrows>("UpDown1");
  const QPoint right(arrows->width() - 3, arrows->height() / 2);
  const QPoint left(3, arrows->height() / 2);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, right);
  QCOMPARE(arrows->position(), 1);
  QCOMPARE(form_->clock().StepMinutes(), 10);
  arrows->setPosition(40);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, right);
  QCOMPARE(arrows->position(), -40);
  QCOMPARE(form_->clock().StepMinutes(), -400);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, left);
  QCOMPARE(arrows->position(), 40);
  QCOMPARE(form_->clock().StepMinutes(), 400);
  // Setting the step shows nothing new but the step until the next tick.
  QCOMPARE(form_->clock().Fields().Minute, 17);
}

void MainWindowTest::clickOnTheDateResetsToThePresentAndKeepsTheStep() {
  Show();
  auto* arrows = Find<StepArrows>("UpDown1");
  for (int i = 0; i < 6; ++i) {
    arrows->click(StepArrows::Button::Next);
  }
  test_support::FireTimer(*Find<QTimer>("Timer1"));
  QCOMPARE(form_->clock().Fields().Hour, 18);
  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 0);
  auto* label = Find<QWidget>("DataPanel")->findChild<QLabel*>("Label2");
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 5));
  QCOMPARE(form_->clock().SimDateTime(), time_.now);
  QCOMPARE(label->text(), QStringLiteral("Date time    : 2024-03-05 14:07:33"));
  QCOMPARE(form_->clock().StepMinutes(), 60);
  // A right-click is no reset.
  time_.now = *EncodeDateTime(2030, 1, 1, 0, 0, 0, 0);
  QTest::mouseClick(label, Qt::RightButton, {}, QPoint(10, 5));
  QCOMPARE(form_->clock().Fields().Year, 2024);
}

void MainWindowTest::timerTicksAdvanceTheClock() {
  Show();
  auto* timer = Find<QTimer>("Timer1");
  time_.steady += OneSecondNs;
  test_support::FireTimer(*timer);
  QCOMPARE(Find<QWidget>("DataPanel")->findChild<QLabel*>("Label2")->text(),
           QStringLiteral("Date time    : 2010-06-29 17:17:44"));
}

void MainWindowTest::hintsWhereListedAndNowhereElse() {
  const QMap<QString, QString> expected = {
      {"Shape1", "Io"},
      {"Shape2", "Europa"},
      {"Shape3", "Ganymede"},
      {"Shape4", "Callisto"},
      {"Shape11", "Io's shadow"},
      {"Shape12", "Europa's shadow"},
      {"Shape13", "Ganymede's shadow"},
      {"Shape14", "Callisto's shadow"},
      {"Shape5", "Io"},
      {"Shape6", "Europa"},
      {"Shape7", "Ganymede"},
      {"Shape8", "Callisto"},
      {"Label2", "Set Current Date & time"},
  };
  QMap<QString, QString> hints;
  const auto widgets = form_->findChildren<QWidget*>();
  for (const QWidget* widget : widgets) {
    if (widget->window() == form_.get() && !widget->toolTip().isEmpty()) {
      hints.insert(widget->objectName(), widget->toolTip());
    }
  }
  QCOMPARE(hints, expected);
  QVERIFY(form_->toolTip().isEmpty());
}

void MainWindowTest::rightClickAnywhereOpensTheMenu_data() {
  QTest::addColumn<QString>("target");
  for (const char* name : {"JupiterPanel", "DataPanel", "Shape0", "Shape1", "Shape11", "ShapeLbl1",
                           "Shape5", "Label4", "Label2", "Label3"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void MainWindowTest::rightClickAnywhereOpensTheMenu() {
  QFETCH(QString, target);
  Show();
  auto* widget = Find<QWidget>(target);
  QVERIFY(widget != nullptr);
  QMenu& menu = form_->contextMenu();
  QVERIFY(!menu.isVisible());
  const QPoint local(1, 1);
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
  QApplication::sendEvent(widget, &event);
  QVERIFY(menu.isVisible());
  menu.close();
}

void MainWindowTest::commaLocaleUsesACommaInTheJulianDate() {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  form_ = std::make_unique<MainWindow>(time_);
  QLocale::setDefault(QLocale::c());
  CaptureTrace();
  Show();
  QCOMPARE(Find<QWidget>("DataPanel")->findChild<QLabel*>("Label1")->text(),
           QStringLiteral("Julian Date : 2455376,8456366"));
  QCOMPARE(trace_.at(2), QStringLiteral("Distance(a.u): 4,78"));
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::MainWindowTest)
#include "main_window_test.moc"
