// The context menu's commands and the date and time dialog, with an injected clock.
#include <QtTest>

#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <functional>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>

#include "clamping_spin_box.hpp"
#include "date_time_dialog.hpp"
#include "disc.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"
#include "step_arrows.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;
using test_support::OneSecondNs;

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void menuItemsInOrder();
  void viewMenuOffersThreeExclusiveOrientations();
  void orientationIsRestoredAndTheNumbersStartOn_data();
  void orientationIsRestoredAndTheNumbersStartOn();
  void unknownStoredOrientationShowsTheSky_data();
  void unknownStoredOrientationShowsTheSky();
  void orientationThatCannotBeKeptStillTurnsTheView();
  void setToTheCurrentTimeAfterSteppingAndSetting();
  void setToTheCurrentTimeInRealTimeRedrawsAtOnce();
  void showNumbersTogglesAndHiddenLabelsFollow();
  void homePageOpensTheAddressWithItsPath();

  void dialogLayout();
  void dialogOpensWithTheClockFields();
  void okSetsTheMomentOneStepLater_data();
  void okSetsTheMomentOneStepLater();
  void impossibleDatesAreRefused_data();
  void impossibleDatesAreRefused();
  void clockRunsWhileTheDialogIsOpen();
  void closingOrEscapeChangesNothing_data();
  void closingOrEscapeChangesNothing();
  void enterInAFieldDoesNotPressOk();
  void typedValuesAreClampedWhenTheFieldLosesFocus();
  void fieldTextReadsAsAnInteger_data();
  void fieldTextReadsAsAnInteger();
  void yearOutsideTheFieldRangeShowsAsItsBound();

 private:
  template <typename T>
  T* Find(const QString& name) const {
    return form_->findChild<T*>(name);
  }
  QAction* Action(const char* name) const {
    return form_->contextMenu().findChild<QAction*>(QString::fromLatin1(name));
  }
  QString DateText() const { return Find<QAbstractButton>("Label2")->text(); }
  ClampingSpinBox* Field(int n) const {
    return form_->dateDialog().findChild<ClampingSpinBox*>(QStringLiteral("SpinEdit%1").arg(n));
  }
  // Opens the dialog through its menu item and runs `inDialog` inside its modal loop.
  void RunDialog(const std::function<void(DateTimeDialog&)>& inDialog);
  void SetFields(int year, int month, int day, int hour, int minute);
  void PressOk();
  void Tick(int seconds = 1);

  void Restart();

  FakeTimeSource time_;
  std::unique_ptr<test_support::SettingsHome> settingsHome_;
  std::unique_ptr<MainWindow> form_;
  QList<QUrl> opened_;
};

void CommandsTest::init() {
  time_ = FakeTimeSource{};
  opened_.clear();
  // Each test keeps the window's settings in a folder of its own.
  settingsHome_ = std::make_unique<test_support::SettingsHome>();
  QVERIFY(settingsHome_->isValid());
  Restart();
}

void CommandsTest::cleanup() {
  form_.reset();
  settingsHome_.reset();
}

// Closes the window, if one is open, and starts it anew, as the next run of the program would.
void CommandsTest::Restart() {
  form_.reset();
  form_ = std::make_unique<MainWindow>(time_, [this](const QUrl& url) { opened_ << url; });
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void CommandsTest::Tick(int seconds) {
  time_.steady += seconds * OneSecondNs;
  test_support::FireTimer(*Find<QTimer>("Timer1"));
}

void CommandsTest::RunDialog(const std::function<void(DateTimeDialog&)>& inDialog) {
  bool ran = false;
  QTimer::singleShot(0, this, [&] {
    DateTimeDialog& dialog = form_->dateDialog();
    QVERIFY(dialog.isVisible());
    ran = true;
    inDialog(dialog);
    if (dialog.isVisible()) {
      dialog.reject();  // a failed check must not leave the modal loop running
    }
  });
  Action("N3")->trigger();
  QVERIFY(ran);
}

void CommandsTest::SetFields(int year, int month, int day, int hour, int minute) {
  const int values[] = {year, month, day, hour, minute};
  for (int i = 0; i < 5; ++i) {
    Field(i + 1)->setValue(values[i]);
  }
}

void CommandsTest::PressOk() {
  auto* ok = form_->dateDialog().findChild<QPushButton*>("Button1");
  QTest::mouseClick(ok, Qt::LeftButton);
}

void CommandsTest::menuItemsInOrder() {
  // The menu's own items keep their order, captions and accelerators; the commands added
  // since stand between the numbers' item and the separator.
  const QList<QAction*> items = form_->contextMenu().actions();
  const QStringList names = {"N1", "N3", "N2", "N4", "HomePageItem"};
  const QStringList captions = {"현재시간으로 설정(&T)", "사용자 정의 날짜 설정(&C)",
                                "위성에 숫자 보이기(&N)", "", HomePageAddress()};
  QList<QAction*> specified;
  for (QAction* item : items) {
    if (names.contains(item->objectName())) {
      specified << item;
    }
  }
  QCOMPARE(specified.size(), 5);
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(specified[i]->objectName(), names[i]);
    QCOMPARE(specified[i]->text(), captions[i]);
  }
  QCOMPARE(items.indexOf(specified[0]), 0);
  QCOMPARE(items.indexOf(specified[1]), 1);
  QCOMPARE(items.indexOf(specified[2]), 2);
  QCOMPARE(items.last(), specified[4]);
  QCOMPARE(items.indexOf(specified[3]), items.size() - 2);
  QVERIFY(specified[3]->isSeparator());
  QVERIFY(specified[2]->isCheckable());
  QVERIFY(specified[2]->isChecked());
  QVERIFY(!specified[0]->isCheckable());
  // The events list and the observing place come right after the numbers' item, later
  // commands after those two.
  QCOMPARE(items[3]->objectName(), QStringLiteral("EventsItem"));
  QCOMPARE(items[3]->text(), QStringLiteral("위성 현상 목록(&E)..."));
  QCOMPARE(items[4]->objectName(), QStringLiteral("SiteItem"));
  QCOMPARE(items[4]->text(), QStringLiteral("관측 장소 설정(&S)..."));
  QVERIFY(!items[3]->isCheckable());
  QVERIFY(!items[4]->isCheckable());
  QVERIFY(!HomePageAddress().contains(QStringLiteral("/64")));
  // The view's submenu is among the added ones, after the numbers' item.
  auto* view = form_->contextMenu().findChild<QMenu*>("ViewMenu");
  QVERIFY(view);
  QVERIFY(items.indexOf(view->menuAction()) > 4);
  QVERIFY(items.indexOf(view->menuAction()) < items.size() - 2);
  QCOMPARE(view->menuAction()->text(), QStringLiteral("망원경 시야(&V)"));
  // The chart right after the view's submenu, before the separator; not made until opened.
  const qsizetype chart = items.indexOf(view->menuAction()) + 1;
  QCOMPARE(items[chart]->objectName(), QStringLiteral("ChartItem"));
  QCOMPARE(items[chart]->text(), QStringLiteral("위성 위치 도표(&G)..."));
  QVERIFY(!items[chart]->isCheckable());
  QCOMPARE(items[chart + 1], specified[3]);
  QVERIFY(form_->chartWindow() == nullptr);
}

void CommandsTest::viewMenuOffersThreeExclusiveOrientations() {
  auto* view = form_->contextMenu().findChild<QMenu*>("ViewMenu");
  QVERIFY(view);
  // Three orientations, then a separator and the forecast's places (forecast_places_test.cpp).
  const QList<QAction*> choices = view->actions();
  QCOMPARE(choices.size(), 5);
  const QStringList names = {"ViewSky", "ViewMirrored", "ViewTurned"};
  const QStringList captions = {"하늘 그대로(&N)", "좌우 반전 — 대각 거울(&M)",
                                "180° 회전 — 도립 망원경(&R)"};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(choices[i]->objectName(), names[i]);
    QCOMPARE(choices[i]->text(), captions[i]);
    QVERIFY(choices[i]->isCheckable());
    QCOMPARE(choices[i]->isChecked(), i == 0);  // the sky as seen by eye at the first start
  }
  const ViewOrientation orientations[] = {ViewOrientation::Sky, ViewOrientation::Mirrored,
                                          ViewOrientation::Turned};
  for (const int pick : {1, 2, 0, 2}) {
    choices[pick]->trigger();
    QCOMPARE(form_->skyView().orientation(), orientations[pick]);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(choices[i]->isChecked(), i == pick);
    }
  }
  // Picking the checked one again keeps it.
  choices[2]->trigger();
  QVERIFY(choices[2]->isChecked());
  QCOMPARE(form_->skyView().orientation(), ViewOrientation::Turned);
}

void CommandsTest::orientationIsRestoredAndTheNumbersStartOn_data() {
  QTest::addColumn<QString>("choice");
  QTest::addColumn<int>("orientation");
  QTest::newRow("mirrored") << "ViewMirrored" << int(ViewOrientation::Mirrored);
  QTest::newRow("turned") << "ViewTurned" << int(ViewOrientation::Turned);
  QTest::newRow("back to the sky") << "ViewSky" << int(ViewOrientation::Sky);
}

void CommandsTest::orientationIsRestoredAndTheNumbersStartOn() {
  QFETCH(QString, choice);
  QFETCH(int, orientation);
  Action("ViewTurned")->trigger();  // a choice before the last, which the last replaces
  Action(qPrintable(choice))->trigger();
  Action("N2")->trigger();
  QVERIFY(!Action("N2")->isChecked());
  Restart();
  QCOMPARE(int(form_->skyView().orientation()), orientation);
  QVERIFY(Action(qPrintable(choice))->isChecked());
  QVERIFY(Action("N2")->isChecked());
  QVERIFY(form_->skyView().numbersVisible());
  // In the window's own file, not the command line's configuration.
  const QString file = settingsHome_->filePath(QStringLiteral("jovilabe/window.ini"));
  QVERIFY2(QFile::exists(file), qPrintable(file));
  QVERIFY(!QFile::exists(settingsHome_->filePath(QStringLiteral("jovilabe/jovilabe.ini"))));
}

void CommandsTest::unknownStoredOrientationShowsTheSky_data() {
  QTest::addColumn<QString>("stored");
  QTest::newRow("a word of no orientation") << "sideways";
  QTest::newRow("a number") << "2";
  QTest::newRow("another case") << "Mirrored";
  QTest::newRow("empty") << "";
}

void CommandsTest::unknownStoredOrientationShowsTheSky() {
  QFETCH(QString, stored);
  {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("jovilabe"),
                       QStringLiteral("window"));
    settings.setValue(QStringLiteral("view/orientation"), stored);
  }
  Restart();
  QCOMPARE(form_->skyView().orientation(), ViewOrientation::Sky);
  QVERIFY(Action("ViewSky")->isChecked());
  // A choice made then is kept over it.
  Action("ViewMirrored")->trigger();
  Restart();
  QCOMPARE(form_->skyView().orientation(), ViewOrientation::Mirrored);
}

void CommandsTest::orientationThatCannotBeKeptStillTurnsTheView() {
  // The settings folder lies under a plain file, so nothing can be written there.
  const QString blocker = settingsHome_->filePath(QStringLiteral("a file"));
  {
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker);
  QTest::ignoreMessage(QtWarningMsg,
                       QRegularExpression(QStringLiteral("could not keep the view's orientation")));
  Action("ViewMirrored")->trigger();
  QCOMPARE(form_->skyView().orientation(), ViewOrientation::Mirrored);
  QVERIFY(Action("ViewMirrored")->isChecked());
  // The next start knows nothing of it and shows the sky.
  Restart();
  QCOMPARE(form_->skyView().orientation(), ViewOrientation::Sky);
}

void CommandsTest::setToTheCurrentTimeAfterSteppingAndSetting() {
  auto* arrows = Find<StepArrows>("UpDown1");
  for (int i = 0; i < 20; ++i) {
    arrows->click(StepArrows::Button::Prev);
  }
  QCOMPARE(form_->clock().StepMinutes(), -200);
  RunDialog([&](DateTimeDialog&) {
    SetFields(1999, 12, 31, 23, 0);
    PressOk();
  });
  QCOMPARE(form_->clock().Fields().Hour, 19);  // 23:00 minus one step of 200 minutes

  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 500);
  Action("N1")->trigger();
  QCOMPARE(arrows->position(), 0);
  QCOMPARE(form_->clock().StepMinutes(), 0);
  QCOMPARE(Find<QWidget>("DataPanel")->findChild<QLabel*>("Label3")->text(),
           QStringLiteral("Real time"));
  QCOMPARE(form_->clock().SimDateTime(), time_.now);
  Tick();
  QCOMPARE(form_->clock().Fields(), (DateTimeFields{2024, 3, 5, 14, 7, 34, 500}));
}

void CommandsTest::setToTheCurrentTimeInRealTimeRedrawsAtOnce() {
  time_.now = *EncodeDateTime(2010, 6, 30, 4, 47, 0, 0);
  time_.bias = 0;
  Action("N1")->trigger();
  QCOMPARE(DateText(), QStringLiteral("Date time    : 2010-06-30  4:47:00"));
  QCOMPARE(form_->skyView().plan().shadowTags[0], 12);  // the scene is of the new moment
}

void CommandsTest::showNumbersTogglesAndHiddenLabelsFollow() {
  QAction* n2 = Action("N2");
  const SkyView& sky = form_->skyView();
  const auto label = [&] { return sky.itemRect(SceneItem::Number1).topLeft(); };
  const auto marker = [&] { return sky.itemRect(SceneItem::Satellite1).topLeft(); };
  const auto numbersDrawn = [&](bool drawn) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (sky.isDrawn(NumberItem(i)) != drawn) {
        return false;
      }
    }
    return sky.numbersVisible() == drawn;
  };
  n2->trigger();
  QVERIFY(!n2->isChecked());
  QVERIFY(numbersDrawn(false));
  // The number is drawn no more: Io's number pixels are black.
  const QImage hidden = form_->grab().toImage();
  const QRect number = sky.itemRect(SceneItem::Number1);
  for (int y = number.top(); y <= number.bottom(); ++y) {
    for (int x = number.left(); x <= number.right(); ++x) {
      QVERIFY(test_support::IsBlack(hidden.pixel(x, y)));
    }
  }
  // The hidden label keeps following its satellite.
  const QPoint before = marker();
  auto* arrows = Find<StepArrows>("UpDown1");
  for (int i = 0; i < 12; ++i) {
    arrows->click(StepArrows::Button::Next);
  }
  Tick();
  QVERIFY(marker() != before);
  QCOMPARE(label(), marker() + QPoint(1, -12));
  n2->trigger();
  QVERIFY(n2->isChecked());
  QVERIFY(numbersDrawn(true));
  QCOMPARE(label(), marker() + QPoint(1, -12));
}

void CommandsTest::homePageOpensTheAddressWithItsPath() {
  Action("HomePageItem")->trigger();
  QCOMPARE(opened_.size(), 1);
  QCOMPARE(opened_.first(), QUrl(HomePageAddress() + QStringLiteral("/64")));
  QVERIFY(opened_.first().toString().endsWith(QStringLiteral("/64")));
}

void CommandsTest::dialogLayout() {
  DateTimeDialog& dialog = form_->dateDialog();
  QVERIFY(dialog.isHidden());
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Current data & time"));
  QCOMPARE(dialog.size(), QSize(336, 91));
  QVERIFY((dialog.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
  const struct {
    int n;
    QRect geometry;
    int min, max;
  } fields[] = {{1, {8, 24, 57, 22}, 1900, 3000},
                {2, {83, 24, 46, 22}, 1, 12},
                {3, {147, 24, 46, 22}, 1, 31},
                {4, {219, 24, 46, 22}, 0, 23},
                {5, {283, 24, 46, 22}, 0, 59}};
  for (const auto& f : fields) {
    QCOMPARE(Field(f.n)->geometry(), f.geometry);
    QCOMPARE(Field(f.n)->minimum(), f.min);
    QCOMPARE(Field(f.n)->maximum(), f.max);
  }
  auto* ok = dialog.findChild<QPushButton*>("Button1");
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QCOMPARE(ok->geometry(), QRect(252, 58, 75, 25));
  QVERIFY(!ok->isDefault());
  QVERIFY(!ok->autoDefault());
  // Tab order: year, month, day, hour, minute, OK.
  QWidget* w = Field(1);
  for (QWidget* next : {static_cast<QWidget*>(Field(2)), static_cast<QWidget*>(Field(3)),
                        static_cast<QWidget*>(Field(4)), static_cast<QWidget*>(Field(5)),
                        static_cast<QWidget*>(ok)}) {
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != &dialog) {
      w = w->nextInFocusChain();  // skip a spin box's inner line edit
    }
    QCOMPARE(w, next);
  }
}

void CommandsTest::dialogOpensWithTheClockFields() {
  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 0);
  Action("N1")->trigger();
  RunDialog([&](DateTimeDialog& dialog) {
    QCOMPARE(Field(1)->shownValue(), 2024);
    QCOMPARE(Field(2)->shownValue(), 3);
    QCOMPARE(Field(3)->shownValue(), 5);
    QCOMPARE(Field(4)->shownValue(), 14);
    QCOMPARE(Field(5)->shownValue(), 7);
    QVERIFY(dialog.isModal());
    PressOk();
  });
  // OK at once in real time: the same minute, the running second plus the one-second tick.
  QCOMPARE(form_->clock().Fields(), (DateTimeFields{2024, 3, 5, 14, 7, 34, 0}));
}

void CommandsTest::okSetsTheMomentOneStepLater_data() {
  QTest::addColumn<int>("arrowClicks");
  QTest::addColumn<QString>("shown");
  QTest::newRow("real time") << 0 << "Date time    : 2010-06-29 17:17:44";
  QTest::newRow("+10 min") << 1 << "Date time    : 2010-06-29 17:27:43";
}

void CommandsTest::okSetsTheMomentOneStepLater() {
  QFETCH(int, arrowClicks);
  QFETCH(QString, shown);
  time_.now = *EncodeDateTime(2010, 6, 29, 12, 0, 43, 250);
  Action("N1")->trigger();
  for (int i = 0; i < arrowClicks; ++i) {
    Find<StepArrows>("UpDown1")->click(StepArrows::Button::Next);
  }
  RunDialog([&](DateTimeDialog&) {
    SetFields(2010, 6, 29, 17, 17);
    PressOk();
  });
  QCOMPARE(DateText(), shown);
  QCOMPARE(form_->clock().Fields().MSec, 250);
}

void CommandsTest::impossibleDatesAreRefused_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("2010-02-29") << 2010 << 2 << 29 << false;
  QTest::newRow("2100-02-29") << 2100 << 2 << 29 << false;
  QTest::newRow("2010-04-31") << 2010 << 4 << 31 << false;
  QTest::newRow("2012-02-29") << 2012 << 2 << 29 << true;
  QTest::newRow("2000-02-29") << 2000 << 2 << 29 << true;
}

void CommandsTest::impossibleDatesAreRefused() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(bool, accepted);
  const TDateTime before = form_->clock().SimDateTime();
  const QString shownBefore = DateText();
  bool boxSeen = false;
  RunDialog([&](DateTimeDialog&) {
    SetFields(year, month, day, 10, 30);
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        return;
      }
      boxSeen = true;
      QCOMPARE(box->text(), QStringLiteral("입력한 날짜 형식이 올바르지 않습니다."));
      QCOMPARE(box->windowTitle(), QStringLiteral("알림"));
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
      QCOMPARE(box->parentWidget(), form_.get());
      box->button(QMessageBox::Ok)->click();
    });
    PressOk();
  });
  QCOMPARE(boxSeen, !accepted);
  if (accepted) {
    QCOMPARE(form_->clock().Fields().Year, year);
    QCOMPARE(form_->clock().Fields().Day, day);
    return;
  }
  QCOMPARE(form_->clock().SimDateTime(), before);
  QCOMPARE(DateText(), shownBefore);
  // The next tick runs on from the old moment.
  Tick();
  QCOMPARE(DateText(), QStringLiteral("Date time    : 2010-06-29 17:17:44"));
}

void CommandsTest::clockRunsWhileTheDialogIsOpen() {
  RunDialog([&](DateTimeDialog& dialog) {
    QVERIFY(Find<QTimer>("Timer1")->isActive());
    Tick();
    Tick();
    QCOMPARE(DateText(), QStringLiteral("Date time    : 2010-06-29 17:17:45"));
    // The fields keep the moment the dialog opened with.
    QCOMPARE(Field(5)->shownValue(), 17);
    dialog.reject();
  });
}

void CommandsTest::closingOrEscapeChangesNothing_data() {
  QTest::addColumn<bool>("escape");
  QTest::newRow("close button") << false;
  QTest::newRow("Escape") << true;
}

void CommandsTest::closingOrEscapeChangesNothing() {
  QFETCH(bool, escape);
  const TDateTime before = form_->clock().SimDateTime();
  RunDialog([&](DateTimeDialog& dialog) {
    SetFields(1999, 1, 2, 3, 4);
    if (escape) {
      QTest::keyClick(Field(3), Qt::Key_Escape);
    } else {
      dialog.close();
    }
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(form_->clock().SimDateTime(), before);
  QCOMPARE(form_->clock().Fields().Year, 2010);
}

void CommandsTest::enterInAFieldDoesNotPressOk() {
  const TDateTime before = form_->clock().SimDateTime();
  RunDialog([&](DateTimeDialog& dialog) {
    SetFields(1999, 1, 2, 3, 4);
    Field(2)->setFocus();
    QTest::keyClick(Field(2), Qt::Key_Return);
    QTest::keyClick(Field(2), Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    dialog.reject();
  });
  QCOMPARE(form_->clock().SimDateTime(), before);
}

void CommandsTest::typedValuesAreClampedWhenTheFieldLosesFocus() {
  RunDialog([&](DateTimeDialog& dialog) {
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    SetFields(2012, 6, 29, 17, 17);
    // 13 in the month field: allowed while typing, 12 once the focus moves to OK.
    ClampingSpinBox* month = Field(2);
    month->setFocus();
    month->selectAll();
    QTest::keyClicks(month, QStringLiteral("13"));
    QCOMPARE(month->text(), QStringLiteral("13"));
    // An emptied year reads as its minimum.
    ClampingSpinBox* year = Field(1);
    year->setFocus();
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(year->text(), QString());
    // Letters cannot be typed at all.
    QTest::keyClicks(Field(3), QStringLiteral("x"));
    QCOMPARE(Field(3)->shownValue(), 29);
    // A run of digits too long for any integer is still beyond the maximum.
    ClampingSpinBox* hour = Field(4);
    hour->setFocus();
    hour->selectAll();
    QTest::keyClicks(hour, QStringLiteral("123456789012345678901234"));
    PressOk();
    // Leaving a field, for another or for OK, clamped what was typed in it.
    QCOMPARE(month->text(), QStringLiteral("12"));
    QCOMPARE(hour->text(), QStringLiteral("23"));
  });
  QCOMPARE(form_->clock().Fields().Year, 1900);
  QCOMPARE(form_->clock().Fields().Month, 12);
  QCOMPARE(form_->clock().Fields().Day, 29);
  QCOMPARE(form_->clock().Fields().Hour, 23);
}

void CommandsTest::fieldTextReadsAsAnInteger_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  // Fields: 1 year 1900…3000, 2 month 1…12, 3 day 1…31, 4 hour 0…23, 5 minute 0…59.
  QTest::newRow("empty year") << 1 << "" << 1900;
  QTest::newRow("a sign alone") << 2 << "-" << 1;
  QTest::newRow("a plus alone") << 3 << "+" << 1;
  QTest::newRow("plain digits") << 2 << "7" << 7;
  QTest::newRow("plus sign") << 3 << "+15" << 15;
  QTest::newRow("above the maximum") << 2 << "13" << 12;
  QTest::newRow("below the minimum") << 4 << "-3" << 0;
  QTest::newRow("leading zeros past 64 bits") << 5 << "000000000000000000000000042" << 42;
  QTest::newRow("too long for any integer") << 4 << "123456789012345678901234" << 23;
  QTest::newRow("too long, negative") << 5 << "-123456789012345678901234" << 0;
  QTest::newRow("Arabic-Indic three in the month") << 2 << QStringLiteral("٣") << 1;
  QTest::newRow("fullwidth one in the day") << 3 << QStringLiteral("１") << 1;
  QTest::newRow("ASCII and Arabic-Indic mixed") << 3 << QStringLiteral("1٣") << 1;
  QTest::newRow("fullwidth after a plus") << 4 << QStringLiteral("+１２") << 0;
  QTest::newRow("many non-ASCII digits") << 1 << QStringLiteral("٢٠٢٦٢٠٢٦٢٠٢٦٢٠٢٦٢٠٢٦٢٠") << 1900;
}

// Whatever the field holds is typed key by key, so it has passed the field's own filter; OK
// then sets the clock with the value read from it.
void CommandsTest::fieldTextReadsAsAnInteger() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(int, value);
  RunDialog([&](DateTimeDialog& dialog) {
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    SetFields(2012, 6, 15, 10, 30);
    ClampingSpinBox* edit = Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->shownValue(), value);
    PressOk();
    QCOMPARE(edit->text(), QString::number(value));  // leaving the field clamped it
  });
  const DateTimeFields& set = form_->clock().Fields();
  const int fields[] = {set.Year, set.Month, set.Day, set.Hour, set.Minute};
  const int expected[] = {field == 1 ? value : 2012, field == 2 ? value : 6,
                          field == 3 ? value : 15, field == 4 ? value : 10,
                          field == 5 ? value : 30};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(fields[i], expected[i]);
  }
}

void CommandsTest::yearOutsideTheFieldRangeShowsAsItsBound() {
  RunDialog([&](DateTimeDialog&) {
    SetFields(1850, 3, 1, 0, 0);
    PressOk();
  });
  QCOMPARE(form_->clock().Fields().Year, 1900);  // the field itself keeps to 1900…3000
  // A clock that ran past 3000 opens the dialog at 3000; OK sets that year.
  time_.now = *EncodeDateTime(4321, 5, 6, 7, 8, 9, 0);
  Action("N1")->trigger();
  RunDialog([&](DateTimeDialog&) {
    QCOMPARE(Field(1)->shownValue(), 3000);
    QCOMPARE(Field(2)->shownValue(), 5);
    PressOk();
  });
  QCOMPARE(form_->clock().Fields().Year, 3000);
  QCOMPARE(form_->clock().Fields().Month, 5);
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::CommandsTest)
#include "commands_test.moc"
