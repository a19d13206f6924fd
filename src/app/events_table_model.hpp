#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "io/zone.hpp"
#include "window_listing.hpp"

namespace jovilabe {

// The rows of the events window: the moons' events, their mutual events (at the greatest phase,
// with the target's drop and the pair's)
// and the Red Spot's transits of a listing, merged in time order, with their texts as the command
// line writes them (times to the minute in the list's zone). The texts are made once, when the
// listing is set, so the view only reads them.
class EventsTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // A mutual event's two depths come last, in columns of their own (empty for other rows).
  enum Column : int {
    Time,
    Moon,
    Event,
    Uncertainty,
    JupiterAltitude,
    SunAltitude,
    Observable,
    TargetDrop,
    PairDrop
  };
  static constexpr int ColumnCount = 9;
  // The row's UTC moment, seconds since 1970 (qint64), in every column.
  static constexpr int UtcRole = Qt::UserRole;
  // What the column sorts by: the moment, the moon's number, the altitude, the drop, else the
  // text.
  static constexpr int SortRole = Qt::UserRole + 1;

  enum class Kind { MoonEvent, Mutual, RedSpot };

  struct Row {
    Kind kind = Kind::MoonEvent;
    std::size_t index = 0;  // into the listing's events, mutuals or transits, by kind
    std::int64_t utcSeconds = 0;
    int moon = 0;         // 1 to 4 (a mutual event's actor); 0 for the Red Spot
    int target = 0;       // a mutual event's target, 1 to 4; else 0
    bool visible = true;  // seen from the Earth at all
    bool slight = false;  // a mutual passage that takes next to no light (events::IsSlight)
    bool observable = false;
    std::optional<double> jupiterAltitudeDeg;  // at the site, where there is one
    std::optional<double> sunAltitudeDeg;
    std::optional<double> targetDrop;  // a mutual event's light lost, 0 to 1, for sorting
    std::optional<double> pairDrop;
    std::array<QString, ColumnCount> texts;
  };

  explicit EventsTableModel(QObject* parent = nullptr);

  // Takes a listing and makes its rows' texts in the zone's rules.
  void setListing(WindowListing listing, bool withSite, const io::ZoneRules& zone);

  [[nodiscard]] const WindowListing& listing() const noexcept { return listing_; }
  [[nodiscard]] bool withSite() const noexcept { return withSite_; }
  [[nodiscard]] const Row& row(int index) const {
    return rows_.at(static_cast<std::size_t>(index));
  }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

 private:
  WindowListing listing_;
  bool withSite_ = false;
  std::vector<Row> rows_;
};

}  // namespace jovilabe
