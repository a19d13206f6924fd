#pragma once

#include <QWidget>

#include "plots/plot.hpp"

namespace jovilabe::plots {

// A plot as a widget: draws the plot it is given, nothing computed while painting.
class PlotWidget : public QWidget {
  Q_OBJECT

 public:
  explicit PlotWidget(QWidget* parent = nullptr);
  void SetPlot(Plot plot);
  [[nodiscard]] const Plot& CurrentPlot() const noexcept { return plot_; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Plot plot_;
};

}  // namespace jovilabe::plots
