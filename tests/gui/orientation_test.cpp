// The view as the eyepiece shows it: every pixel of the markers, the shadows and Jupiter's
// picture mirrored or turned from the sky view's, the numbers upright above their markers and
// the data strip as it was, for a table of moments.
#include <QtTest>

#include <QMenu>

#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;

namespace {

constexpr int PanelWidth = 430;
constexpr int PanelHeight = 68;

// Where the eyepiece's pixel (x, y) comes from in the sky as seen by eye: about the middle of
// Jupiter's picture, x 204..220 and y 24..39.
QPoint SkyPixelOf(const QPoint& p, ViewOrientation orientation) {
  return orientation == ViewOrientation::Turned ? QPoint(424 - p.x(), 63 - p.y())
                                                : QPoint(424 - p.x(), p.y());
}

QString Hex(QRgb p) {
  return QStringLiteral("#%1").arg(p & 0xFFFFFFu, 6, 16, QChar(u'0'));
}

}  // namespace

class OrientationTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void eyepieceShowsTheSkyMirroredOrTurned_data();
  void eyepieceShowsTheSkyMirroredOrTurned();
  void backToTheSkyRestoresEveryPixel();
  void aMirroredOrTurnedViewIsMarkedWestAndEast();

 private:
  std::unique_ptr<MainWindow> Open(FakeTimeSource& time, const char* orientation);

  std::unique_ptr<test_support::SettingsHome> settingsHome_;
  FakeTimeSource skyTime_;
  FakeTimeSource eyepieceTime_;
  std::unique_ptr<MainWindow> sky_;
  std::unique_ptr<MainWindow> eyepiece_;
};

void OrientationTest::init() {
  settingsHome_ = std::make_unique<test_support::SettingsHome>();
  QVERIFY(settingsHome_->isValid());
}

void OrientationTest::cleanup() {
  sky_.reset();
  eyepiece_.reset();
  settingsHome_.reset();
}

std::unique_ptr<MainWindow> OrientationTest::Open(FakeTimeSource& time, const char* orientation) {
  auto window = std::make_unique<MainWindow>(time, [](const QUrl&) {});
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    return nullptr;
  }
  if (orientation != nullptr) {
    window->contextMenu().findChild<QAction*>(QLatin1String(orientation))->trigger();
  }
  return window;
}

void OrientationTest::eyepieceShowsTheSkyMirroredOrTurned_data() {
  QTest::addColumn<QDateTime>("universal");
  QTest::addColumn<QString>("choice");
  QTest::addColumn<int>("orientation");
  const struct {
    const char* what;
    QDateTime universal;
  } moments[] = {
      {"2010-06-29 08:17:43, Io beside the disk", {{2010, 6, 29}, {8, 17, 43}, Qt::UTC}},
      {"2010-06-30 04:47, Io's shadow on the disk", {{2010, 6, 30}, {4, 47}, Qt::UTC}},
      {"2010-07-01 14:00, Ganymede in front of the disk", {{2010, 7, 1}, {14, 0}, Qt::UTC}},
      {"2010-07-02 12:00, Europa in front of the disk", {{2010, 7, 2}, {12, 0}, Qt::UTC}},
      {"2010-07-04 06:00, Europa behind the disk", {{2010, 7, 4}, {6, 0}, Qt::UTC}},
      {"2010-07-05 06:00, Ganymede behind the disk", {{2010, 7, 5}, {6, 0}, Qt::UTC}},
      {"2010-07-06 00:00, Callisto at the left edge", {{2010, 7, 6}, {0, 0}, Qt::UTC}},
  };
  for (const auto& m : moments) {
    QTest::addRow("mirrored, %s", m.what)
        << m.universal << "ViewMirrored" << int(ViewOrientation::Mirrored);
    QTest::addRow("turned, %s", m.what)
        << m.universal << "ViewTurned" << int(ViewOrientation::Turned);
  }
}

void OrientationTest::eyepieceShowsTheSkyMirroredOrTurned() {
  QFETCH(QDateTime, universal);
  QFETCH(QString, choice);
  QFETCH(int, orientation);
  const ViewOrientation o = static_cast<ViewOrientation>(orientation);
  const QDate date = universal.date();
  const QTime time = universal.time();
  for (FakeTimeSource* t : {&skyTime_, &eyepieceTime_}) {
    *t = FakeTimeSource{};
    t->now = *EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                             time.second(), 0);
    t->bias = 0;
  }
  sky_ = Open(skyTime_, nullptr);
  eyepiece_ = Open(eyepieceTime_, qPrintable(choice));
  QVERIFY(sky_ && eyepiece_);
  const SkyView& skyView = sky_->skyView();
  const SkyView& eyeView = eyepiece_->skyView();
  QCOMPARE(eyeView.orientation(), o);
  QCOMPARE(eyeView.plan(), skyView.plan());  // the same moment, as the sky shows it
  // The picture is no mirror image of itself, so a picture left unturned shows here.
  const QImage picture = skyView.jupiterPicture().toImage();
  QVERIFY(picture != picture.mirrored(true, false));
  QVERIFY(picture != picture.mirrored(true, true));

  // Without the numbers: every pixel is the sky's pixel mirrored or turned.
  for (MainWindow* w : {sky_.get(), eyepiece_.get()}) {
    w->contextMenu().findChild<QAction*>("N2")->trigger();
  }
  const QImage skyShot = sky_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage eyeShot = eyepiece_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect panel(0, 0, PanelWidth, PanelHeight);
  int compared = 0;
  for (int y = 0; y < PanelHeight; ++y) {
    for (int x = 0; x < PanelWidth; ++x) {
      const QPoint source = SkyPixelOf(QPoint(x, y), o);
      if (!panel.contains(source) || eyeView.compassRegion().contains(QPoint(x, y)) ||
          eyeView.compassRegion().contains(source)) {
        continue;  // beyond the sky view's edge, or the compass letters of the eyepiece's view
      }
      const QRgb want = skyShot.pixel(source);
      const QRgb got = eyeShot.pixel(x, y);
      if (got != want) {
        QFAIL(qPrintable(QStringLiteral("eyepiece pixel %1, %2 is %3, the sky's %4, %5 is %6")
                             .arg(x)
                             .arg(y)
                             .arg(Hex(got))
                             .arg(source.x())
                             .arg(source.y())
                             .arg(Hex(want))));
      }
      ++compared;
    }
  }
  // Turned, the bottom 4 rows come from above the sky view; the letters take 4 times 70 pixels.
  QVERIFY(compared >= (425 * 64) - (4 * 70));
  // Each marker keeps its size; the data strip stays as it is.
  for (std::size_t i = 0; i < 4; ++i) {
    QCOMPARE(eyeView.itemRect(SatelliteItem(i)).size(), QSize(6, 6));
    QCOMPARE(eyeView.itemRect(ShadowItem(i)).size(), QSize(4, 4));
  }
  QCOMPARE(eyeShot.copy(0, PanelHeight, PanelWidth, 36),
           skyShot.copy(0, PanelHeight, PanelWidth, 36));

  // With the numbers: each stands 1 pixel right of and 12 above its marker and reads as in
  // the sky view, where nothing else is drawn over or under it in either view.
  for (MainWindow* w : {sky_.get(), eyepiece_.get()}) {
    w->contextMenu().findChild<QAction*>("N2")->trigger();
  }
  const QImage skyNumbers = sky_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage eyeNumbers = eyepiece_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto clear = [](const SkyView& view, SceneItem number) {
    const QRect at = view.itemRect(number);
    if (!QRect(0, 0, PanelWidth, PanelHeight).contains(at)) {
      return false;
    }
    for (std::size_t i = 0; i < SceneItemCount; ++i) {
      const auto other = static_cast<SceneItem>(i);
      if (other != number && view.isDrawn(other) && view.itemRect(other).intersects(at)) {
        return false;
      }
    }
    return true;
  };
  int numbers = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const QRect eyeNumber = eyeView.itemRect(NumberItem(i));
    QCOMPARE(eyeNumber.topLeft(), eyeView.itemRect(SatelliteItem(i)).topLeft() + QPoint(1, -12));
    if (clear(skyView, NumberItem(i)) && clear(eyeView, NumberItem(i))) {
      QCOMPARE(eyeNumbers.copy(eyeNumber), skyNumbers.copy(skyView.itemRect(NumberItem(i))));
      ++numbers;
    }
  }
  QVERIFY2(numbers >= 2, qPrintable(QString::number(numbers)));
}

void OrientationTest::backToTheSkyRestoresEveryPixel() {
  skyTime_ = FakeTimeSource{};
  eyepieceTime_ = FakeTimeSource{};
  sky_ = Open(skyTime_, nullptr);
  eyepiece_ = Open(eyepieceTime_, "ViewTurned");
  QVERIFY(sky_ && eyepiece_);
  const QImage turned = eyepiece_->grab().toImage();
  QVERIFY(turned != sky_->grab().toImage());
  for (const char* choice : {"ViewMirrored", "ViewSky"}) {
    eyepiece_->contextMenu().findChild<QAction*>(QLatin1String(choice))->trigger();
  }
  QCOMPARE(eyepiece_->grab().toImage(), sky_->grab().toImage());
}

void OrientationTest::aMirroredOrTurnedViewIsMarkedWestAndEast() {
  // In the sky as seen by eye nothing but the scene; mirrored or turned, a small W on the left
  // and an E on the right, drawn where the sky's view has black.
  skyTime_ = FakeTimeSource{};
  sky_ = Open(skyTime_, nullptr);
  QVERIFY(sky_);
  QVERIFY(sky_->skyView().compassRegion().isEmpty());
  for (const char* choice : {"ViewMirrored", "ViewTurned"}) {
    eyepieceTime_ = FakeTimeSource{};
    eyepiece_ = Open(eyepieceTime_, choice);
    QVERIFY(eyepiece_);
    const QRegion compass = eyepiece_->skyView().compassRegion();
    QCOMPARE(compass.rectCount(), 2);
    const QImage shot = eyepiece_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QRect& letter : compass) {
      QVERIFY(letter.bottom() < PanelHeight && (letter.left() < 10 || letter.right() > 420));
      int lit = 0;
      for (int y = letter.top(); y <= letter.bottom(); ++y) {
        for (int x = letter.left(); x <= letter.right(); ++x) {
          lit += test_support::IsBlack(shot.pixel(x, y)) ? 0 : 1;
        }
      }
      QVERIFY2(lit > 4, choice);
    }
    // Back to the sky, every pixel as the sky's again (backToTheSkyRestoresEveryPixel).
    eyepiece_->contextMenu().findChild<QAction*>(QStringLiteral("ViewSky"))->trigger();
    QVERIFY(eyepiece_->skyView().compassRegion().isEmpty());
    QCOMPARE(eyepiece_->grab().toImage(), sky_->grab().toImage());
  }
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::OrientationTest)
#include "orientation_test.moc"
