// The main window with an injected clock: layout, the refresh pass, the scene it draws and the
// controls' events.
#include <QtTest>

#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "toolkit/image.hpp"
#include "toolkit/label.hpp"
#include "toolkit/memo.hpp"
#include "toolkit/panel.hpp"
#include "toolkit/popup_menu.hpp"
#include "toolkit/shape.hpp"
#include "toolkit/timer.hpp"
#include "toolkit/up_down.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;
using test_support::IsBlack;
using test_support::OneSecondNs;
using test_support::PaintOrder;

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
  void partialRepaintsDrawWhatAFullOneDraws();
  void memoIsClearedAbove100Lines();
  void commaLocaleUsesACommaInTheJulianDate();

 private:
  template <typename T>
  T* Find(const QString& name) const {
    return form_->findChild<T*>(name);
  }
  void Show();

  FakeTimeSource time_;
  std::unique_ptr<TMainForm> form_;
  QStringList trace_;
};

void MainWindowTest::init() {
  time_ = FakeTimeSource{};
  trace_.clear();
  form_ = std::make_unique<TMainForm>(time_);
  form_->SetTraceSink([this](std::string_view line) {
    trace_ << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  });
}

void MainWindowTest::cleanup() {
  form_.reset();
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
      {"UpDown1", {400, 87, 23, 10}},    {"Memo1", {8, 136, 413, 265}},
      {"Shape0", {204, 24, 17, 16}},     {"Shape0_1", {406, 37, 24, 23}},
      {"Shape5", {198, 3, 6, 6}},        {"Shape8", {198, 27, 6, 6}},
  };
  for (const auto& c : controls) {
    auto* widget = Find<QWidget>(QString::fromLatin1(c.name));
    QVERIFY2(widget != nullptr, c.name);
    QCOMPARE(widget->geometry(), c.geometry);
  }
  QVERIFY(!form_->rect().intersects(Find<QWidget>("Memo1")->geometry()));
  QVERIFY(!Find<QWidget>("Memo1")->isEnabled());
  QVERIFY(Find<QWidget>("Shape0_1")->isHidden());
  QVERIFY(!Find<TTimer>("Timer1")->Enabled());
  QCOMPARE(Find<TTimer>("Timer1")->Interval(), 1000);
  QCOMPARE(Find<TUpDown>("UpDown1")->Position(), 0);

  auto* data = Find<TPanel>("DataPanel");
  QCOMPARE(data->Color(), QColor(Qt::black));
  QCOMPARE(data->findChild<TLabel*>("Label3")->Caption(), QStringLiteral("Real time"));
  QCOMPARE(data->findChild<TLabel*>("Label4")->Caption(), QStringLiteral("Io"));
  QCOMPARE(data->findChild<TLabel*>("Label7")->Caption(), QStringLiteral("Callisto"));
  QCOMPARE(data->findChild<TLabel*>("Label7")->pos(), QPoint(207, 24));
  QCOMPARE(data->findChild<TLabel*>("Label1")->font().pixelSize(), 11);
  QCOMPARE(data->findChild<TLabel*>("Label4")->font().pixelSize(), 8);
  QCOMPARE(Find<TLabel>("ShapeLbl1")->font().pixelSize(), 8);
  QVERIFY(Find<TLabel>("ShapeLbl1")->font().bold());
}

void MainWindowTest::upperPanelIsBlackBeforeTheFirstShow() {
  auto* panel = Find<TPanel>("JupiterPanel");
  QCOMPARE(panel->Color(), QColor(Qt::black));
  const QImage image = panel->grab().toImage();
  QVERIFY(IsBlack(image.pixel(100, 60)));
  QVERIFY(IsBlack(image.pixel(429, 0)));
}

void MainWindowTest::firstPassPlacesAndTagsTheMarkers() {
  Show();
  QVERIFY(Find<TTimer>("Timer1")->Enabled());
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
  for (const auto& e : expected) {
    auto* marker = Find<TShape>(QString::fromLatin1(e.name));
    QCOMPARE(marker->pos(), e.position);
    QCOMPARE(marker->Tag(), e.tag);
  }
  for (int i = 1; i <= 4; ++i) {
    QCOMPARE(Find<TLabel>(QStringLiteral("ShapeLbl%1").arg(i))->pos(),
             Find<TShape>(QStringLiteral("Shape%1").arg(i))->pos() + QPoint(1, -12));
  }
  auto* data = Find<TPanel>("DataPanel");
  QCOMPARE(data->findChild<TLabel*>("Label1")->Caption(),
           QStringLiteral("Julian Date : 2455376.8456366"));
  QCOMPARE(data->findChild<TLabel*>("Label2")->Caption(),
           QStringLiteral("Date time    : 2010-06-29 17:17:43"));
}

void MainWindowTest::firstPassStacksThePanel() {
  Show();
  QCOMPARE(
      PaintOrder(*Find<TPanel>("JupiterPanel")),
      (QStringList{"Shape14", "Shape13", "Shape12", "Shape11", "ShapeLbl4", "Shape4", "ShapeLbl3",
                   "Shape3", "ShapeLbl1", "Shape1", "Shape0_1", "Shape0", "Shape2", "ShapeLbl2"}));
}

void MainWindowTest::traceLinesOfAPass() {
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
  const TDateTime before = form_->Clock().SimDateTime();
  trace_.clear();
  time_.steady += OneSecondNs;
  emit Find<TTimer>("Timer1")->Timer();
  QCOMPARE(trace_.size(), 13);
  QCOMPARE(form_->Clock().Fields().Second, 44);
  QVERIFY(form_->Clock().SimDateTime() > before);
}

void MainWindowTest::grabShowsTheSceneAtTheExampleMoment() {
  Show();
  const QImage image = Find<TPanel>("JupiterPanel")->grab().toImage();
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
  auto* shadow = Find<TShape>("Shape11");
  QCOMPARE(shadow->Tag(), 12);
  const QRect picture(204, 24, 17, 16);
  QVERIFY(picture.contains(shadow->geometry()));
  QCOMPARE(PaintOrder(*Find<TPanel>("JupiterPanel")).last(), QStringLiteral("Shape11"));
  const QImage image = Find<TPanel>("JupiterPanel")->grab().toImage();
  const QPoint centre = shadow->geometry().topLeft() + QPoint(2, 2);
  QVERIFY(IsBlack(image.pixel(centre)));
  // Without the shadow the same pixel is the disk's.
  shadow->hide();
  QVERIFY(!IsBlack(Find<TPanel>("JupiterPanel")->grab().toImage().pixel(centre)));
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
  auto* arrows = Find<TUpDown>("UpDown1");
  for (int i = 0; i < clicks; ++i) {
    arrows->Click(TUpDown::Button::Next);
  }
  auto* label = Find<TPanel>("DataPanel")->findChild<TLabel*>("Label3");
  QCOMPARE(label->Caption(), text);
  QCOMPARE(label->geometry().left() + label->geometry().width(), 395);
}

void MainWindowTest::arrowsWrapAndSetTheStep() {
  Show();
  auto* arrows = Find<TUpDown>("UpDown1");
  const QPoint right(arrows->width() - 3, arrows->height() / 2);
  const QPoint left(3, arrows->height() / 2);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, right);
  QCOMPARE(arrows->Position(), 1);
  QCOMPARE(form_->Clock().StepMinutes(), 10);
  arrows->SetPosition(40);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, right);
  QCOMPARE(arrows->Position(), -40);
  QCOMPARE(form_->Clock().StepMinutes(), -400);
  QTest::mouseClick(arrows, Qt::LeftButton, {}, left);
  QCOMPARE(arrows->Position(), 40);
  QCOMPARE(form_->Clock().StepMinutes(), 400);
  // Setting the step shows nothing new but the step until the next tick.
  QCOMPARE(form_->Clock().Fields().Minute, 17);
}

void MainWindowTest::clickOnTheDateResetsToThePresentAndKeepsTheStep() {
  Show();
  auto* arrows = Find<TUpDown>("UpDown1");
  for (int i = 0; i < 6; ++i) {
    arrows->Click(TUpDown::Button::Next);
  }
  emit Find<TTimer>("Timer1")->Timer();
  QCOMPARE(form_->Clock().Fields().Hour, 18);
  time_.now = *EncodeDateTime(2024, 3, 5, 14, 7, 33, 0);
  auto* label = Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2");
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 5));
  QCOMPARE(form_->Clock().SimDateTime(), time_.now);
  QCOMPARE(label->Caption(), QStringLiteral("Date time    : 2024-03-05 14:07:33"));
  QCOMPARE(form_->Clock().StepMinutes(), 60);
  // A right-click is no reset.
  time_.now = *EncodeDateTime(2030, 1, 1, 0, 0, 0, 0);
  QTest::mouseClick(label, Qt::RightButton, {}, QPoint(10, 5));
  QCOMPARE(form_->Clock().Fields().Year, 2024);
}

void MainWindowTest::timerTicksAdvanceTheClock() {
  Show();
  auto* timer = Find<TTimer>("Timer1");
  time_.steady += OneSecondNs;
  emit timer->Timer();
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2")->Caption(),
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
  QMenu& menu = form_->PopupMenu();
  QVERIFY(!menu.isVisible());
  const QPoint local(1, 1);
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
  QApplication::sendEvent(widget, &event);
  QVERIFY(menu.isVisible());
  menu.close();
}

void MainWindowTest::partialRepaintsDrawWhatAFullOneDraws() {
  Show();
  auto* label = Find<TPanel>("DataPanel")->findChild<TLabel*>("Label2");
  const auto render = [label](const QRegion& region) {
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    // render() puts the region's top-left at the offset given.
    label->render(&image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    return image;
  };
  const QImage full = render(QRegion(label->rect()));
  QVERIFY(!full.isNull());
  // Every strip from some x to the end, and every narrow strip, as a tick repaints them.
  for (int x = 0; x < label->width(); x += 3) {
    for (const QRect strip :
         {QRect(x, 0, label->width() - x, label->height()), QRect(x, 0, 2, label->height())}) {
      const QImage part = render(QRegion(strip));
      for (int y = 0; y < label->height(); ++y) {
        for (int px = strip.left(); px <= std::min(strip.right(), label->width() - 1); ++px) {
          if (part.pixel(px, y) != full.pixel(px, y)) {
            QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the strip at %3: %4, not %5")
                                 .arg(px)
                                 .arg(y)
                                 .arg(x)
                                 .arg(part.pixel(px, y), 0, 16)
                                 .arg(full.pixel(px, y), 0, 16)));
          }
        }
      }
    }
  }
}

void MainWindowTest::memoIsClearedAbove100Lines() {
  auto* memo = Find<TMemo>("Memo1");
  for (int i = 0; i < 100; ++i) {
    memo->AppendLine(QStringLiteral("line %1").arg(i));
  }
  QCOMPARE(memo->Lines().size(), 100);
  memo->AppendLine(QStringLiteral("one too many"));
  QCOMPARE(memo->Lines().size(), 0);
}

void MainWindowTest::commaLocaleUsesACommaInTheJulianDate() {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  form_ = std::make_unique<TMainForm>(time_);
  form_->SetTraceSink([this](std::string_view line) {
    trace_ << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  });
  QLocale::setDefault(QLocale::c());
  Show();
  QCOMPARE(Find<TPanel>("DataPanel")->findChild<TLabel*>("Label1")->Caption(),
           QStringLiteral("Julian Date : 2455376,8456366"));
  QCOMPARE(trace_.at(2), QStringLiteral("Distance(a.u): 4,78"));
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::MainWindowTest)
#include "main_window_test.moc"
