#include "mutual_curve.hpp"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>
#include <utility>

#include "io/civil_time.hpp"
#include "io/curve_formats.hpp"
#include "io/output_file.hpp"
#include "plot_svg_loader.hpp"
#include "plots/curve_plots.hpp"
#include "plots/plot_widget.hpp"

namespace jovilabe {

MutualCurvePane::MutualCurvePane(QWidget* parent)
    : QWidget(parent), svgModule_(PlotSvgModulePath()), saveFolder_(QDir::homePath()) {
  setObjectName(QStringLiteral("MutualCurve"));
  computingText_ = new QLabel(tr("Computing the light curve…"), this);
  computingText_->setObjectName(QStringLiteral("MutualCurveComputing"));
  computingText_->setAlignment(Qt::AlignCenter);
  plot_ = new plots::PlotWidget(this);
  plot_->setObjectName(QStringLiteral("MutualCurvePlot"));
  plot_->setAccessibleName(tr("The predicted light curve"));
  // Saving: from the plot's own menu and from a button under it, while a curve is shown.
  saveAction_ = new QAction(tr("Sa&ve the curve…"), this);
  saveAction_->setObjectName(QStringLiteral("SaveCurveAction"));
  saveAction_->setEnabled(false);
  plot_->addAction(saveAction_);
  plot_->setContextMenuPolicy(Qt::ActionsContextMenu);
  saveButton_ = new QPushButton(tr("Sa&ve curve…"), this);
  saveButton_->setObjectName(QStringLiteral("SaveCurveButton"));
  saveButton_->setToolTip(
      tr("Save this light curve as jovilabe curve writes it: CSV, JSON, PNG or SVG"));
  saveButton_->setEnabled(false);
  stack_ = new QStackedLayout;
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(computingText_);
  stack_->addWidget(plot_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->addStretch(1);
  buttonRow->addWidget(saveButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(stack_, 1);
  layout->addLayout(buttonRow);
  connect(saveAction_, &QAction::triggered, this, &MutualCurvePane::saveFromDialog);
  connect(saveButton_, &QPushButton::clicked, this, &MutualCurvePane::saveFromDialog);
}

MutualCurvePane::~MutualCurvePane() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void MutualCurvePane::showCurve(const events::MutualEvent* event, const io::ZoneRules& zone,
                                const std::optional<events::ObserverSite>& site) {
  shown_.reset();
  wanted_.reset();
  saveAction_->setEnabled(false);
  saveButton_->setEnabled(false);
  if (event == nullptr) {
    hide();
    return;
  }
  show();
  Key key{static_cast<int>(event->found.kind),
          event->found.actor,
          event->found.target,
          event->maxUtc,
          zone.Name(),
          std::nullopt};
  if (site) {
    key.site = std::array{site->latitudeDeg, site->longitudeDeg, site->elevationM};
  }
  wanted_ = key;
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const Computed& c) { return c.key == key; });
  if (found != kept_.end()) {
    Computed computed = std::move(*found);
    kept_.erase(found);
    display(computed);
    kept_.push_front(std::move(computed));
    return;
  }
  stack_->setCurrentWidget(computingText_);
  {
    // Only the last event asked for waits: one passed over on the way is never computed.
    const std::lock_guard lock(mutex_);
    pending_ = Request{key, *event, site, zone};
  }
  if (!thread_.joinable()) {
    thread_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void MutualCurvePane::work() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
      if (stopping_) {
        return;
      }
      request = std::move(*pending_);
      pending_.reset();
    }
    // The curve as `jovilabe curve` computes it: its default step, the list's site.
    events::CurveOptions options;
    options.site = request.site;
    events::LightCurve curve = events::PredictLightCurve(request.event, options);
    // A passage that comes closest twice: the other minimum marked too, as `curve` marks it.
    events::MutualListOptions others;
    others.includeHidden = true;
    others.site = request.site;
    const std::vector<events::MutualEvent> otherMinima =
        events::OtherMinimaOf(request.event, others);
    plots::Plot plot = plots::CurvePlot(curve, request.zone, otherMinima);
    Computed computed{request.key, std::make_shared<const CurveFile>(
                                       CurveFile{std::move(curve), std::move(plot), request.zone})};
    // Back on the window's thread; the pane joins this thread before it goes, so it is there.
    QMetaObject::invokeMethod(
        this, [this, computed = std::move(computed)]() mutable { receive(std::move(computed)); },
        Qt::QueuedConnection);
  }
}

void MutualCurvePane::receive(Computed computed) {
  // A curve of an event passed over since is kept, not shown.
  if (wanted_ && computed.key == *wanted_ && !shown_) {
    display(computed);
  }
  keep(std::move(computed));
}

void MutualCurvePane::display(const Computed& computed) {
  shown_ = computed.file;
  // The command line's plot, its flux axis titled short enough for the pane's height.
  plots::Plot plot = shown_->plot;
  plot.main.axisTitle = tr("flux, 1 outside");
  plot_->SetPlot(std::move(plot));
  stack_->setCurrentWidget(plot_);
  saveAction_->setEnabled(true);
  saveButton_->setEnabled(true);
  emit curveShown();
}

void MutualCurvePane::keep(Computed computed) {
  std::erase_if(kept_, [&](const Computed& c) { return c.key == computed.key; });
  kept_.push_front(std::move(computed));
  if (kept_.size() > Kept) {
    kept_.pop_back();
  }
}

MutualCurvePane::FileFormat MutualCurvePane::FormatForFile(const QString& path, FileFormat chosen) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("csv")) {
    return FileFormat::Csv;
  }
  if (suffix == QLatin1String("json")) {
    return FileFormat::Json;
  }
  if (suffix == QLatin1String("png")) {
    return FileFormat::Png;
  }
  if (suffix == QLatin1String("svg")) {
    return FileFormat::Svg;
  }
  return chosen;
}

std::optional<QByteArray> MutualCurvePane::fileBytes(FileFormat format, QString& problem) const {
  if (!shown_) {
    problem = tr("no light curve is shown");
    return std::nullopt;
  }
  std::ostringstream out;
  switch (format) {
    case FileFormat::Csv:
      io::WriteCurveCsv(out, shown_->curve);
      return QByteArray::fromStdString(out.str());
    case FileFormat::Json:
      io::WriteCurveJson(out, shown_->curve, shown_->zone);
      return QByteArray::fromStdString(out.str());
    case FileFormat::Png:
      return plots::PlotPng(shown_->plot, plots::PlotFileSize);
    case FileFormat::Svg: {
      std::string why;
      std::optional<QByteArray> svg =
          PlotSvgFromModule(svgModule_, shown_->plot, plots::PlotFileSize, why);
      if (!svg) {
        problem = tr("the SVG drawing could not be loaded (%1)").arg(QString::fromStdString(why));
      }
      return svg;
    }
  }
  return std::nullopt;
}

QString MutualCurvePane::saveTo(const QString& path, FileFormat format) const {
  QString problem;
  const std::optional<QByteArray> bytes = fileBytes(format, problem);
  if (!bytes) {
    return problem;
  }
  const std::string failure = io::WriteFileAtomically(
      QFile::encodeName(path).toStdString(),
      std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
  return QString::fromStdString(failure);
}

void MutualCurvePane::saveFromDialog() {
  if (!shown_) {
    return;
  }
  struct Choice {
    QString filter;
    FileFormat format;
    const char* suffix;
  };
  const std::array<Choice, 4> choices{
      Choice{tr("CSV table of the samples (*.csv)"), FileFormat::Csv, ".csv"},
      Choice{tr("JSON (*.json)"), FileFormat::Json, ".json"},
      Choice{tr("PNG image (*.png)"), FileFormat::Png, ".png"},
      Choice{tr("SVG drawing (*.svg)"), FileFormat::Svg, ".svg"}};
  QStringList filters;
  for (const Choice& c : choices) {
    filters << c.filter;
  }
  // "3e1-2026-12-25-0301.csv": the event's code and its greatest phase in the list's zone.
  const events::MutualEvent& event = shown_->curve.event;
  const io::CivilTime max = io::CivilFromSeconds(shown_->zone.ToLocal(event.maxUtc).localSeconds);
  const QString name = QString::fromStdString(io::MutualCodeText(event.found)) +
                       QStringLiteral("-%1-%2-%3-%4%5.csv")
                           .arg(max.year, 4, 10, QLatin1Char('0'))
                           .arg(max.month, 2, 10, QLatin1Char('0'))
                           .arg(max.day, 2, 10, QLatin1Char('0'))
                           .arg(max.hour, 2, 10, QLatin1Char('0'))
                           .arg(max.minute, 2, 10, QLatin1Char('0'));
  QString selected = filters.first();
  QString path = QFileDialog::getSaveFileName(this, tr("Save the light curve"),
                                              QDir(saveFolder_).filePath(name),
                                              filters.join(QStringLiteral(";;")), &selected);
  if (path.isEmpty()) {
    return;
  }
  const auto chosen = std::find_if(choices.begin(), choices.end(),
                                   [&](const Choice& c) { return c.filter == selected; });
  const Choice& choice = chosen != choices.end() ? *chosen : choices.front();
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1String(choice.suffix);
  }
  // A name typed with another format's extension gets that format.
  const QString failure = saveTo(path, FormatForFile(path, choice.format));
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, tr("Save the light curve"),
                         tr("Cannot write \"%1\": %2. Nothing was written.").arg(path, failure));
    return;
  }
  saveFolder_ = QFileInfo(path).absolutePath();
}

}  // namespace jovilabe
