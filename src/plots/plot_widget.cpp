/*
 * Holds one plot by value and redraws it whole through DrawPlot at every paint, fitted to the
 * widget's current size; SetPlot schedules that repaint.
 */
#include "plots/plot_widget.hpp"

#include <QPainter>
#include <utility>

namespace jovilabe::plots {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(320, 200);
}

void PlotWidget::SetPlot(Plot plot) {
  plot_ = std::move(plot);
  update();
}

QSize PlotWidget::sizeHint() const {
  return {640, 360};
}

void PlotWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  DrawPlot(painter, QRectF(rect()), plot_);
}

}  // namespace jovilabe::plots
