#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "chart/chart_painter.hpp"
#include "chart_window_host.hpp"
#include "io/chart_data.hpp"

class QLabel;
class QPagedPaintDevice;

namespace jovilabe {

class ChartCanvas;

// A moon's place and state at a moment, as the chart's samples and lists give it.
struct MoonReading {
  double x = 0;  // toward the west, in Jupiter's equatorial radii
  events::TrackState state = events::TrackState::Visible;
  bool shadowOnDisk = false;
};

// A moon (0..3) at a moment: its offset between the samples around it, its state and its
// shadow's on the disk changing at the listed contact between them, as the chart's breaks do.
MoonReading ReadMoon(const io::ChartData& data, int moon, double utc);

// The moons' chart in a window of its own: time running down, from a night to a month at a
// time. The wheel and PageUp/PageDown scroll, Ctrl+wheel and +/- zoom, Home goes back to the
// main window's moment; the line under the pointer, or the focus line that Up and Down move,
// is read out below the chart, and a click or Enter shows that moment in the main window in
// real time. Print and Export draw the calendar months in view, a page a month. No timer: an
// idle window costs nothing.
class ChartWindow final : public QWidget {
  Q_OBJECT

 public:
  // The zoom's spans, shortest first: a night to a month.
  static constexpr std::array<std::int64_t, 7> Spans{
      12 * 3600, 86'400, 2 * 86'400, 4 * 86'400, 7 * 86'400, 14 * 86'400, 31 * 86'400};
  static constexpr std::size_t WeekZoom = 4;

  explicit ChartWindow(ChartWindowHost host);
  ~ChartWindow() override;

  // The span around the main window's moment at the present zoom, the focus on that moment.
  void showWindowMoment();
  void scrollBy(double seconds);
  // Zooms in (steps > 0) or out, keeping the moment anchor where it stands in the view.
  void zoomBy(int steps, double anchorUtc);
  void moveFocus(int steps);
  void setFocusUtc(double utc);
  // The pointer over the chart at a moment, or (none) no longer over it.
  void hoverAt(std::optional<double> utc);
  // The main window's clock to a moment, in real time.
  void jumpTo(double utc);

  [[nodiscard]] double fromUtc() const noexcept { return from_; }
  [[nodiscard]] double toUtc() const noexcept { return from_ + static_cast<double>(span()); }
  [[nodiscard]] std::int64_t span() const noexcept { return Spans.at(zoom_); }
  [[nodiscard]] std::size_t zoom() const noexcept { return zoom_; }
  [[nodiscard]] double focusUtc() const noexcept { return focus_; }
  [[nodiscard]] QString readout() const;
  // The moment and each moon's state, as the readout words them.
  [[nodiscard]] QString describe(double utc) const;
  [[nodiscard]] const io::ChartData& data() const noexcept { return data_; }
  [[nodiscard]] const ChartSettings& settings() const noexcept { return settings_; }
  [[nodiscard]] ChartCanvas& canvas() const noexcept { return *canvas_; }
  [[nodiscard]] chart::ChartLook look(bool page) const;

  enum class FileFormat { Pdf, Svg, Png };
  // The format a file name's extension names, if any.
  static std::optional<FileFormat> FormatOfName(const QString& path);
  // The calendar months in view, as printing and export draw them.
  [[nodiscard]] io::ChartData monthsInView() const;
  // Writes the months in view to a file whole or not at all; why it failed, or nothing.
  QString exportTo(const QString& path, FileFormat format) const;
  // Draws the months in view on a printer or other paged device, a page a month.
  bool printTo(QPagedPaintDevice& device) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void print();
  void exportFromDialog();
  void setView(double from);
  void loadIfNeeded();
  void showState();

  ChartWindowHost host_;
  ChartSettings settings_;
  io::ChartData data_;
  bool loaded_ = false;
  std::size_t zoom_ = WeekZoom;
  double from_ = 0;
  double focus_ = 0;
  std::optional<double> hover_;

  ChartCanvas* canvas_ = nullptr;
  QLabel* spanText_ = nullptr;
  QLabel* readout_ = nullptr;
  QLabel* problemText_ = nullptr;
};

// The chart's drawing area: the painter's chart of the window's span, the focus line and the
// main window's moment, and the pointer, wheel and keys passed on to the window.
class ChartCanvas final : public QWidget {
  Q_OBJECT

 public:
  explicit ChartCanvas(ChartWindow& window);

  // The height of a moment in the widget, and the moment at a height.
  [[nodiscard]] double yOf(double utc) const;
  [[nodiscard]] double utcAt(double y) const;
  [[nodiscard]] QSize sizeHint() const override { return {560, 640}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  [[nodiscard]] QRectF plot() const;

  ChartWindow& window_;
  QPoint pressedAt_;
  bool pressed_ = false;
};

}  // namespace jovilabe
