#include "sky_view.hpp"

#include <QLabel>

#include "disc.hpp"
#include "fonts.hpp"
#include "pixel_picture.hpp"
#include "satellite_colors.hpp"

namespace jovilabe {

SkyView::SkyView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("JupiterPanel"));
  setGeometry(0, 0, 430, 68);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  // The items in the laid-out paint order, bottom first, at their laid-out positions.
  const auto set = [this](SceneItem item, QWidget* widget) {
    items_[static_cast<std::size_t>(item)] = widget;
  };
  set(SceneItem::SparePicture, new PixelPicture(this, QStringLiteral("Shape0_1"), QPoint(406, 37),
                                                QStringLiteral(":/jovilabe/jupiter_spare.png")));
  item(SceneItem::SparePicture).hide();
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = static_cast<int>(i);
    set(SatelliteItem(i),
        new Disc(this, QStringLiteral("Shape%1").arg(n + 1), QRect(8 + 8 * n, 8, 6, 6),
                 SatelliteColors[i], QString::fromLatin1(SatelliteNames[i])));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = static_cast<int>(i);
    set(ShadowItem(i),
        new Disc(this, QStringLiteral("Shape1%1").arg(n + 1), QRect(8 + 5 * n, 24, 4, 4),
                 QColor(Qt::black),
                 QString::fromLatin1(SatelliteNames[i]) + QStringLiteral("'s shadow")));
  }
  const std::array<int, 4> numberLeft = {7, 14, 22, 29};
  for (std::size_t i = 0; i < 4; ++i) {
    auto* number = new QLabel(QString::number(i + 1), this);
    number->setObjectName(QStringLiteral("ShapeLbl%1").arg(i + 1));
    number->setFont(MarkerLabelFont());
    QPalette colour = number->palette();
    colour.setColor(QPalette::WindowText, SatelliteColors[i]);
    number->setPalette(colour);
    number->move(numberLeft[i], 32);
    number->adjustSize();
    set(NumberItem(i), number);
  }
  auto* jupiter = new PixelPicture(this, QStringLiteral("Shape0"), QPoint(200, 25),
                                   QStringLiteral(":/jovilabe/jupiter.png"));
  const PanelPixel at = JupiterPicturePosition(jupiter->width(), jupiter->height());
  jupiter->move(at.x, at.y);
  set(SceneItem::Jupiter, jupiter);

  for (std::size_t i = 0; i < 4; ++i) {
    const QPoint satellite = item(SatelliteItem(i)).pos();
    const QPoint shadow = item(ShadowItem(i)).pos();
    const QPoint number = item(NumberItem(i)).pos();
    plan_.satellites[i] = {satellite.x(), satellite.y()};
    plan_.shadows[i] = {shadow.x(), shadow.y()};
    plan_.numbers[i] = {number.x(), number.y()};
  }
  plan_.order = LaidOutPaintOrder();
}

void SkyView::showPlan(const ScenePlan& plan) {
  for (std::size_t i = 0; i < 4; ++i) {
    item(SatelliteItem(i)).move(plan.satellites[i].x, plan.satellites[i].y);
    item(NumberItem(i)).move(plan.numbers[i].x, plan.numbers[i].y);
    item(ShadowItem(i)).move(plan.shadows[i].x, plan.shadows[i].y);
  }
  if (plan.order != plan_.order) {
    for (const SceneItem each : plan.order) {
      item(each).raise();
    }
  }
  plan_ = plan;
}

void SkyView::setNumbersVisible(bool visible) {
  for (std::size_t i = 0; i < 4; ++i) {
    item(NumberItem(i)).setVisible(visible);
  }
}

}  // namespace jovilabe
