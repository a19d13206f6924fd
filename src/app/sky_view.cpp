#include "sky_view.hpp"

#include <QObject>
#include <algorithm>
#include <vector>

#include "toolkit/components.hpp"
#include "toolkit/image.hpp"
#include "toolkit/label.hpp"
#include "toolkit/shape.hpp"

namespace jovilabe {

namespace {

template <typename Control>
Control* FindControl(const TComponents& components, const QString& name) {
  return qobject_cast<Control*>(components.FindComponent(name));
}

// The panel's paint order, bottom first, as a list that front and back moves are planned on
// before any of them reaches the panel.
class StackingPlan {
 public:
  explicit StackingPlan(const QWidget& panel) {
    for (QObject* child : panel.children()) {
      if (child->isWidgetType()) {
        order_.push_back(static_cast<QWidget*>(child));
      }
    }
    original_ = order_;
  }

  void BringToFront(QWidget* control) { Move(control, true); }
  void BringToFrontIf(QWidget* control, bool front) { Move(control, front); }

  // Gives the panel the planned order. A pass whose layers match the last one's changes
  // nothing, so nothing is repainted for it.
  void Apply() const {
    if (order_ == original_) {
      return;
    }
    for (QWidget* control : order_) {
      control->raise();
    }
  }

 private:
  void Move(QWidget* control, bool front) {
    const auto at = std::find(order_.begin(), order_.end(), control);
    if (at == order_.end()) {
      return;
    }
    order_.erase(at);
    order_.insert(front ? order_.end() : order_.begin(), control);
  }

  std::vector<QWidget*> order_;
  std::vector<QWidget*> original_;
};

}  // namespace

QPoint MarkerPosition(long double X, long double Y) noexcept {
  const PanelPixel pixel = MarkerPixel(X, Y);
  return {pixel.x, pixel.y};
}

void PlaceJupiter(TImage& picture) {
  picture.move(CenterX - picture.width() / 2, 32 - picture.height() / 2);
}

void PlaceMarkers(const SkyMarkers& markers, const SatelliteSet& satellites,
                  const LayerSet& layers) {
  for (std::size_t i = 0; i < 4; ++i) {
    TShape& marker = *markers.satellites[i];
    marker.move(MarkerPosition(satellites.X[i], satellites.Y[i]));
    marker.SetTag(layers.SatLayer[i]);
    markers.labels[i]->move(marker.x() + 1, marker.y() - 12);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    TShape& shadow = *markers.shadows[i];
    shadow.move(MarkerPosition(satellites.SX[i], satellites.SY[i]));
    shadow.SetTag(layers.ShadowLayer[i]);
  }
}

void StackMarkers(const TComponents& components, TImage& jupiter) {
  if (jupiter.parentWidget() == nullptr) {
    return;
  }
  StackingPlan plan(*jupiter.parentWidget());
  plan.BringToFront(&jupiter);
  for (int i = 1; i <= 4; ++i) {
    auto* marker = FindControl<TShape>(components, QStringLiteral("Shape%1").arg(i));
    auto* label = FindControl<TLabel>(components, QStringLiteral("ShapeLbl%1").arg(i));
    if (marker == nullptr) {
      continue;
    }
    const bool front = marker->Tag() > 9;
    plan.BringToFrontIf(marker, front);
    if (label != nullptr) {
      plan.BringToFrontIf(label, front);
    }
  }
  for (int i = 1; i <= 4; ++i) {
    if (auto* shadow = FindControl<TShape>(components, QStringLiteral("Shape1%1").arg(i))) {
      plan.BringToFrontIf(shadow, shadow->Tag() > 9);
    }
  }
  plan.Apply();
}

}  // namespace jovilabe
