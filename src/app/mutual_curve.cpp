#include "mutual_curve.hpp"

#include <QLabel>
#include <QStackedLayout>
#include <algorithm>
#include <utility>

#include "plots/curve_plots.hpp"
#include "plots/plot_widget.hpp"

namespace jovilabe {

MutualCurvePane::MutualCurvePane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MutualCurve"));
  computingText_ = new QLabel(tr("Computing the light curve…"), this);
  computingText_->setObjectName(QStringLiteral("MutualCurveComputing"));
  computingText_->setAlignment(Qt::AlignCenter);
  plot_ = new plots::PlotWidget(this);
  plot_->setObjectName(QStringLiteral("MutualCurvePlot"));
  plot_->setAccessibleName(tr("The predicted light curve"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(computingText_);
  stack_->addWidget(plot_);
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
    // The command line's plot, its flux axis titled short enough for the pane's height.
    pending_ = Request{key, *event, site, zone, tr("flux, 1 outside")};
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
    events::CurveOptions options;
    options.site = request.site;
    auto curve = std::make_shared<const events::LightCurve>(
        events::PredictLightCurve(request.event, options));
    // A passage that comes closest twice: the other minimum marked too, as `curve` marks it.
    events::MutualListOptions others;
    others.includeHidden = true;
    others.site = request.site;
    const std::vector<events::MutualEvent> otherMinima =
        events::OtherMinimaOf(request.event, others);
    Computed computed{request.key, curve, plots::CurvePlot(*curve, request.zone, otherMinima)};
    computed.plot.main.axisTitle = request.fluxTitle;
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
  shown_ = computed.curve;
  plot_->SetPlot(computed.plot);
  stack_->setCurrentWidget(plot_);
  emit curveShown();
}

void MutualCurvePane::keep(Computed computed) {
  std::erase_if(kept_, [&](const Computed& c) { return c.key == computed.key; });
  kept_.push_front(std::move(computed));
  if (kept_.size() > Kept) {
    kept_.pop_back();
  }
}

}  // namespace jovilabe
