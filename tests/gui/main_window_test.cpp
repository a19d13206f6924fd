// The main window with an injected clock: layout, the refresh pass, the scene it draws and the
// controls' events.
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "disc.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"
#include "step_arrows.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;
using test_support::IsBlack;
using test_support::ItemNames;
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
  void skyHintsAreTheTopmostItemsUnderThePointer();
  void rightClickAnywhereOpensTheMenu_data();
  void rightClickAnywhereOpensTheMenu();
  void commaLocaleUsesACommaInTheJulianDate();

 private:
  template <typename T>
  T* Find(const QString& name) const {
    return form_->findChild<T*>(name);
  }
  QRect ItemRect(SceneItem item) const { return form_->skyView().itemRect(item); }
  QString DateText() const { return Find<QAbstractButton>("Label2")->text(); }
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
      {"UpDown1", {400, 87, 23, 10}},    {"Shape5", {198, 3, 6, 6}},
      {"Shape8", {198, 27, 6, 6}},
  };
  for (const auto& c : controls) {
    auto* widget = Find<QWidget>(QString::fromLatin1(c.name));
    QVERIFY2(widget != nullptr, c.name);
    QCOMPARE(widget->geometry(), c.geometry);
  }
  // The sky view's items at their laid-out places; the spare picture is never drawn.
  const struct {
    SceneItem item;
    QRect geometry;
  } items[] = {
      {SceneItem::Jupiter, {204, 24, 17, 16}}, {SceneItem::SparePicture, {406, 37, 24, 23}},
      {SceneItem::Satellite1, {8, 8, 6, 6}},   {SceneItem::Satellite4, {32, 8, 6, 6}},
      {SceneItem::Shadow1, {8, 24, 4, 4}},     {SceneItem::Shadow4, {23, 24, 4, 4}},
      {SceneItem::Number1, {7, 32, 6, 9}},     {SceneItem::Number4, {29, 32, 6, 9}},
  };
  for (const auto& i : items) {
    QCOMPARE(ItemRect(i.item), i.geometry);
  }
  QVERIFY(!form_->skyView().isDrawn(SceneItem::SparePicture));
  // The arrows are a pair of stock arrow buttons that repeat while held.
  for (const auto button : {StepArrows::Button::Prev, StepArrows::Button::Next}) {
    const QToolButton& arrow = Find<StepArrows>("UpDown1")->button(button);
    QCOMPARE(arrow.arrowType(),
             button == StepArrows::Button::Prev ? Qt::LeftArrow : Qt::RightArrow);
    QVERIFY(arrow.autoRepeat());
  }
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
  QCOMPARE(Find<QAbstractButton>("Label2")->font().pixelSize(), 11);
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
    SceneItem item;
    QPoint position;
    int tag;
  } expected[] = {
      {SceneItem::Satellite1, {221, 28}, 1}, {SceneItem::Satellite2, {259, 32}, 13},
      {SceneItem::Satellite3, {102, 27}, 5}, {SceneItem::Satellite4, {406, 26}, 3},
      {SceneItem::Shadow1, {231, 27}, 1},    {SceneItem::Shadow2, {274, 31}, 1},
      {SceneItem::Shadow3, {127, 26}, 1},    {SceneItem::Shadow4, {449, 24}, 1},
  };
  const ScenePlan& plan = form_->skyView().plan();
  for (std::size_t i = 0; i < 8; ++i) {
    QCOMPARE(ItemRect(expected[i].item).topLeft(), expected[i].position);
    QCOMPARE(ItemRect(expected[i].item).width(), i < 4 ? 6 : 4);
    QCOMPARE(i < 4 ? plan.satelliteTags[i] : plan.shadowTags[i - 4], expected[i].tag);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    QCOMPARE(ItemRect(NumberItem(i)).topLeft(),
             ItemRect(SatelliteItem(i)).topLeft() + QPoint(1, -12));
  }
  auto* data = Find<QWidget>("DataPanel");
  QCOMPARE(data->findChild<QLabel*>("Label1")->text(),
           QStringLiteral("Julian Date : 2455376.8456366"));
  QCOMPARE(DateText(), QStringLiteral("Date time    : 2010-06-29 17:17:43"));
}

void MainWindowTest::firstPassStacksThePanel() {
  Show();
  QCOMPARE(ItemNames(form_->skyView().plan().order),
           (QStringList{"Callisto's shadow", "Ganymede's shadow", "Europa's shadow", "Io's shadow",
                        "Callisto's number", "Callisto", "Ganymede's number", "Ganymede",
                        "Io's number", "Io", "spare", "Jupiter", "Europa", "Europa's number"}));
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
  for (std::size_t i = 0; i < 4; ++i) {
    lit += ItemRect(SatelliteItem(i));
    lit += ItemRect(NumberItem(i));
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
  const QRect shadow = ItemRect(SceneItem::Shadow1);
  QCOMPARE(form_->skyView().plan().shadowTags[0], 12);
  const QRect picture(204, 24, 17, 16);
  QVERIFY(picture.contains(shadow));
  QCOMPARE(form_->skyView().plan().order.back(), SceneItem::Shadow1);
  const QImage image = Find<QWidget>("JupiterPanel")->grab().toImage();
  const QPoint centre = shadow.topLeft() + QPoint(2, 2);
  QVERIFY(IsBlack(image.pixel(centre)));
  // Beneath the shadow the same pixel is the disk's.
  QVERIFY(!IsBlack(form_->skyView().jupiterPicture().toImage().pixel(centre - picture.topLeft())));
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
  QToolButton* right = &arrows->button(StepArrows::Button::Next);
  QToolButton* left = &arrows->button(StepArrows::Button::Prev);
  QCOMPARE(right->geometry().translated(arrows->pos()).right(), 422);
  QCOMPARE(left->geometry().translated(arrows->pos()).left(), 400);
  QTest::mouseClick(right, Qt::LeftButton);
  QCOMPARE(arrows->position(), 1);
  QCOMPARE(form_->clock().StepMinutes(), 10);
  arrows->setPosition(40);
  QTest::mouseClick(right, Qt::LeftButton);
  QCOMPARE(arrows->position(), -40);
  QCOMPARE(form_->clock().StepMinutes(), -400);
  QTest::mouseClick(left, Qt::LeftButton);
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
  auto* label = Find<QAbstractButton>("Label2");
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 5));
  QCOMPARE(form_->clock().SimDateTime(), time_.now);
  QCOMPARE(label->text(), QStringLiteral("Date time    : 2024-03-05 14:07:33"));
  // A press that is let go outside the text is no click.
  time_.now = *EncodeDateTime(2030, 1, 1, 0, 0, 0, 0);
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(10, label->height() + 20));
  QCOMPARE(form_->clock().Fields().Year, 2024);
  // Space presses it as any button.
  label->setFocus();
  QTest::keyClick(label, Qt::Key_Space);
  QCOMPARE(form_->clock().Fields().Year, 2030);
  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 0);
  label->click();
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
  QCOMPARE(DateText(), QStringLiteral("Date time    : 2010-06-29 17:17:44"));
}

void MainWindowTest::hintsWhereListedAndNowhereElse() {
  const QMap<QString, QString> expected = {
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
  // The sky view's items give theirs as the pointer rests on them.
  for (std::size_t i = 0; i < SceneItemCount; ++i) {
    const auto item = static_cast<SceneItem>(i);
    const QString hint = SkyView::hint(item);
    if (i < 4) {
      QCOMPARE(hint, test_support::ItemName(item));
    } else if (i >= 8 && i < 12) {
      QCOMPARE(hint, test_support::ItemName(item));
    } else {
      QVERIFY2(hint.isEmpty(), qPrintable(hint));
    }
  }
}

void MainWindowTest::skyHintsAreTheTopmostItemsUnderThePointer() {
  Show();
  SkyView& sky = form_->skyView();
  const auto rest = [&](const QPoint& at) -> QString {
    QToolTip::hideText();
    // A tip goes after a short delay.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
      return QStringLiteral("(the last tip stayed)");
    }
    QHelpEvent event(QEvent::ToolTip, at, sky.mapToGlobal(at));
    QApplication::sendEvent(&sky, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // Every marker of the worked moment that lies on the panel, each clear of the others.
  for (const SceneItem item :
       {SceneItem::Satellite1, SceneItem::Satellite2, SceneItem::Satellite3, SceneItem::Satellite4,
        SceneItem::Shadow1, SceneItem::Shadow2, SceneItem::Shadow3}) {
    QCOMPARE(rest(ItemRect(item).center()), test_support::ItemName(item));
  }
  // Jupiter's picture, a number and the black sky have none.
  for (const QPoint& at : {QPoint(212, 31), ItemRect(SceneItem::Number1).center(), QPoint(5, 60)}) {
    QCOMPARE(rest(at), QString());
  }
  // With the numbers hidden, the pointer on Io's number rests on the sky.
  form_->contextMenu().findChild<QAction*>("N2")->trigger();
  QCOMPARE(rest(ItemRect(SceneItem::Number1).center()), QString());
}

void MainWindowTest::rightClickAnywhereOpensTheMenu_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("item");  // an item of the sky view to click on, or -1
  for (const char* name : {"JupiterPanel", "DataPanel", "Shape5", "Label4", "Label2", "Label3"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << -1;
  }
  for (const SceneItem item :
       {SceneItem::Jupiter, SceneItem::Satellite1, SceneItem::Shadow1, SceneItem::Number1}) {
    QTest::newRow(qPrintable(test_support::ItemName(item)))
        << QStringLiteral("JupiterPanel") << static_cast<int>(item);
  }
}

void MainWindowTest::rightClickAnywhereOpensTheMenu() {
  QFETCH(QString, target);
  QFETCH(int, item);
  Show();
  auto* widget = Find<QWidget>(target);
  QVERIFY(widget != nullptr);
  QMenu& menu = form_->contextMenu();
  QVERIFY(!menu.isVisible());
  const QPoint local = item < 0 ? QPoint(1, 1) : ItemRect(static_cast<SceneItem>(item)).center();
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
