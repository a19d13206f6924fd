#include "mutual_details.hpp"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <cstdio>

#include "io/civil_time.hpp"
#include "io/event_formats.hpp"
#include "io/number_text.hpp"
#include "mutual_curve.hpp"

namespace jovilabe {

namespace {

// The part of the event the site can observe, as io::ObservablePartText words it.
QString ObservableText(const io::ObservablePart& part) {
  switch (part.kind) {
    case io::ObservablePart::Kind::AtClosest:
      return MutualDetailsPane::tr("at its closest approach");
    case io::ObservablePart::Kind::NotAtClosest:
      return MutualDetailsPane::tr("not at its closest approach");
    case io::ObservablePart::Kind::None:
      return MutualDetailsPane::tr("none of it");
    case io::ObservablePart::Kind::All:
      return MutualDetailsPane::tr("all of it");
    case io::ObservablePart::Kind::Part:
      break;
  }
  const QString from = QString::fromStdString(part.from);
  const QString until = QString::fromStdString(part.until);
  if (part.from.empty()) {
    return MutualDetailsPane::tr("from the start to %1").arg(until);
  }
  if (part.until.empty()) {
    return MutualDetailsPane::tr("from %1 to the end").arg(from);
  }
  return MutualDetailsPane::tr("from %1 to %2").arg(from, until);
}

// The pane's grid: this many lines, then the next column; one column of them, with the light
// curve beside it.
constexpr int LinesPerColumn = 16;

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
    return MutualDetailsPane::tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
  }
  const std::int64_t minutes = (seconds + 30) / 60;
  return MutualDetailsPane::tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString Degrees(double degrees) {
  return QString::fromStdString(io::DegreesText(degrees));
}

// What `jovilabe mutual` notes of the event, in the user's language: "in progress", which
// minimum of a passage's several, "possible", "umbral phase possible", "on Jupiter's disk",
// "hidden", "bar longer than the passage (…)"; "—" where none applies.
QString NotesText(const events::MutualEvent& e) {
  QStringList notes;
  if (e.inProgress) {
    notes << MutualDetailsPane::tr("in progress");
  }
  const events::FoundMutual& f = e.found;
  if (f.minima == 2 && f.minimum == 1) {
    notes << MutualDetailsPane::tr("first minimum of a double event");
  } else if (f.minima == 2 && f.minimum == 2) {
    notes << MutualDetailsPane::tr("second minimum of a double event");
  } else if (f.minima > 2) {
    notes << MutualDetailsPane::tr("minimum %1 of %2 of one passage").arg(f.minimum).arg(f.minima);
  }
  if (e.possible) {
    notes << MutualDetailsPane::tr("possible: it may miss or touch by less than the error bar");
  }
  if (e.umbralPossible) {
    notes << MutualDetailsPane::tr("umbral phase possible");
  }
  if (e.onDisk) {
    notes << MutualDetailsPane::tr("on Jupiter's disk");
  }
  if (!e.visible) {
    notes << MutualDetailsPane::tr("hidden: behind Jupiter or in its shadow");
  }
  if (e.longBar == events::LongBar::Positions) {
    notes << MutualDetailsPane::tr("bar longer than the passage (positions)");
  } else if (e.longBar == events::LongBar::Clock) {
    notes << MutualDetailsPane::tr("bar longer than the passage (clock)");
  }
  return notes.isEmpty() ? QStringLiteral("—") : notes.join(QStringLiteral(", "));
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
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Event"),
      QString::fromStdString(io::MutualWords(f)));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Notes"), NotesText(e));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Start"),
      e.startUtc ? SecondText(*e.startUtc, zone, true)
                 : MutualDetailsPane::tr("no contact: it may miss"));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Umbra"),
      e.umbralStartUtc && e.umbralEndUtc
          ? SecondText(*e.umbralStartUtc, zone, false) + MutualDetailsPane::tr(" to ") +
                SecondText(*e.umbralEndUtc, zone, false)
          : none);
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Greatest phase"),
      SecondText(e.maxUtc, zone, !e.startUtc));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "End"),
      e.endUtc ? SecondText(*e.endUtc, zone, false) : none);
  QString duration = none;
  if (e.startUtc && e.endUtc) {
    duration = DurationText(*e.endUtc - *e.startUtc);
    if (e.umbralStartUtc && e.umbralEndUtc) {
      duration += MutualDetailsPane::tr(", in the umbra ") +
                  DurationText(*e.umbralEndUtc - *e.umbralStartUtc);
    }
  }
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Duration"), duration);
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Error bar"),
      QString::fromStdString(io::UncertaintyText(e.uncertaintyMinutes)));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Magnitude"),
      (f.kind == events::MutualKind::Eclipse
           ? MutualDetailsPane::tr("%1 % of the target's diameter in the umbra")
           : MutualDetailsPane::tr("%1 % of the target's diameter covered"))
          .arg(QString::fromStdString(io::FixedText(100.0 * f.depth.magnitude, 0))));
  const bool eclipse = f.kind == events::MutualKind::Eclipse;
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Target's drop"),
      QString::fromStdString(io::TargetDropText(f)) +
          (eclipse ? MutualDetailsPane::tr(" (quoted for an eclipse)") : QString()));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Pair's drop"),
      QString::fromStdString(io::PairDropText(f)) +
          (eclipse ? QString() : MutualDetailsPane::tr(" (quoted for an occultation)")));
  if (listed.whole) {
    add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Observable"),
        ObservableText(io::ObservablePartOf(e, *listed.whole, zone)));
    QString altitudes;
    if (listed.whole->jupiterAltitudeStartDeg) {
      altitudes += Degrees(*listed.whole->jupiterAltitudeStartDeg) +
                   MutualDetailsPane::tr(" at the start, ");
    }
    if (listed.site) {
      altitudes +=
          Degrees(listed.site->sky.jupiter.altitudeDeg) + MutualDetailsPane::tr(" at greatest");
    }
    if (listed.whole->jupiterAltitudeEndDeg) {
      altitudes += QStringLiteral(", ") + Degrees(*listed.whole->jupiterAltitudeEndDeg) +
                   MutualDetailsPane::tr(" at the end");
    }
    add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Jupiter's altitude"), altitudes);
  } else {
    add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Observable"),
        MutualDetailsPane::tr("needs the observing place"));
    add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Jupiter's altitude"), none);
  }
  const double limb = listed.around.limbDistanceArcsec;
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Jupiter's limb"),
      QString::fromStdString(io::FixedText(std::abs(limb), 1)) +
          (limb >= 0 ? MutualDetailsPane::tr("″ outside it")
                     : MutualDetailsPane::tr("″ inside the disk")));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Moons within 10″"),
      listed.around.neighbours.empty() ? MutualDetailsPane::tr("none")
                                       : QString::fromStdString(io::NeighboursText(listed.around)));
  add(QT_TRANSLATE_NOOP("jovilabe::MutualDetailsPane", "Sun's elongation"),
      QString::fromStdString(io::FixedText(listed.around.sunElongationDeg, 1)) +
          QStringLiteral("°"));
  return lines;
}

MutualDetailsPane::MutualDetailsPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MutualDetails"));
  setAccessibleName(MutualDetailsPane::tr("The selected mutual event"));
  placeholder_ = new QLabel(
      tr("Select a mutual event to see it whole: its contacts, its depth and what of it can "
         "be observed."),
      this);
  placeholder_->setObjectName(QStringLiteral("MutualDetailsHint"));
  grid_ = new QWidget(this);
  auto* grid = new QGridLayout(grid_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  curve_ = new MutualCurvePane(this);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(grid_, 0, Qt::AlignTop);
  body->addWidget(curve_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(placeholder_);
  layout->addLayout(body);
  grid_->hide();
  curve_->hide();
}

void MutualDetailsPane::showMutual(const io::ListedMutual* listed, const io::ZoneRules& zone,
                                   const std::optional<events::ObserverSite>& site) {
  placeholder_->setVisible(listed == nullptr);
  grid_->setVisible(listed != nullptr);
  curve_->showCurve(listed != nullptr ? &listed->event : nullptr, zone, site);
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
    // The name shown in the user's language; the English one stays the detail's key.
    cells_[i].first->setText(used ? QCoreApplication::translate("jovilabe::MutualDetailsPane",
                                                                lines[i].name.toUtf8().constData())
                                  : QString());
    cells_[i].second->setText(used ? lines[i].value : QString());
    cells_[i].second->setObjectName(used ? QStringLiteral("Detail ") + lines[i].name : QString());
  }
}

QString MutualDetailsPane::value(const QString& name) const {
  if (grid_->isHidden()) {
    return {};
  }
  for (const auto& [label, value] : cells_) {
    (void)label;
    if (value->objectName() == QStringLiteral("Detail ") + name) {
      return value->text();
    }
  }
  return {};
}

}  // namespace jovilabe
