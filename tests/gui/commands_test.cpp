// The context menu's commands and the date and time dialog, with an injected clock.
#include <QtTest>

#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "date_time_dialog.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "toolkit/label.hpp"
#include "toolkit/panel.hpp"
#include "toolkit/popup_menu.hpp"
#include "toolkit/shape.hpp"
#include "toolkit/spin_edit.hpp"
#include "toolkit/timer.hpp"
#include "toolkit/up_down.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;
using test_support::OneSecondNs;

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void menuItemsInOrder();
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
  TSpinEdit* Field(int n) const {
    return form_->DateTimeForm().findChild<TSpinEdit*>(QStringLiteral("SpinEdit%1").arg(n));
  }
  // Opens the dialog through its menu item and runs `inDialog` inside its modal loop.
  void RunDialog(const std::function<void(TDateTimeForm&)>& inDialog);
  void SetFields(int year, int month, int day, int hour, int minute);
  void PressOk();
  void Tick(int seconds = 1);

  FakeTimeSource time_;
  std::unique_ptr<TMainForm> form_;
  QList<QUrl> opened_;
};

void CommandsTest::init() {
  time_ = FakeTimeSource{};
  opened_.clear();
  form_ = std::make_unique<TMainForm>(time_, [this](const QUrl& url) { opened_ << url; });
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void CommandsTest::cleanup() {
  form_.reset();
}

void CommandsTest::Tick(int seconds) {
  time_.steady += seconds * OneSecondNs;
  emit Find<TTimer>("Timer1")->Timer();
}

void CommandsTest::RunDialog(const std::function<void(TDateTimeForm&)>& inDialog) {
  bool ran = false;
  QTimer::singleShot(0, this, [&] {
    TDateTimeForm& dialog = form_->DateTimeForm();
    QVERIFY(dialog.isVisible());
    ran = true;
    inDialog(dialog);
    if (dialog.isVisible()) {
      dialog.reject();  // a failed check must not leave the modal loop running
    }
  });
  form_->PopupMenu().Item("N3")->trigger();
  QVERIFY(ran);
}

void CommandsTest::SetFields(int year, int month, int day, int hour, int minute) {
  const int values[] = {year, month, day, hour, minute};
  for (int i = 0; i < 5; ++i) {
    Field(i + 1)->SetValue(values[i]);
  }
}

void CommandsTest::PressOk() {
  auto* ok = form_->DateTimeForm().findChild<QPushButton*>("Button1");
  QTest::mouseClick(ok, Qt::LeftButton);
}

void CommandsTest::menuItemsInOrder() {
  const QList<QAction*> items = form_->PopupMenu().actions();
  QCOMPARE(items.size(), 5);
  const QStringList names = {"N1", "N3", "N2", "N4", "HomePageItem"};
  const QStringList captions = {"현재시간으로 설정(&T)", "사용자 정의 날짜 설정(&C)",
                                "위성에 숫자 보이기(&N)", "", HomePageAddress()};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(items[i]->objectName(), names[i]);
    QCOMPARE(items[i]->text(), captions[i]);
  }
  QVERIFY(items[3]->isSeparator());
  QVERIFY(items[2]->isCheckable());
  QVERIFY(items[2]->isChecked());
  QVERIFY(!items[0]->isCheckable());
  QVERIFY(!HomePageAddress().contains(QStringLiteral("/64")));
}

void CommandsTest::setToTheCurrentTimeAfterSteppingAndSetting() {
  auto* arrows = Find<TUpDown>("UpDown1");
  for (int i = 0; i < 20; ++i) {
    arrows->Click(TUpDown::Button::Prev);
  }
  QCOMPARE(form_->Clock().StepMinutes(), -200);
  RunDialog([&](TDateTimeForm&) {
    SetFields(1999, 12, 31, 23, 0);
    PressOk();
  });
  QCOMPARE(form_->Clock().Fields().Hour, 19);  // 23:00 minus one step of 200 minutes

  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 500);
  form_->PopupMenu().Item("N1")->trigger();
  QCOMPARE(arrows->Position(), 0);
  QCOMPARE(form_->Clock().StepMinutes(), 0);
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label3")->Caption(),
           QStringLiteral("Real time"));
  QCOMPARE(form_->Clock().SimDateTime(), time_.now);
  Tick();
  QCOMPARE(form_->Clock().Fields(), (DateTimeFields{2024, 3, 5, 14, 7, 34, 500}));
}

void CommandsTest::setToTheCurrentTimeInRealTimeRedrawsAtOnce() {
  time_.now = *EncodeDateTime(2010, 6, 30, 4, 47, 0, 0);
  time_.bias = 0;
  form_->PopupMenu().Item("N1")->trigger();
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(),
           QStringLiteral("Date time    : 2010-06-30  4:47:00"));
  QCOMPARE(Find<TShape>("Shape11")->Tag(), 12);  // the scene is of the new moment
}

void CommandsTest::showNumbersTogglesAndHiddenLabelsFollow() {
  QAction* n2 = form_->PopupMenu().Item("N2");
  auto* label = Find<TLabel>("ShapeLbl1");
  auto* marker = Find<TShape>("Shape1");
  n2->trigger();
  QVERIFY(!n2->isChecked());
  for (int i = 1; i <= 4; ++i) {
    QVERIFY(Find<TLabel>(QStringLiteral("ShapeLbl%1").arg(i))->isHidden());
  }
  // The hidden label keeps following its satellite.
  const QPoint before = marker->pos();
  auto* arrows = Find<TUpDown>("UpDown1");
  for (int i = 0; i < 12; ++i) {
    arrows->Click(TUpDown::Button::Next);
  }
  Tick();
  QVERIFY(marker->pos() != before);
  QCOMPARE(label->pos(), marker->pos() + QPoint(1, -12));
  n2->trigger();
  QVERIFY(n2->isChecked());
  for (int i = 1; i <= 4; ++i) {
    QVERIFY(Find<TLabel>(QStringLiteral("ShapeLbl%1").arg(i))->isVisible());
  }
  QCOMPARE(label->pos(), marker->pos() + QPoint(1, -12));
}

void CommandsTest::homePageOpensTheAddressWithItsPath() {
  form_->PopupMenu().Item("HomePageItem")->trigger();
  QCOMPARE(opened_.size(), 1);
  QCOMPARE(opened_.first(), QUrl(HomePageAddress() + QStringLiteral("/64")));
  QVERIFY(opened_.first().toString().endsWith(QStringLiteral("/64")));
}

void CommandsTest::dialogLayout() {
  TDateTimeForm& dialog = form_->DateTimeForm();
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
  form_->PopupMenu().Item("N1")->trigger();
  RunDialog([&](TDateTimeForm& dialog) {
    QCOMPARE(Field(1)->Value(), 2024);
    QCOMPARE(Field(2)->Value(), 3);
    QCOMPARE(Field(3)->Value(), 5);
    QCOMPARE(Field(4)->Value(), 14);
    QCOMPARE(Field(5)->Value(), 7);
    QVERIFY(dialog.isModal());
    PressOk();
  });
  // OK at once in real time: the same minute, the running second plus the one-second tick.
  QCOMPARE(form_->Clock().Fields(), (DateTimeFields{2024, 3, 5, 14, 7, 34, 0}));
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
  form_->PopupMenu().Item("N1")->trigger();
  for (int i = 0; i < arrowClicks; ++i) {
    Find<TUpDown>("UpDown1")->Click(TUpDown::Button::Next);
  }
  RunDialog([&](TDateTimeForm&) {
    SetFields(2010, 6, 29, 17, 17);
    PressOk();
  });
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(), shown);
  QCOMPARE(form_->Clock().Fields().MSec, 250);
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
  const TDateTime before = form_->Clock().SimDateTime();
  const QString shownBefore = Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption();
  bool boxSeen = false;
  RunDialog([&](TDateTimeForm&) {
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
    QCOMPARE(form_->Clock().Fields().Year, year);
    QCOMPARE(form_->Clock().Fields().Day, day);
    return;
  }
  QCOMPARE(form_->Clock().SimDateTime(), before);
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(), shownBefore);
  // The next tick runs on from the old moment.
  Tick();
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(),
           QStringLiteral("Date time    : 2010-06-29 17:17:44"));
}

void CommandsTest::clockRunsWhileTheDialogIsOpen() {
  RunDialog([&](TDateTimeForm& dialog) {
    QVERIFY(Find<TTimer>("Timer1")->Enabled());
    Tick();
    Tick();
    QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(),
             QStringLiteral("Date time    : 2010-06-29 17:17:45"));
    // The fields keep the moment the dialog opened with.
    QCOMPARE(Field(5)->Value(), 17);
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
  const TDateTime before = form_->Clock().SimDateTime();
  RunDialog([&](TDateTimeForm& dialog) {
    SetFields(1999, 1, 2, 3, 4);
    if (escape) {
      QTest::keyClick(Field(3), Qt::Key_Escape);
    } else {
      dialog.close();
    }
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(form_->Clock().SimDateTime(), before);
  QCOMPARE(form_->Clock().Fields().Year, 2010);
}

void CommandsTest::enterInAFieldDoesNotPressOk() {
  const TDateTime before = form_->Clock().SimDateTime();
  RunDialog([&](TDateTimeForm& dialog) {
    SetFields(1999, 1, 2, 3, 4);
    Field(2)->setFocus();
    QTest::keyClick(Field(2), Qt::Key_Return);
    QTest::keyClick(Field(2), Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    dialog.reject();
  });
  QCOMPARE(form_->Clock().SimDateTime(), before);
}

void CommandsTest::typedValuesAreClampedWhenTheFieldLosesFocus() {
  RunDialog([&](TDateTimeForm& dialog) {
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    SetFields(2012, 6, 29, 17, 17);
    // 13 in the month field: allowed while typing, 12 once the focus moves to OK.
    TSpinEdit* month = Field(2);
    month->setFocus();
    month->selectAll();
    QTest::keyClicks(month, QStringLiteral("13"));
    QCOMPARE(month->text(), QStringLiteral("13"));
    // An emptied year reads as its minimum.
    TSpinEdit* year = Field(1);
    year->setFocus();
    year->selectAll();
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(year->text(), QString());
    // Letters cannot be typed at all.
    QTest::keyClicks(Field(3), QStringLiteral("x"));
    QCOMPARE(Field(3)->Value(), 29);
    // A run of digits too long for any integer is still beyond the maximum.
    TSpinEdit* hour = Field(4);
    hour->setFocus();
    hour->selectAll();
    QTest::keyClicks(hour, QStringLiteral("123456789012345678901234"));
    PressOk();
    // Leaving a field, for another or for OK, clamped what was typed in it.
    QCOMPARE(month->text(), QStringLiteral("12"));
    QCOMPARE(hour->text(), QStringLiteral("23"));
  });
  QCOMPARE(form_->Clock().Fields().Year, 1900);
  QCOMPARE(form_->Clock().Fields().Month, 12);
  QCOMPARE(form_->Clock().Fields().Day, 29);
  QCOMPARE(form_->Clock().Fields().Hour, 23);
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
  RunDialog([&](TDateTimeForm& dialog) {
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    SetFields(2012, 6, 15, 10, 30);
    TSpinEdit* edit = Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->Value(), value);
    PressOk();
    QCOMPARE(edit->text(), QString::number(value));  // leaving the field clamped it
  });
  const DateTimeFields& set = form_->Clock().Fields();
  const int fields[] = {set.Year, set.Month, set.Day, set.Hour, set.Minute};
  const int expected[] = {field == 1 ? value : 2012, field == 2 ? value : 6,
                          field == 3 ? value : 15, field == 4 ? value : 10,
                          field == 5 ? value : 30};
  for (int i = 0; i < 5; ++i) {
    QCOMPARE(fields[i], expected[i]);
  }
}

void CommandsTest::yearOutsideTheFieldRangeShowsAsItsBound() {
  RunDialog([&](TDateTimeForm&) {
    SetFields(1850, 3, 1, 0, 0);
    PressOk();
  });
  QCOMPARE(form_->Clock().Fields().Year, 1900);  // the field itself keeps to 1900…3000
  // A clock that ran past 3000 opens the dialog at 3000; OK sets that year.
  time_.now = *EncodeDateTime(4321, 5, 6, 7, 8, 9, 0);
  form_->PopupMenu().Item("N1")->trigger();
  RunDialog([&](TDateTimeForm&) {
    QCOMPARE(Field(1)->Value(), 3000);
    QCOMPARE(Field(2)->Value(), 5);
    PressOk();
  });
  QCOMPARE(form_->Clock().Fields().Year, 3000);
  QCOMPARE(form_->Clock().Fields().Month, 5);
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::CommandsTest)
#include "commands_test.moc"
