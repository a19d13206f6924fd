#include "mutual_details.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

#include "io/civil_time.hpp"
#include "io/event_formats.hpp"
#include "io/number_text.hpp"

namespace jovilabe {

namespace {

// The pane's grid: this many lines, then the next column.
constexpr int LinesPerColumn = 7;

QString SecondText(std::int64_t utc, const io::ZoneRules& zone, bool withDate) {
  const io::LocalMoment local = zone.ToLocal(utc);
  const io::CivilTime t = io::CivilFromSeconds(local.localSeconds);
  std::array<char, 16> clock{};
  std::snprintf(clock.data(), clock.size(), "%02d:%02d:%02d", t.hour, t.minute, t.second);
  const std::string date = withDate ? io::DateText(t) + " " : std::string();
  return QString::fromStdString(date + clock.data() + " " + local.abbreviation);
}

// "7 min 23 s", "2 h 27 min".
QString DurationText(std::int64_t seconds) {
  if (seconds < 3600) {
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
  }
  const std::int64_t minutes = (seconds + 30) / 60;
  return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString Degrees(double degrees) {
  return QString::fromStdString(io::DegreesText(degrees));
}

}  // namespace

std::vector<MutualDetail> MutualDetails(const io::ListedMutual& listed, const io::ZoneRules& zone) {
  const events::MutualEvent& e = listed.event;
  const events::FoundMutual& f = e.found;
  std::vector<MutualDetail> lines;
  const auto add = [&](const char* name, const QString& value) {
    lines.push_back({QString::fromUtf8(name), value});
  };
  const QString none = QStringLiteral("—");
  add("Event", QString::fromStdString(io::MutualWords(f)));
  add("Start",
      e.startUtc ? SecondText(*e.startUtc, zone, true) : QStringLiteral("no contact: it may miss"));
  add("Umbra", e.umbralStartUtc && e.umbralEndUtc
                   ? SecondText(*e.umbralStartUtc, zone, false) + QStringLiteral(" to ") +
                         SecondText(*e.umbralEndUtc, zone, false)
                   : none);
  add("Greatest phase", SecondText(e.maxUtc, zone, !e.startUtc));
  add("End", e.endUtc ? SecondText(*e.endUtc, zone, false) : none);
  QString duration = none;
  if (e.startUtc && e.endUtc) {
    duration = DurationText(*e.endUtc - *e.startUtc);
    if (e.umbralStartUtc && e.umbralEndUtc) {
      duration +=
          QStringLiteral(", in the umbra ") + DurationText(*e.umbralEndUtc - *e.umbralStartUtc);
    }
  }
  add("Duration", duration);
  add("Error bar", QString::fromStdString(io::UncertaintyText(e.uncertaintyMinutes)));
  const bool eclipse = f.kind == events::MutualKind::Eclipse;
  add("Target's drop", QString::fromStdString(io::TargetDropText(f)) +
                           (eclipse ? QStringLiteral(" (quoted for an eclipse)") : QString()));
  add("Pair's drop", QString::fromStdString(io::PairDropText(f)) +
                         (eclipse ? QString() : QStringLiteral(" (quoted for an occultation)")));
  if (listed.whole) {
    add("Observable", QString::fromStdString(io::ObservablePartText(e, *listed.whole, zone)));
    QString altitudes;
    if (listed.whole->jupiterAltitudeStartDeg) {
      altitudes +=
          Degrees(*listed.whole->jupiterAltitudeStartDeg) + QStringLiteral(" at the start, ");
    }
    if (listed.site) {
      altitudes += Degrees(listed.site->sky.jupiter.altitudeDeg) + QStringLiteral(" at greatest");
    }
    if (listed.whole->jupiterAltitudeEndDeg) {
      altitudes += QStringLiteral(", ") + Degrees(*listed.whole->jupiterAltitudeEndDeg) +
                   QStringLiteral(" at the end");
    }
    add("Jupiter's altitude", altitudes);
  } else {
    add("Observable", QStringLiteral("needs the observing place"));
    add("Jupiter's altitude", none);
  }
  const double limb = listed.around.limbDistanceArcsec;
  add("Jupiter's limb",
      QString::fromStdString(io::FixedText(std::abs(limb), 1)) +
          (limb >= 0 ? QStringLiteral("″ outside it") : QStringLiteral("″ inside the disk")));
  add("Moons within 10″", QString::fromStdString(io::NeighboursText(listed.around)));
  add("Sun's elongation", QString::fromStdString(io::FixedText(listed.around.sunElongationDeg, 1)) +
                              QStringLiteral("°"));
  return lines;
}

MutualDetailsPane::MutualDetailsPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MutualDetails"));
  setAccessibleName(QStringLiteral("The selected mutual event"));
  placeholder_ = new QLabel(
      QStringLiteral("Select a mutual event to see it whole: its contacts, its depth and what "
                     "of it can be observed."),
      this);
  placeholder_->setObjectName(QStringLiteral("MutualDetailsHint"));
  grid_ = new QWidget(this);
  auto* grid = new QGridLayout(grid_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(placeholder_);
  layout->addWidget(grid_);
  grid_->hide();
}

void MutualDetailsPane::showMutual(const io::ListedMutual* listed, const io::ZoneRules& zone) {
  placeholder_->setVisible(listed == nullptr);
  grid_->setVisible(listed != nullptr);
  if (listed == nullptr) {
    return;
  }
  const std::vector<MutualDetail> lines = MutualDetails(*listed, zone);
  auto* grid = static_cast<QGridLayout*>(grid_->layout());
  // The labels are made once, for as many lines as an event has, and reused.
  while (cells_.size() < lines.size()) {
    const auto i = static_cast<int>(cells_.size());
    auto* name = new QLabel(grid_);
    auto* value = new QLabel(grid_);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(name, i % LinesPerColumn, 2 * (i / LinesPerColumn));
    grid->addWidget(value, i % LinesPerColumn, (2 * (i / LinesPerColumn)) + 1);
    cells_.emplace_back(name, value);
  }
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const bool used = i < lines.size();
    cells_[i].first->setText(used ? lines[i].name : QString());
    cells_[i].second->setText(used ? lines[i].value : QString());
    cells_[i].second->setObjectName(used ? QStringLiteral("Detail ") + lines[i].name : QString());
  }
}

QString MutualDetailsPane::value(const QString& name) const {
  if (grid_->isHidden()) {
    return {};
  }
  for (const auto& [label, value] : cells_) {
    if (label->text() == name) {
      return value->text();
    }
  }
  return {};
}

}  // namespace jovilabe
