// Placement and stacking of the sky view's markers on a small hand-built panel.
#include <QtTest>

#include "gui_fixture.hpp"
#include "sky_view.hpp"
#include "toolkit/components.hpp"
#include "toolkit/image.hpp"
#include "toolkit/label.hpp"
#include "toolkit/shape.hpp"

namespace jovilabe {

using test_support::PaintOrder;

class SkyViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void markerPosition_data();
  void markerPosition();
  void placeMarkersMovesLabelsWithTheirMarkers();
  void stackMarkers_data();
  void stackMarkers();
  void jupiterIsCentredOnTheView();

 private:
  QWidget panel_;
  SkyMarkers markers_;
  TImage* jupiter_ = nullptr;
};

void SkyViewTest::initTestCase() {
  // The panel's controls in the window's first paint order.
  new TImage(&panel_, QStringLiteral("Shape0_1"), QPoint(406, 37),
             QStringLiteral(":/jovilabe/jupiter_spare.png"));
  for (int i = 0; i < 4; ++i) {
    markers_.satellites[static_cast<std::size_t>(i)] =
        new TShape(&panel_, QStringLiteral("Shape%1").arg(i + 1), QRect(8 * i, 8, 6, 6), Qt::white);
  }
  for (int i = 0; i < 4; ++i) {
    markers_.shadows[static_cast<std::size_t>(i)] = new TShape(
        &panel_, QStringLiteral("Shape1%1").arg(i + 1), QRect(5 * i, 24, 4, 4), Qt::black);
  }
  for (int i = 0; i < 4; ++i) {
    markers_.labels[static_cast<std::size_t>(i)] =
        new TLabel(&panel_, QStringLiteral("ShapeLbl%1").arg(i + 1), QPoint(8 * i, 32),
                   QString::number(i + 1), QFont(), Qt::white);
  }
  jupiter_ = new TImage(&panel_, QStringLiteral("Shape0"), QPoint(200, 25),
                        QStringLiteral(":/jovilabe/jupiter.png"));
}

void SkyViewTest::markerPosition_data() {
  QTest::addColumn<double>("X");
  QTest::addColumn<double>("Y");
  QTest::addColumn<QPoint>("position");
  QTest::newRow("origin") << 0.0 << 0.0 << QPoint(212, 30);
  QTest::newRow("Callisto farthest left cuts -0.45 to 0") << -26.5566 << 0.0 << QPoint(0, 30);
  QTest::newRow("Callisto farthest right") << 26.5566 << 0.0 << QPoint(424, 30);
  QTest::newRow("-1.7 cuts to -1") << -26.7125 << 0.0 << QPoint(-1, 30);
  QTest::newRow("Y 0.25 gives exactly 28") << 0.0 << 0.25 << QPoint(212, 28);
  QTest::newRow("Y -0.1 gives 30.8") << 0.0 << -0.1 << QPoint(212, 30);
  QTest::newRow("above the panel cuts toward zero") << 0.0 << 3.95 << QPoint(212, -1);
  QTest::newRow("Io in the first worked moment") << 1.223020 << 0.238752 << QPoint(221, 28);
  QTest::newRow("runaway value stays defined") << 1e30 << -1e30 << QPoint(1000000, 1000000);
}

void SkyViewTest::markerPosition() {
  QFETCH(double, X);
  QFETCH(double, Y);
  QFETCH(QPoint, position);
  QCOMPARE(MarkerPosition(static_cast<long double>(X), static_cast<long double>(Y)), position);
}

void SkyViewTest::placeMarkersMovesLabelsWithTheirMarkers() {
  SatelliteSet satellites{};
  satellites.X = {0.0L, 1.0L, -2.0L, 26.5566L};
  satellites.Y = {0.0L, -0.1L, 0.25L, 1.0L};
  satellites.SX = {0.1L, -0.1L, 0.5L, -0.5L};
  satellites.SY = {0.0L, 0.0L, 0.0L, 0.0L};
  const LayerSet layers{{1, 13, 5, 15}, {12, 1, 1, 1}};
  PlaceMarkers(markers_, satellites, layers);

  const QPoint expected[] = {{212, 30}, {220, 30}, {196, 28}, {424, 22}};
  for (std::size_t i = 0; i < 4; ++i) {
    QCOMPARE(markers_.satellites[i]->pos(), expected[i]);
    QCOMPARE(markers_.labels[i]->pos(), expected[i] + QPoint(1, -12));
    QCOMPARE(markers_.satellites[i]->Tag(), layers.SatLayer[i]);
    QCOMPARE(markers_.shadows[i]->Tag(), layers.ShadowLayer[i]);
  }
  QCOMPARE(markers_.shadows[0]->pos(), QPoint(212, 30));
  QCOMPARE(markers_.shadows[1]->pos(), QPoint(211, 30));
  QCOMPARE(markers_.shadows[2]->pos(), QPoint(216, 30));
  QCOMPARE(markers_.shadows[3]->pos(), QPoint(208, 30));
  // Sizes never change.
  QCOMPARE(markers_.satellites[3]->size(), QSize(6, 6));
  QCOMPARE(markers_.shadows[3]->size(), QSize(4, 4));
}

void SkyViewTest::stackMarkers_data() {
  QTest::addColumn<QList<int>>("satelliteTags");
  QTest::addColumn<QList<int>>("shadowTags");
  QTest::addColumn<QStringList>("order");
  // The rows run on the same panel one after another, so each also shows that the order
  // reached depends on the tags alone, not on the order the previous row left.
  QTest::newRow("all in front, no shadow on the disk")
      << QList<int>{12, 13, 14, 15} << QList<int>{1, 1, 1, 1}
      << QStringList{"Shape14", "Shape13",   "Shape12",   "Shape11",  "Shape0_1",
                     "Shape0",  "Shape1",    "ShapeLbl1", "Shape2",   "ShapeLbl2",
                     "Shape3",  "ShapeLbl3", "Shape4",    "ShapeLbl4"};
  QTest::newRow("tag 9 goes behind, tag 10 in front")
      << QList<int>{9, 9, 9, 9} << QList<int>{10, 10, 10, 10}
      << QStringList{"ShapeLbl4", "Shape4",    "ShapeLbl3", "Shape3",   "ShapeLbl2",
                     "Shape2",    "ShapeLbl1", "Shape1",    "Shape0_1", "Shape0",
                     "Shape11",   "Shape12",   "Shape13",   "Shape14"};
  QTest::newRow("Io eclipsed beside the disk")
      << QList<int>{1, 13, 5, 3} << QList<int>{1, 1, 1, 1}
      << QStringList{"Shape14",  "Shape13",   "Shape12", "Shape11",   "ShapeLbl4",
                     "Shape4",   "ShapeLbl3", "Shape3",  "ShapeLbl1", "Shape1",
                     "Shape0_1", "Shape0",    "Shape2",  "ShapeLbl2"};
  QTest::newRow("Io's shadow on the disk")
      << QList<int>{12, 7, 14, 3} << QList<int>{12, 1, 1, 1}
      << QStringList{"Shape14",   "Shape13", "Shape12",   "ShapeLbl4", "Shape4",
                     "ShapeLbl2", "Shape2",  "Shape0_1",  "Shape0",    "Shape1",
                     "ShapeLbl1", "Shape3",  "ShapeLbl3", "Shape11"};
}

void SkyViewTest::stackMarkers() {
  QFETCH(QList<int>, satelliteTags);
  QFETCH(QList<int>, shadowTags);
  QFETCH(QStringList, order);
  for (std::size_t i = 0; i < 4; ++i) {
    markers_.satellites[i]->SetTag(satelliteTags[static_cast<qsizetype>(i)]);
    markers_.shadows[i]->SetTag(shadowTags[static_cast<qsizetype>(i)]);
  }
  TComponents components;
  components.AddTree(panel_);
  StackMarkers(components, *jupiter_);
  QCOMPARE(PaintOrder(panel_), order);
}

void SkyViewTest::jupiterIsCentredOnTheView() {
  PlaceJupiter(*jupiter_);
  QCOMPARE(jupiter_->geometry(), QRect(204, 24, 17, 16));
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::SkyViewTest)
#include "sky_view_test.moc"
