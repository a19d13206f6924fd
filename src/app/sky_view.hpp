#pragma once

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <array>
#include <optional>

#include "sky/scene_plan.hpp"
#include "sky/view_orientation.hpp"

namespace jovilabe {

// The upper strip: Jupiter's picture with a marker and a number for each satellite and a
// marker for each shadow, on black, painted in one pass in the plan's paint order. It only
// shows what a scene plan says; the plan is made by the refresh pass. The markers' hints are
// their tooltips and, with the numbers, what screen readers find among the view's items.
class SkyView final : public QWidget {
  Q_OBJECT

 public:
  explicit SkyView(QWidget* parent);

  // Shows the plan, repainting only where an item moved or changed its place in the order.
  void showPlan(const ScenePlan& plan);
  // The plan shown last, as the sky is seen by eye; before the first, the laid-out positions,
  // zero tags and the laid-out order.
  [[nodiscard]] const ScenePlan& plan() const noexcept { return plan_; }

  // Shows or hides the satellites' numbers; hidden numbers keep following their markers.
  void setNumbersVisible(bool visible);
  [[nodiscard]] bool numbersVisible() const noexcept { return numbersVisible_; }

  // Mirrors or turns the markers, the shadows and Jupiter's picture as the eyepiece shows them.
  void setOrientation(ViewOrientation orientation);
  [[nodiscard]] ViewOrientation orientation() const noexcept { return orientation_; }
  // Where the small "W" and "E" stand, left and right at the bottom, while the view is
  // mirrored or turned, so that a view left so is noticed; none in the sky as seen by eye.
  [[nodiscard]] QRegion compassRegion() const;

  // Where an item stands on the view as drawn now (the spare picture: its laid-out place; it
  // is never drawn), and whether it is drawn at all.
  [[nodiscard]] QRect itemRect(SceneItem item) const noexcept {
    return rects_[static_cast<std::size_t>(item)];
  }
  [[nodiscard]] bool isDrawn(SceneItem item) const noexcept;
  // The topmost drawn item at a point of the view.
  [[nodiscard]] std::optional<SceneItem> itemAt(const QPoint& point) const noexcept;
  // An item's hint ("Io", "Io's shadow", ...); empty for the numbers and the pictures.
  [[nodiscard]] static QString hint(SceneItem item);
  // What an item is called for screen readers: its hint, its number, or "Jupiter".
  [[nodiscard]] static QString accessibleItemName(SceneItem item);

  // Jupiter's picture as the sky shows it, black transparent.
  [[nodiscard]] const QPixmap& jupiterPicture() const noexcept { return jupiter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void placeItems();
  [[nodiscard]] QRegion drawnRegion() const;

  ScenePlan plan_{};
  ViewOrientation orientation_ = ViewOrientation::Sky;
  bool numbersVisible_ = true;
  std::array<QRect, SceneItemCount> rects_{};
  std::array<QSize, 4> numberSizes_{};
  std::array<QImage, 4> satellitePixels_{};  // the circles at one device pixel per pixel
  QImage shadowPixels_;
  QPixmap jupiter_;
  QPixmap jupiterShown_;  // the picture mirrored or turned with the view
  QRect spareRect_;
};

}  // namespace jovilabe
