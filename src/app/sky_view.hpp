#pragma once

#include <QWidget>
#include <array>

#include "sky/scene_plan.hpp"

class QLabel;

namespace jovilabe {

class Disc;

// The upper strip: Jupiter's picture with a marker and a number for each satellite and a
// marker for each shadow, on black. It only shows what a scene plan says; the plan is made by
// the refresh pass.
class SkyView final : public QWidget {
  Q_OBJECT

 public:
  explicit SkyView(QWidget* parent);

  // Moves the markers and restacks them as the plan says. The panel is restacked only when
  // the order differs from the one shown, so a pass that changes no layer repaints only what
  // moved.
  void showPlan(const ScenePlan& plan);
  // The plan shown last; before the first, the laid-out positions, zero tags and order.
  [[nodiscard]] const ScenePlan& plan() const noexcept { return plan_; }

  // Shows or hides the satellites' numbers; hidden numbers keep following their markers.
  void setNumbersVisible(bool visible);

  [[nodiscard]] QWidget& item(SceneItem item) const noexcept {
    return *items_[static_cast<std::size_t>(item)];
  }

 private:
  std::array<QWidget*, SceneItemCount> items_{};
  ScenePlan plan_{};
};

}  // namespace jovilabe
