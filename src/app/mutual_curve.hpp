#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "events/light_curve.hpp"
#include "io/zone.hpp"
#include "plots/plot.hpp"

class QAction;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace jovilabe {

namespace plots {
class PlotWidget;
}

// The predicted light curve of the selected mutual event, plotted as `jovilabe curve` plots it
// (the target's and the pair's flux, the contacts and the greatest phase marked) with the
// times in the list's zone. The curve is computed on a thread of the pane's own, so that moving
// through the table never waits for it: only the last event asked for is computed next, and a
// curve that comes in for an event no longer selected is kept but not shown. The last few
// curves are kept, so that going back to an event shows its curve at once. The curve shown is
// saved (a button under it, the plot's menu) as `jovilabe curve` writes it.
class MutualCurvePane final : public QWidget {
  Q_OBJECT

 public:
  explicit MutualCurvePane(QWidget* parent = nullptr);
  ~MutualCurvePane() override;
  MutualCurvePane(const MutualCurvePane&) = delete;
  MutualCurvePane& operator=(const MutualCurvePane&) = delete;

  // Shows the event's curve, at once if it is kept, else "Computing the light curve…" until it
  // comes; none: no plot. With the site the list was found from, an occultation's curve is
  // seen from it, as its times are.
  void showCurve(const events::MutualEvent* event, const io::ZoneRules& zone,
                 const std::optional<events::ObserverSite>& site = std::nullopt);
  // The curve plotted, or none while it is being computed or with no event.
  [[nodiscard]] const events::LightCurve* curve() const noexcept {
    return shown_ ? &shown_->curve : nullptr;
  }
  [[nodiscard]] const plots::PlotWidget& plot() const noexcept { return *plot_; }

  // The files the curve is saved as, the formats of `jovilabe curve --format`.
  enum class FileFormat { Csv, Json, Png, Svg };
  // The format a file of that name gets: the one its extension names (.csv, .json, .png, .svg,
  // in any case), else the one chosen.
  [[nodiscard]] static FileFormat FormatForFile(const QString& path, FileFormat chosen);
  // The curve shown as `jovilabe curve CODE DATE --format F` writes it for its event, with the
  // same step, zone, theory and site: the samples as CSV or JSON, the command's plot as PNG or
  // SVG (the SVG drawn by its module, see plot_svg_loader.hpp). Nothing with no curve shown or
  // without the SVG module, and why in problem.
  [[nodiscard]] std::optional<QByteArray> fileBytes(FileFormat format, QString& problem) const;
  // Writes them to a file whole or not at all; why it failed, or nothing.
  [[nodiscard]] QString saveTo(const QString& path, FileFormat format) const;
  // Where the SVG module is loaded from: beside the program unless a test gives its build's.
  void setSvgModule(std::string path) { svgModule_ = std::move(path); }
  // Saves the curve shown through a file dialog (the button's and the menu's action).
  [[nodiscard]] QAction& saveAction() const noexcept { return *saveAction_; }
  // As high as the details beside it, so that the table above keeps its rows.
  [[nodiscard]] QSize sizeHint() const override { return {560, 240}; }
  // How many curves are kept.
  static constexpr std::size_t Kept = 16;

 signals:
  // A curve is plotted (from the ones kept or as it comes in).
  void curveShown();

 private:
  // An event's curve in a zone: the event by its pair, kind and greatest phase, and the site
  // it is seen from (latitude, longitude, elevation).
  struct Key {
    int kind = 0;
    int actor = 0;
    int target = 0;
    std::int64_t maxUtc = 0;
    std::string zone;
    std::optional<std::array<double, 3>> site;
    bool operator==(const Key&) const = default;
  };
  // A curve as the command writes it: its samples, its plot and the zone of both.
  struct CurveFile {
    events::LightCurve curve;
    plots::Plot plot;
    io::ZoneRules zone = io::ZoneRules::Utc();
  };
  struct Computed {
    Key key;
    std::shared_ptr<const CurveFile> file;
  };
  struct Request {
    Key key;
    events::MutualEvent event;
    std::optional<events::ObserverSite> site;
    io::ZoneRules zone = io::ZoneRules::Utc();
  };

  void work();
  void receive(Computed computed);
  void display(const Computed& computed);
  void keep(Computed computed);
  void saveFromDialog();

  QStackedLayout* stack_ = nullptr;
  QLabel* computingText_ = nullptr;
  plots::PlotWidget* plot_ = nullptr;
  QAction* saveAction_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  std::string svgModule_;
  QString saveFolder_;  // where the save dialog opens: the home folder, then the last used
  std::shared_ptr<const CurveFile> shown_;
  std::optional<Key> wanted_;  // the event shown or being computed
  std::deque<Computed> kept_;  // the most recently shown first

  // Shared with the thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> pending_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace jovilabe
