#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace jovilabe::plots {

// One line or set of dots against time (x: UTC seconds since 1970).
struct Series {
  QString name;
  QColor color;
  std::vector<QPointF> points;
  bool dots = false;  // observations: dots, not a line
};

// A moment marked across the plot, with its label at the top.
struct Mark {
  double utc = 0;
  QString label;
  bool other = false;  // another minimum's than the one the plot is of: drawn apart
};

// A stretch of time shaded, such as a time's error bar.
struct Band {
  double from = 0;
  double to = 0;
  QString label;
};

// A panel: its series on one vertical axis.
struct Panel {
  QString axisTitle;
  std::vector<Series> series;
  bool zeroLine = false;  // residuals: a line at 0
};

// What a plot shows: a main panel, optionally a smaller one below it (residuals) on the same
// time axis, moments marked and a band shaded on both.
struct Plot {
  QString title;
  Panel main;
  std::optional<Panel> lower;
  std::vector<Mark> marks;
  std::optional<Band> band;
  // The time axis: its title ("UTC", "CET") and each tick's label, in the chosen zone.
  QString timeTitle;
  std::function<QString(double utc, double tickSeconds)> timeLabel;
};

// The size, in pixels, that a plot's file (SVG or PNG) is drawn at, by the command line as by
// the window.
inline constexpr QSize PlotFileSize{960, 600};

// Draws the plot into the rectangle.
void DrawPlot(QPainter& painter, const QRectF& area, const Plot& plot);

// The plot as a PNG image, `size` pixels at 96 dpi whatever the screen (an SVG document:
// plot_svg.hpp). A QGuiApplication must exist (StartOffscreenGui makes one where there is
// none).
QByteArray PlotPng(const Plot& plot, QSize size);

// For the command line: a QGuiApplication on the offscreen platform, which needs no display,
// unless one is running already. It lives until the process ends.
void StartOffscreenGui();

}  // namespace jovilabe::plots
