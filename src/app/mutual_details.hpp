#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "io/mutual_formats.hpp"
#include "io/zone.hpp"

class QLabel;

namespace jovilabe {

class MutualCurvePane;

// The whole of a mutual event as the details pane shows it, line by line: its name and value
// ("Start", "2027-03-02 17:11:53 CET"). Times to the second in the zone; with the site's sky,
// the part of the event that can be observed and Jupiter's altitudes at its start, greatest
// phase and end.
struct MutualDetail {
  QString name;
  QString value;
};
std::vector<MutualDetail> MutualDetails(const io::ListedMutual& listed, const io::ZoneRules& zone);

// The pane under the events window's table: the selected mutual event from its first contact
// to its last, its depth in both conventions, its error bar and what of it the site observes,
// and beside them its predicted light curve (computed off the window's thread, see
// MutualCurvePane).
class MutualDetailsPane final : public QWidget {
  Q_OBJECT

 public:
  explicit MutualDetailsPane(QWidget* parent = nullptr);

  // Shows the event, or (none) a line saying what selecting one gives; the site is the one the
  // list was found from (its occultations seen from it), for the light curve.
  void showMutual(const io::ListedMutual* listed, const io::ZoneRules& zone,
                  const std::optional<events::ObserverSite>& site = std::nullopt);
  // The value shown under a detail's name; empty when it is not shown.
  [[nodiscard]] QString value(const QString& name) const;
  // The light curve beside the details.
  [[nodiscard]] MutualCurvePane& curve() const noexcept { return *curve_; }

 private:
  QLabel* placeholder_ = nullptr;
  QWidget* grid_ = nullptr;
  std::vector<std::pair<QLabel*, QLabel*>> cells_;
  MutualCurvePane* curve_ = nullptr;
};

}  // namespace jovilabe
