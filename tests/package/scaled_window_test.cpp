// The window at a scale factor of 2 (the test runs with QT_SCALE_FACTOR=2): positions stay in
// device-independent pixels, Jupiter's pixel art is enlarged without blur, the circles and
// texts are drawn at the screen's resolution, and screen readers get the markers' hints and
// the labels' texts.

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "chart/moon_colors.hpp"
#include "disc.hpp"
#include "fake_time_source.hpp"
#include "main_window.hpp"
#include "sky_view.hpp"

namespace jovilabe {
namespace {

// An aligned 2 × 2 block of device pixels, the image of one logical pixel, all of one colour.
bool UniformBlock(const QImage& image, int deviceX, int deviceY) {
  const QRgb first = image.pixel(deviceX, deviceY);
  return image.pixel(deviceX + 1, deviceY) == first && image.pixel(deviceX, deviceY + 1) == first &&
         image.pixel(deviceX + 1, deviceY + 1) == first;
}

// Whether some logical pixel of a widget's area came out as more than one colour: true for
// shapes and text painted at the device's resolution, false for a scale-1 drawing enlarged.
bool HasDeviceDetail(const QImage& image, const QRect& logical) {
  for (int y = logical.top(); y <= logical.bottom(); ++y) {
    for (int x = logical.left(); x <= logical.right(); ++x) {
      if (!UniformBlock(image, 2 * x, 2 * y)) {
        return true;
      }
    }
  }
  return false;
}

// The area of a widget in window coordinates.
QRect WindowRect(const QWidget& widget) {
  return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

}  // namespace

class ScaledWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = std::make_unique<MainWindow>(time_, [](const QUrl&) {});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    shot_ = form_->grab();
    image_ = shot_.toImage().convertToFormat(QImage::Format_RGB32);
  }
  void cleanup() { form_.reset(); }

  void grabsAtDoubleResolution() {
    QCOMPARE(form_->devicePixelRatioF(), 2.0);
    QCOMPARE(shot_.devicePixelRatio(), 2.0);
    QCOMPARE(form_->size(), QSize(430, 104));
    QCOMPARE(image_.size(), QSize(860, 208));
  }

  // Each logical pixel of the picture becomes a 2 × 2 block of exactly its colour, at twice
  // the picture's position; pixels under markers in front of it are left out.
  void jupiterIsPixelArtAtDoubledPosition() {
    const SkyView& sky = form_->skyView();
    QCOMPARE(sky.itemRect(SceneItem::Jupiter), QRect(204, 24, 17, 16));

    std::vector<QRect> inFront;
    const PaintOrder& order = sky.plan().order;
    for (auto it = std::find(order.begin(), order.end(), SceneItem::Jupiter) + 1; it != order.end();
         ++it) {
      if (sky.isDrawn(*it)) {
        inFront.push_back(sky.itemRect(*it));
      }
    }

    const QImage picture = sky.jupiterPicture().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(17, 16));
    int checked = 0;
    for (int py = 0; py < picture.height(); ++py) {
      for (int px = 0; px < picture.width(); ++px) {
        const QPoint at(204 + px, 24 + py);
        const QRgb source = picture.pixel(px, py);
        const bool covered = std::any_of(inFront.begin(), inFront.end(),
                                         [&](const QRect& r) { return r.contains(at); });
        if (qAlpha(source) != 255 || covered) {
          continue;
        }
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const QRgb shown = image_.pixel(2 * at.x() + dx, 2 * at.y() + dy);
            if ((shown & 0xFFFFFFu) != (source & 0xFFFFFFu)) {
              QFAIL(qPrintable(QStringLiteral("picture pixel (%1, %2) is #%3, shown as #%4 at "
                                              "device (%5, %6)")
                                   .arg(px)
                                   .arg(py)
                                   .arg(source & 0xFFFFFFu, 6, 16, QChar(u'0'))
                                   .arg(shown & 0xFFFFFFu, 6, 16, QChar(u'0'))
                                   .arg(2 * at.x() + dx)
                                   .arg(2 * at.y() + dy)));
            }
          }
        }
        ++checked;
      }
    }
    // The disk covers most of the 17 × 16 picture.
    QVERIFY2(checked > 150, qPrintable(QString::number(checked)));
  }

  // Io's marker stands where it stands at scale 1, so its circle fills the doubled square.
  void ioMarkerAtDoubledPosition() {
    const QRect io = form_->skyView().itemRect(SceneItem::Satellite1);
    // The position the placement gives at this moment at scale 1: just east of the disk.
    QCOMPARE(io, QRect(221, 28, 6, 6));

    const QRgb ioColor = SatelliteColors[0].rgb() & 0xFFFFFFu;
    const QRect device(2 * io.x(), 2 * io.y(), 12, 12);
    const int cx = device.center().x();
    const int cy = device.center().y();
    for (const QPoint& p :
         {QPoint(cx, cy), QPoint(cx + 1, cy), QPoint(cx, cy + 1), QPoint(cx + 1, cy + 1),
          QPoint(device.left() + 3, cy), QPoint(device.right() - 3, cy),
          QPoint(cx, device.top() + 3), QPoint(cx, device.bottom() - 3)}) {
      QCOMPARE(image_.pixel(p) & 0xFFFFFFu, ioColor);
    }
    // The black outline, two device pixels wide, and nothing of Io's colour outside it.
    for (const QPoint& p : {QPoint(device.left(), cy), QPoint(device.right(), cy),
                            QPoint(cx, device.top()), QPoint(cx, device.bottom())}) {
      QVERIFY2(qGray(image_.pixel(p)) < 48,
               qPrintable(QStringLiteral("(%1, %2) is not dark").arg(p.x()).arg(p.y())));
    }
    for (const QPoint& p : {QPoint(device.left() - 1, cy), QPoint(device.right() + 1, cy),
                            QPoint(cx, device.top() - 1), QPoint(cx, device.bottom() + 1)}) {
      QVERIFY((image_.pixel(p) & 0xFFFFFFu) != ioColor);
    }
  }

  // A scale-1 drawing enlarged would make every logical pixel a uniform 2 × 2 block.
  void circlesAndTextsDrawnAtDeviceResolution() {
    const SkyView& sky = form_->skyView();
    for (const SceneItem item :
         {SceneItem::Satellite1, SceneItem::Satellite3, SceneItem::Number1}) {
      QVERIFY2(HasDeviceDetail(image_, sky.itemRect(item)),
               qPrintable(SkyView::accessibleItemName(item)));
    }
    const auto* legendDot = form_->findChild<Disc*>(QStringLiteral("Shape5"));
    QVERIFY(legendDot);
    QVERIFY(HasDeviceDetail(image_, WindowRect(*legendDot)));
    for (const char* name : {"Label1", "Label2", "Label4"}) {
      const auto* label = form_->findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY(label);
      QVERIFY2(HasDeviceDetail(image_, WindowRect(*label)), name);
    }
  }

  // The sky view's items are the children of its own interface, each with its name, role and
  // the place it is drawn at.
  void screenReadersFindTheSkyViewsItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("Io's marker") << int(SceneItem::Satellite1) << int(QAccessible::Graphic) << "Io";
    QTest::newRow("Callisto's marker")
        << int(SceneItem::Satellite4) << int(QAccessible::Graphic) << "Callisto";
    QTest::newRow("Io's shadow") << int(SceneItem::Shadow1) << int(QAccessible::Graphic)
                                 << "Io's shadow";
    QTest::newRow("Io's number") << int(SceneItem::Number1) << int(QAccessible::StaticText) << "1";
    QTest::newRow("Jupiter") << int(SceneItem::Jupiter) << int(QAccessible::Graphic) << "Jupiter";
  }
  void screenReadersFindTheSkyViewsItems() {
    QFETCH(int, item);
    QFETCH(int, role);
    QFETCH(QString, name);
    SkyView& sky = form_->skyView();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&sky);
    QVERIFY(view);
    QCOMPARE(view->childCount(), int(SceneItemCount) - 1);  // all but the spare picture
    QAccessibleInterface* found = nullptr;
    for (int i = 0; i < view->childCount(); ++i) {
      if (view->child(i)->text(QAccessible::Name) == name) {
        QVERIFY2(found == nullptr, qPrintable(name));
        found = view->child(i);
      }
    }
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(int(found->role()), role);
    QCOMPARE(found->parent(), view);
    QCOMPARE(view->child(view->indexOfChild(found)), found);
    const QRect drawn = sky.itemRect(static_cast<SceneItem>(item));
    QCOMPARE(found->rect(), QRect(sky.mapToGlobal(drawn.topLeft()), drawn.size()));
    QVERIFY(!found->state().invisible);
    // A screen reader's pointer on the item finds it there.
    QCOMPARE(view->childAt(found->rect().center().x(), found->rect().center().y()), found);
  }

  void screenReadersGetHintsAndTexts_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ganymede's legend dot") << "Shape7" << -1 << "Ganymede";
    QTest::newRow("Europa in the legend") << "Label5" << int(QAccessible::StaticText) << "Europa";
    QTest::newRow("step text") << "Label3" << int(QAccessible::StaticText) << "Real time";
    QTest::newRow("Julian date") << "Label1" << int(QAccessible::StaticText)
                                 << "Julian Date : 2455376.8456366";
  }
  void screenReadersGetHintsAndTexts() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    auto* widget = form_->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    if (role >= 0) {
      QCOMPARE(int(face->role()), role);
    }
  }

  // The date-time text is the clock's, as the window shows it, with its hint as description;
  // it is the button it acts as.
  void dateTimeTextIsReadable() {
    auto* label = form_->findChild<QWidget*>(QStringLiteral("Label2"));
    QVERIFY(label);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    const QString text = face->text(QAccessible::Name);
    QVERIFY2(text.startsWith(QStringLiteral("Date time")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("2010-06-29 17:17:43")), qPrintable(text));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Set Current Date & time"));
  }

  // A listening screen reader hears of a new caption, as a change of the label's name.
  void captionChangeTellsAListeningScreenReader() {
    auto* label = form_->findChild<QLabel*>(QStringLiteral("Label3"));
    QVERIFY(label);
    // What a screen reader connecting to the platform's accessibility bridge does.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform, "the platform has no accessibility");
    heard_.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Hear);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    label->setText(QStringLiteral("-400 min"));
    platform->setActive(false);
    QAccessible::installUpdateHandler(previous);

    QCOMPARE(heard_.size(), std::size_t{1});
    QCOMPARE(heard_[0].first, label);
    QCOMPARE(heard_[0].second, QAccessible::NameChanged);
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
             QStringLiteral("-400 min"));
  }

 private:
  static void Hear(QAccessibleEvent* event) { heard_.emplace_back(event->object(), event->type()); }

  static inline std::vector<std::pair<QObject*, QAccessible::Event>> heard_;
  test_support::FakeTimeSource time_;
  std::unique_ptr<MainWindow> form_;
  QPixmap shot_;
  QImage image_;
};

}  // namespace jovilabe

QTEST_MAIN(jovilabe::ScaledWindowTest)
#include "scaled_window_test.moc"
