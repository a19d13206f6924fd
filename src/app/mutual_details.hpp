#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "io/mutual_formats.hpp"
#include "io/zone.hpp"

class QLabel;

namespace jovilabe {

// The whole of a mutual event as the details pane shows it, line by line: its name and value
// ("Start", "2027-03-02 17:11:53 CET"). Times to the second in the zone; with the site's sky,
// the part of the event that can be observed and Jupiter's altitudes at its start, greatest
// phase and end.
struct MutualDetail {
  QString name;
  QString value;
};
std::vector<MutualDetail> MutualDetails(const io::ListedMutual& listed, const io::ZoneRules& zone);

// The pane beside the events window's table: the selected mutual event from its first contact
// to its last, its depth in both conventions, its error bar and what of it the site observes.
// It shows what it is given; it computes nothing.
class MutualDetailsPane final : public QWidget {
  Q_OBJECT

 public:
  explicit MutualDetailsPane(QWidget* parent = nullptr);

  // Shows the event, or (none) a line saying what selecting one gives.
  void showMutual(const io::ListedMutual* listed, const io::ZoneRules& zone);
  // The value shown under a detail's name; empty when it is not shown.
  [[nodiscard]] QString value(const QString& name) const;

 private:
  QLabel* placeholder_ = nullptr;
  QWidget* grid_ = nullptr;
  std::vector<std::pair<QLabel*, QLabel*>> cells_;
};

}  // namespace jovilabe
