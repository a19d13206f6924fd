// What the window paints: the pixel patterns of the circles at scale 1, and a backing store
// that after many ticks, step changes and restackings holds what a full repaint draws.
#include <QtTest>

#include <QBackingStore>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "disc.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"
#include "step_arrows.hpp"

namespace jovilabe {

using test_support::FakeTimeSource;
using test_support::OneSecondNs;

namespace {

// A pattern row by row: '.' transparent (or what lies beneath), '#' the black outline, 'o' the
// fill.
QStringList Pattern(const QImage& image, const QPoint& at, const QSize& size, QRgb fill,
                    QRgb beneath) {
  QStringList rows;
  for (int y = 0; y < size.height(); ++y) {
    QString row;
    for (int x = 0; x < size.width(); ++x) {
      const QRgb p = image.pixel(at + QPoint(x, y));
      if (qAlpha(p) == 0 || p == beneath) {
        row += u'.';
      } else if ((p & 0xFFFFFFu) == 0) {
        row += u'#';
      } else if ((p & 0xFFFFFFu) == (fill & 0xFFFFFFu)) {
        row += u'o';
      } else {
        row += u'?';
      }
    }
    rows << row;
  }
  return rows;
}

const QStringList SixPixels = {"..##..", ".#oo#.", "#oooo#", "#oooo#", ".#oo#.", "..##.."};
const QStringList FourPixels = {".##.", "#oo#", "#oo#", ".##."};

}  // namespace

class PaintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void circlePatterns_data();
  void circlePatterns();
  void skyMarkersPaintTheirPatterns_data();
  void skyMarkersPaintTheirPatterns();
  void legendDotPaintsItsPattern();
  void shadowOnTheDiskIsTheFourPixelCircle();
  void backingStoreMatchesAFullRepaintThroughManyPasses();
  void aPassRepaintsOnlyWhereMarkersMoved();

 private:
  std::unique_ptr<test_support::SettingsHome> settingsHome_;
  FakeTimeSource time_;
  std::unique_ptr<MainWindow> window_;
};

void PaintTest::init() {
  settingsHome_ = std::make_unique<test_support::SettingsHome>();
  time_ = FakeTimeSource{};
}

void PaintTest::cleanup() {
  window_.reset();
  settingsHome_.reset();
}

void PaintTest::circlePatterns_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QStringList>("pattern");
  QTest::newRow("satellite, 6 pixels") << QSize(6, 6) << SixPixels;
  QTest::newRow("shadow, 4 pixels") << QSize(4, 4) << FourPixels;
}

void PaintTest::circlePatterns() {
  QFETCH(QSize, size);
  QFETCH(QStringList, pattern);
  const QRgb fill = qRgb(255, 128, 64);
  const QImage circle =
      Disc::pixelCircle(size, QColor::fromRgb(fill)).convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(circle.size(), size);
  QCOMPARE(Pattern(circle, QPoint(0, 0), size, fill, qRgb(90, 90, 90)), pattern);
}

void PaintTest::skyMarkersPaintTheirPatterns_data() {
  QTest::addColumn<int>("satellite");
  QTest::addColumn<QRgb>("fill");
  QTest::newRow("Io") << 0 << qRgb(255, 128, 64);
  QTest::newRow("Europa") << 1 << qRgb(255, 255, 128);
  QTest::newRow("Ganymede") << 2 << qRgb(0, 255, 0);
  QTest::newRow("Callisto") << 3 << qRgb(0, 128, 192);
}

void PaintTest::skyMarkersPaintTheirPatterns() {
  QFETCH(int, satellite);
  QFETCH(QRgb, fill);
  // At the worked moment every satellite stands clear of the disk, on black.
  window_ = std::make_unique<MainWindow>(time_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCOMPARE(window_->devicePixelRatioF(), 1.0);
  const QRect marker =
      window_->skyView().itemRect(SatelliteItem(static_cast<std::size_t>(satellite)));
  const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The outline and what lies beneath are both black here, so the rows read as fill or not.
  QStringList expected = SixPixels;
  for (QString& row : expected) {
    row.replace(u'#', u'.');
  }
  QCOMPARE(Pattern(shot, marker.topLeft(), marker.size(), fill, qRgb(0, 0, 0)), expected);
}

void PaintTest::legendDotPaintsItsPattern() {
  window_ = std::make_unique<MainWindow>(time_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  auto* disc = window_->findChild<Disc*>("Shape7");
  QVERIFY(disc);
  // The dot's own paint over a grey that is neither its outline nor its fill.
  const QRgb grey = qRgb(90, 90, 90);
  const QRgb fill = qRgb(0, 255, 0);
  QImage image(disc->size(), QImage::Format_ARGB32);
  image.fill(grey);
  disc->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QCOMPARE(Pattern(image, QPoint(0, 0), disc->size(), fill, grey), SixPixels);
}

void PaintTest::shadowOnTheDiskIsTheFourPixelCircle() {
  // 2010-06-30 04:47 universal time: Io's shadow on the disk, painted over the picture.
  time_.now = *EncodeDateTime(2010, 6, 30, 4, 47, 0, 0);
  time_.bias = 0;
  window_ = std::make_unique<MainWindow>(time_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  const QImage shot = window_->grab().toImage();
  const QPoint at = window_->skyView().itemRect(SceneItem::Shadow1).topLeft();
  // Inside the circle every pixel is black (outline and black fill); the four corners show
  // the disk beneath, not black.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
      const QRgb p = shot.pixel(at + QPoint(x, y));
      QVERIFY2(corner != test_support::IsBlack(p),
               qPrintable(QStringLiteral("shadow pixel %1, %2 is #%3")
                              .arg(x)
                              .arg(y)
                              .arg(p & 0xFFFFFFu, 6, 16, QChar(u'0'))));
    }
  }
}

void PaintTest::backingStoreMatchesAFullRepaintThroughManyPasses() {
  window_ = std::make_unique<MainWindow>(time_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  auto* timer = window_->findChild<QTimer*>("Timer1");
  auto* arrows = window_->findChild<StepArrows*>("UpDown1");
  QAction* numbers = window_->contextMenu().findChild<QAction*>("N2");
  QVERIFY(timer && arrows && numbers);
  const QStringList orientations = {"ViewMirrored", "ViewTurned", "ViewSky"};

  // Steps of every size both ways, so that markers jump, stand still and change sides of the
  // disk; the numbers are hidden and shown and the view turned now and then.
  int restacks = 0;
  PaintOrder lastOrder = window_->skyView().plan().order;
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 0) {
      const int clicks = (i * 13) % 9;
      for (int c = 0; c < clicks; ++c) {
        arrows->click(i % 2 == 0 ? StepArrows::Button::Next : StepArrows::Button::Prev);
      }
    }
    if (i % 50 == 25) {
      numbers->trigger();
    }
    if (i % 40 == 20) {
      const QString choice = orientations[(i / 40) % 3];
      window_->contextMenu().findChild<QAction*>(choice)->trigger();
    }
    time_.steady += OneSecondNs;
    QVERIFY(test_support::FireTimer(*timer));
    QCoreApplication::processEvents();
    if (window_->skyView().plan().order != lastOrder) {
      ++restacks;
      lastOrder = window_->skyView().plan().order;
    }

    const QImage shown = window_->screen()
                             ->grabWindow(window_->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage full = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), full.size());
    if (shown != full) {
      for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
          if (shown.pixel(x, y) != full.pixel(x, y)) {
            QFAIL(qPrintable(QStringLiteral("pass %1: pixel %2, %3 shows #%4, a repaint #%5")
                                 .arg(i)
                                 .arg(x)
                                 .arg(y)
                                 .arg(shown.pixel(x, y) & 0xFFFFFFu, 6, 16, QChar(u'0'))
                                 .arg(full.pixel(x, y) & 0xFFFFFFu, 6, 16, QChar(u'0'))));
          }
        }
      }
    }
  }
  // The run did restack the view, so stale pixels of moved markers had their chance.
  QVERIFY2(restacks >= 10, qPrintable(QString::number(restacks)));
}

namespace {

// Gathers the regions a widget is asked to paint.
class PaintRecorder final : public QObject {
 public:
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

}  // namespace

void PaintTest::aPassRepaintsOnlyWhereMarkersMoved() {
  window_ = std::make_unique<MainWindow>(time_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCoreApplication::processEvents();
  SkyView& sky = window_->skyView();
  auto* timer = window_->findChild<QTimer*>("Timer1");
  auto* arrows = window_->findChild<StepArrows*>("UpDown1");
  PaintRecorder recorder(sky);

  // A second of real time moves no marker by a whole pixel: the sky view is not repainted.
  ScenePlan before = sky.plan();
  time_.steady += OneSecondNs;
  QVERIFY(test_support::FireTimer(*timer));
  QCoreApplication::processEvents();
  QCOMPARE(sky.plan(), before);
  QCOMPARE(recorder.paints, 0);

  // Steps of ten minutes move some markers; only where they were and are now is repainted.
  arrows->click(StepArrows::Button::Next);
  int moved = 0;
  for (int i = 0; i < 6; ++i) {
    before = sky.plan();
    std::array<QRect, SceneItemCount> rectsBefore{};
    for (std::size_t k = 0; k < SceneItemCount; ++k) {
      rectsBefore[k] = sky.itemRect(static_cast<SceneItem>(k));
    }
    recorder.painted = QRegion();
    QVERIFY(test_support::FireTimer(*timer));
    QCoreApplication::processEvents();
    QRegion changed;
    for (std::size_t k = 0; k < SceneItemCount; ++k) {
      const auto item = static_cast<SceneItem>(k);
      if (sky.isDrawn(item) &&
          (sky.plan().order != before.order || sky.itemRect(item) != rectsBefore[k])) {
        changed += rectsBefore[k];
        changed += sky.itemRect(item);
      }
    }
    moved += changed.isEmpty() ? 0 : 1;
    QVERIFY2((recorder.painted - changed).isEmpty(),
             qPrintable(QStringLiteral("step %1 repainted beyond the moved markers").arg(i)));
    int area = 0;
    for (const QRect& r : recorder.painted) {
      area += r.width() * r.height();
    }
    QVERIFY2(area <= 430 * 68 / 10, qPrintable(QString::number(area)));
  }
  QVERIFY(moved >= 3);
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::PaintTest)
#include "paint_test.moc"
