#include "sky_view.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <vector>

#include "chart/moon_colors.hpp"
#include "disc.hpp"
#include "fonts.hpp"
#include "pictures.hpp"

namespace jovilabe {

namespace {

constexpr QPoint SparePictureCorner(406, 37);  // laid out, never drawn
constexpr std::array<QPoint, 4> LaidOutNumbers = {{{7, 32}, {14, 32}, {22, 32}, {29, 32}}};

const QString JupiterFile = QStringLiteral(":/jovilabe/jupiter.png");

// The picture with the colour of its bottom-left pixel transparent.
QPixmap TransparentPicture(const QImage& image) {
  if (image.isNull()) {
    return {};
  }
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  QPixmap picture = QPixmap::fromImage(image);
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}

QRect Box(PanelPixel corner, int size) {
  return {corner.x, corner.y, size, size};
}

bool IsNumber(SceneItem item) {
  return item >= SceneItem::Number1 && item <= SceneItem::Number4;
}

std::size_t SatelliteOf(SceneItem item) {
  return static_cast<std::size_t>(item) % 4;  // the items run Io to Callisto in groups of four
}

// One item of the sky view as screen readers see it: a child of the view's own interface.
class SkyItemAccessible final : public QAccessibleInterface {
 public:
  SkyItemAccessible(SkyView* view, SceneItem item) : view_(view), item_(item) {}

  [[nodiscard]] bool isValid() const override { return !view_.isNull(); }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override {
    const SkyView* view = view_.data();
    return view != nullptr ? view->window()->windowHandle() : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_.data());
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? SkyView::accessibleItemName(item_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  [[nodiscard]] QRect rect() const override {
    const SkyView* view = view_.data();
    if (view == nullptr) {
      return {};
    }
    const QRect local = view->itemRect(item_);
    return {view->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override {
    return IsNumber(item_) ? QAccessible::StaticText : QAccessible::Graphic;
  }
  [[nodiscard]] QAccessible::State state() const override {
    const SkyView* view = view_.data();
    QAccessible::State state;
    state.invisible = view == nullptr || !view->isVisible() || !view->isDrawn(item_);
    return state;
  }
  [[nodiscard]] SceneItem item() const noexcept { return item_; }

 private:
  QPointer<SkyView> view_;
  SceneItem item_;
};

// The view with its drawn items as children, Io's marker first, the spare picture left out.
class SkyViewAccessible final : public QAccessibleWidget {
 public:
  explicit SkyViewAccessible(SkyView* view) : QAccessibleWidget(view, QAccessible::Pane) {
    for (std::size_t i = 0; i < SceneItemCount; ++i) {
      const auto item = static_cast<SceneItem>(i);
      if (item != SceneItem::SparePicture) {
        ids_.push_back(QAccessible::registerAccessibleInterface(new SkyItemAccessible(view, item)));
      }
    }
  }
  ~SkyViewAccessible() override {
    for (const QAccessible::Id id : ids_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }
  SkyViewAccessible(const SkyViewAccessible&) = delete;
  SkyViewAccessible& operator=(const SkyViewAccessible&) = delete;

  [[nodiscard]] int childCount() const override { return static_cast<int>(ids_.size()); }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount()
               ? QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)])
               : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (QAccessible::accessibleInterface(ids_[i]) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const auto* view = static_cast<const SkyView*>(widget());
    const std::optional<SceneItem> item = view->itemAt(view->mapFromGlobal(QPoint(x, y)));
    if (!item) {
      return nullptr;
    }
    return child(static_cast<int>(*item));  // the spare picture, never hit, comes last
  }

 private:
  std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* SkyViewAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(SkyView::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new SkyViewAccessible(static_cast<SkyView*>(object));
  }
  return nullptr;
}

}  // namespace

SkyView::SkyView(QWidget* parent) : QWidget(parent) {
  static const bool accessible = [] {
    QAccessible::installFactory(&SkyViewAccessibleFactory);
    return true;
  }();
  (void)accessible;

  setObjectName(QStringLiteral("JupiterPanel"));
  setGeometry(0, 0, 430, 68);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  jupiter_ = TransparentPicture(ReadPicture(JupiterFile));
  // The spare picture is never drawn, so only its size is read.
  spareRect_ =
      QRect(SparePictureCorner, PictureSize(QStringLiteral(":/jovilabe/jupiter_spare.png")));
  jupiterShown_ = jupiter_;
  for (std::size_t i = 0; i < 4; ++i) {
    satellitePixels_[i] =
        Disc::pixelCircle(QSize(SatelliteMarkerSize, SatelliteMarkerSize), SatelliteColors[i]);
  }
  shadowPixels_ = Disc::pixelCircle(QSize(ShadowMarkerSize, ShadowMarkerSize), Qt::black);
  for (std::size_t i = 0; i < 4; ++i) {
    numberSizes_[i] = LabelTextSize(MarkerLabelFont(), QString::number(i + 1));
  }

  // The laid-out places, before the first pass.
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = static_cast<int>(i);
    plan_.satellites[i] = {8 + 8 * n, 8};
    plan_.shadows[i] = {8 + 5 * n, 24};
    plan_.numbers[i] = {LaidOutNumbers[i].x(), LaidOutNumbers[i].y()};
  }
  plan_.order = LaidOutPaintOrder();
  placeItems();
}

QString SkyView::hint(SceneItem item) {
  if (item == SceneItem::Jupiter || item == SceneItem::SparePicture || IsNumber(item)) {
    return {};
  }
  const QString name = QString::fromLatin1(SatelliteNames[SatelliteOf(item)]);
  return item >= SceneItem::Shadow1 ? name + QStringLiteral("'s shadow") : name;
}

QString SkyView::accessibleItemName(SceneItem item) {
  if (item == SceneItem::Jupiter) {
    return QStringLiteral("Jupiter");
  }
  if (IsNumber(item)) {
    return QString::number(SatelliteOf(item) + 1);
  }
  return hint(item);
}

bool SkyView::isDrawn(SceneItem item) const noexcept {
  return item != SceneItem::SparePicture && (numbersVisible_ || !IsNumber(item));
}

void SkyView::placeItems() {
  // The markers as the eyepiece shows them; Jupiter's picture keeps its place.
  const ScenePlan shown = OrientPlan(plan_, orientation_);
  for (std::size_t i = 0; i < 4; ++i) {
    rects_[static_cast<std::size_t>(SatelliteItem(i))] =
        Box(shown.satellites[i], SatelliteMarkerSize);
    rects_[static_cast<std::size_t>(ShadowItem(i))] = Box(shown.shadows[i], ShadowMarkerSize);
    rects_[static_cast<std::size_t>(NumberItem(i))] =
        QRect(QPoint(shown.numbers[i].x, shown.numbers[i].y), numberSizes_[i]);
  }
  const PanelPixel jupiter = JupiterPicturePosition(jupiter_.width(), jupiter_.height());
  rects_[static_cast<std::size_t>(SceneItem::Jupiter)] =
      QRect(QPoint(jupiter.x, jupiter.y), jupiter_.size());
  rects_[static_cast<std::size_t>(SceneItem::SparePicture)] = spareRect_;
}

QRegion SkyView::drawnRegion() const {
  QRegion region;
  for (std::size_t i = 0; i < SceneItemCount; ++i) {
    if (isDrawn(static_cast<SceneItem>(i))) {
      region += rects_[i];
    }
  }
  return region;
}

void SkyView::showPlan(const ScenePlan& plan) {
  const std::array<QRect, SceneItemCount> before = rects_;
  const bool restacked = plan.order != plan_.order;
  plan_ = plan;
  placeItems();
  // Where an item left or came to, or everything drawn when the order changed.
  QRegion changed;
  for (std::size_t i = 0; i < SceneItemCount; ++i) {
    if (isDrawn(static_cast<SceneItem>(i)) && (restacked || before[i] != rects_[i])) {
      changed += before[i];
      changed += rects_[i];
    }
  }
  if (!changed.isEmpty()) {
    update(changed);
  }
}

namespace {

// The compass letters' places: the bottom corners, under every marker.
const QRect WestMark(1, 57, 7, 10);
const QRect EastMark(422, 57, 7, 10);

}  // namespace

void SkyView::setNumbersVisible(bool visible) {
  if (visible == numbersVisible_) {
    return;
  }
  numbersVisible_ = visible;
  for (std::size_t i = 0; i < 4; ++i) {
    update(itemRect(NumberItem(i)));
  }
}

void SkyView::setOrientation(ViewOrientation orientation) {
  if (orientation == orientation_) {
    return;
  }
  const QRegion before = drawnRegion();
  orientation_ = orientation;
  const bool mirrored = orientation != ViewOrientation::Sky;
  const bool turned = orientation == ViewOrientation::Turned;
  jupiterShown_ =
      mirrored ? QPixmap::fromImage(jupiter_.toImage().mirrored(true, turned)) : jupiter_;
  placeItems();
  update(before + drawnRegion() + QRegion(WestMark) + QRegion(EastMark));
}

std::optional<SceneItem> SkyView::itemAt(const QPoint& point) const noexcept {
  for (auto it = plan_.order.rbegin(); it != plan_.order.rend(); ++it) {
    if (isDrawn(*it) && itemRect(*it).contains(point)) {
      return *it;
    }
  }
  return std::nullopt;
}

QRegion SkyView::compassRegion() const {
  if (orientation_ == ViewOrientation::Sky) {
    return {};
  }
  return QRegion(WestMark) + QRegion(EastMark);
}

void SkyView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setFont(MarkerLabelFont());
  if (orientation_ != ViewOrientation::Sky && event->region().intersects(compassRegion())) {
    // Mirrored or turned, west stands on the left.
    painter.setPen(QColor(160, 160, 160));
    painter.drawText(WestMark, Qt::AlignCenter, QStringLiteral("W"));
    painter.drawText(EastMark, Qt::AlignCenter, QStringLiteral("E"));
  }
  for (const SceneItem item : plan_.order) {
    const QRect at = itemRect(item);
    if (!isDrawn(item) || !event->region().intersects(at)) {
      continue;
    }
    if (item == SceneItem::Jupiter) {
      painter.drawPixmap(at, jupiterShown_);
    } else if (IsNumber(item)) {
      painter.setPen(SatelliteColors[SatelliteOf(item)]);
      painter.drawText(at, Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(SatelliteOf(item) + 1));
    } else if (item >= SceneItem::Shadow1) {
      Disc::paintCircle(painter, at, Qt::black, shadowPixels_);
    } else {
      const std::size_t i = SatelliteOf(item);
      Disc::paintCircle(painter, at, SatelliteColors[i], satellitePixels_[i]);
    }
  }
}

bool SkyView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The hint of the topmost item under the pointer; an item without one shows none.
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<SceneItem> item = itemAt(help->pos());
    const QString text = item ? hint(*item) : QString();
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this, itemRect(*item));
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace jovilabe
