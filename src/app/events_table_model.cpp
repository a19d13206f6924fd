#include "events_table_model.hpp"

#include <QBrush>
#include <QPalette>
#include <algorithm>

#include "io/civil_time.hpp"
#include "io/event_formats.hpp"

namespace jovilabe {

namespace {

QString MinuteText(std::int64_t utcSeconds, const io::ZoneRules& zone) {
  const io::ShownMinute shown = io::ShowMinute(utcSeconds, zone);
  return QString::fromStdString(io::DateText(shown.local) + " " + io::MinuteText(shown.local) +
                                " " + shown.zone);
}

// What every kind of row has: its moment, its error bar and, with a site, the altitudes.
EventsTableModel::Row StartRow(EventsTableModel::Kind kind, std::size_t index,
                               std::int64_t utcSeconds, double uncertaintyMinutes,
                               const std::optional<io::SiteView>& site, const io::ZoneRules& zone) {
  EventsTableModel::Row row;
  row.kind = kind;
  row.index = index;
  row.utcSeconds = utcSeconds;
  row.texts[EventsTableModel::Time] = MinuteText(utcSeconds, zone);
  row.texts[EventsTableModel::Uncertainty] =
      QString::fromStdString(io::UncertaintyText(uncertaintyMinutes));
  if (site) {
    row.texts[EventsTableModel::JupiterAltitude] =
        QString::fromStdString(io::DegreesText(site->sky.jupiter.altitudeDeg));
    row.texts[EventsTableModel::SunAltitude] =
        QString::fromStdString(io::DegreesText(site->sky.sunAltitudeDeg));
    row.jupiterAltitudeDeg = site->sky.jupiter.altitudeDeg;
    row.sunAltitudeDeg = site->sky.sunAltitudeDeg;
  }
  return row;
}

std::string MoonText(int moon) {
  return std::to_string(moon) + " " + std::string(io::MoonName(moon));
}

// What `jovilabe mutual` writes of the event after the actor: "occults 2 Europa", then "in
// progress", "possible", "on Jupiter's disk" and "(hidden)" where they apply; the depths have
// their own columns.
std::string MutualEventText(const events::MutualEvent& e) {
  std::string text = io::MutualActionWords(e.found);
  if (e.inProgress) {
    text += ", in progress";
  }
  if (e.found.minima > 1) {
    text += ", " + io::MinimumWords(e.found);
  }
  if (e.possible) {
    text += ", possible";
  }
  if (e.onDisk) {
    text += ", on Jupiter's disk";
  }
  if (!e.visible) {
    text += " (hidden)";
  }
  return text;
}

}  // namespace

EventsTableModel::EventsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void EventsTableModel::setListing(WindowListing listing, bool withSite, const io::ZoneRules& zone) {
  beginResetModel();
  listing_ = std::move(listing);
  withSite_ = withSite;
  rows_.clear();
  rows_.reserve(listing_.events.size() + listing_.mutuals.size() + listing_.transits.size());
  for (std::size_t i = 0; i < listing_.events.size(); ++i) {
    const io::ListedEvent& e = listing_.events[i];
    Row row =
        StartRow(Kind::MoonEvent, i, e.event.utcSeconds, e.event.uncertaintyMinutes, e.site, zone);
    row.moon = e.event.moon;
    row.visible = e.event.visible;
    row.texts[Moon] = QString::fromStdString(MoonText(e.event.moon));
    row.texts[Event] =
        QString::fromStdString(io::EventWords(e.event.kind) + (e.event.visible ? "" : " (hidden)"));
    row.observable = events::IsObservable(e);
    rows_.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < listing_.mutuals.size(); ++i) {
    const io::ListedMutual& m = listing_.mutuals[i];
    Row row = StartRow(Kind::Mutual, i, m.event.maxUtc, m.event.uncertaintyMinutes, m.site, zone);
    row.moon = m.event.found.actor;
    row.target = m.event.found.target;
    row.visible = m.event.visible;
    row.slight = events::IsSlight(m.event);
    row.texts[Moon] = QString::fromStdString(MoonText(m.event.found.actor));
    row.texts[Event] = QString::fromStdString(MutualEventText(m.event));
    row.texts[TargetDrop] = QString::fromStdString(io::TargetDropText(m.event.found));
    row.texts[PairDrop] = QString::fromStdString(io::PairDropText(m.event.found));
    const events::FoundMutual& f = m.event.found;
    row.targetDrop = f.depth.fluxDrop;
    row.pairDrop = events::PairFluxDrop(f.actor - 1, f.target - 1, f.depth.fluxDrop);
    row.observable = events::IsObservable(m);
    rows_.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < listing_.transits.size(); ++i) {
    const io::ListedTransit& t = listing_.transits[i];
    Row row = StartRow(Kind::RedSpot, i, t.transit.utcSeconds, t.transit.uncertaintyMinutes, t.site,
                       zone);
    row.texts[Moon] = QStringLiteral("Red Spot");
    row.texts[Event] = QStringLiteral("transit");
    row.observable = events::IsObservable(t);
    rows_.push_back(std::move(row));
  }
  for (Row& row : rows_) {
    if (row.observable) {
      row.texts[Observable] = QStringLiteral("yes");
    }
  }
  // Time order; at the same second the moons' events, then the mutual events, each already in
  // their order.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const Row& a, const Row& b) { return a.utcSeconds < b.utcSeconds; });
  endResetModel();
}

int EventsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EventsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant EventsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) {
    return {};
  }
  const Row& r = rows_[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return r.texts[static_cast<std::size_t>(column)];
    case UtcRole:
      return QVariant::fromValue<qint64>(r.utcSeconds);
    case SortRole:
      if (column == Time) {
        return QVariant::fromValue<qint64>(r.utcSeconds);
      }
      if (column == Moon) {
        return r.kind == Kind::RedSpot ? 5 : r.moon;
      }
      if (column == JupiterAltitude || column == SunAltitude) {
        const std::optional<double>& altitude =
            column == JupiterAltitude ? r.jupiterAltitudeDeg : r.sunAltitudeDeg;
        return altitude ? QVariant(*altitude) : QVariant();
      }
      if (column == TargetDrop || column == PairDrop) {
        const std::optional<double>& drop = column == TargetDrop ? r.targetDrop : r.pairDrop;
        return drop ? QVariant(*drop) : QVariant();
      }
      return r.texts[static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
      if (column == Uncertainty || column == JupiterAltitude || column == SunAltitude ||
          column == TargetDrop || column == PairDrop) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // An event that cannot be seen from the Earth is greyed.
      if (!r.visible) {
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
      }
      return {};
    default:
      return {};
  }
}

QVariant EventsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  static const std::array<const char*, ColumnCount> Titles{
      "Local time", "Moon",       "Event",         "±",          "Jupiter",
      "Sun",        "Observable", "Target's drop", "Pair's drop"};
  if (section < 0 || section >= ColumnCount) {
    return {};
  }
  if (role == Qt::ToolTipRole) {
    // The two conventions of a mutual event's depth, as `jovilabe mutual --help` gives them.
    if (section == TargetDrop) {
      return QStringLiteral(
          "Mutual events: the part of the target's own light lost at the greatest phase, in "
          "per cent and magnitudes. The figure the field quotes for an eclipse.");
    }
    if (section == PairDrop) {
      return QStringLiteral(
          "Mutual events: the part of the two moons' combined light lost at the greatest "
          "phase, as a photometer measuring both sees it. The figure the field quotes for an "
          "occultation, where the two cannot be measured apart.");
    }
    return {};
  }
  return QString::fromUtf8(Titles[static_cast<std::size_t>(section)]);
}

}  // namespace jovilabe
