#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "events_filter.hpp"
#include "window_listing.hpp"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTableView;

namespace jovilabe {

class EventsTableModel;
class MutualDetailsPane;

// The program's version, as the build gives it; the calendar's PRODID names it.
std::string_view ProgramVersion() noexcept;

// The settings as the configuration gives them, or why it cannot be used.
struct SettingsRead {
  ListSettings settings;
  std::string problem;  // empty when the settings are good (or there are none)
};

// The moons' events, their mutual events and the Red Spot's transits from a moment on, in a
// table: a normal,
// resizable window of its own. It lists from the main window's moment for a number of days,
// with the night at the site above the list; a double-click or Enter on a row asks the main
// window to show that moment. Export writes the listed rows with the writers the command line uses,
// and Ctrl+C copies them as its text lines. No timer: nothing runs while it is open and idle.
class EventsWindow final : public QWidget {
  Q_OBJECT

 public:
  using Moment = std::function<std::int64_t()>;  // seconds since 1970, UTC
  using SettingsReader = std::function<SettingsRead()>;

  // windowMoment: the moment the main window shows; now: the present, for the calendar's
  // stamp; readSettings: the site, the Red Spot and the zone, read anew at each opening;
  // configFile: the file they come from, which an export never overwrites.
  EventsWindow(Moment windowMoment, Moment now, SettingsReader readSettings,
               std::string configFile = {});
  ~EventsWindow() override;

  // Places the window, before it is first shown, above or below the main window where the
  // screen has room, so that the main window stays in view while it jumps to events; a
  // window manager may place it otherwise.
  void placeClearOf(const QWidget& mainWindow);
  // Reads the settings and lists from the main window's moment.
  void listFromWindowTime();
  // Reads the settings and lists again from the same first moment.
  void reloadSettings();
  // Lists again from the same first moment with the settings given, as read by the caller.
  void useSettings(SettingsRead read);

  enum class Format { Calendar, Csv, Json };
  // Everything: every kind of row shown in one calendar (as `tonight --format ics` writes one).
  enum class Rows { MoonEvents, MutualEvents, RedSpotTransits, Everything };
  // The rows shown, of the moons' events, their mutual events or the Red Spot's transits, in
  // time order, as `jovilabe events`, `mutual` or `grs` writes them in that format; nothing if
  // the calendar cannot be made, or for Everything in another format than the calendar.
  [[nodiscard]] std::optional<std::string> exportText(Rows rows, Format format) const;
  // The format a file of that name gets: the one its extension names (.ics, .csv, .json, in
  // any case), else the one chosen.
  [[nodiscard]] static Format FormatForFile(const QString& path, Format chosen);
  // Writes that text to a file whole or not at all; why it failed, or nothing.
  QString exportTo(const QString& path, Rows rows, Format format) const;
  // The selected rows as the command line's text lines, in the table's order (a run of mutual
  // events under their header line); empty with nothing selected.
  [[nodiscard]] QString selectionText() const;
  // Whether a row of the table's view is the first of a new observing night (noon to noon,
  // local), where a line stands above it; only while the list runs in time order.
  [[nodiscard]] bool startsANight(int viewRow) const;

  [[nodiscard]] EventsTableModel& model() const noexcept { return *model_; }
  [[nodiscard]] EventsFilter& filter() const noexcept { return *filter_; }
  [[nodiscard]] QTableView& table() const noexcept { return *table_; }
  // The selected mutual event, whole, under the table.
  [[nodiscard]] MutualDetailsPane& details() const noexcept { return *details_; }
  [[nodiscard]] const SettingsRead& settings() const noexcept { return read_; }
  [[nodiscard]] std::int64_t fromUtc() const noexcept { return fromUtc_; }

 signals:
  void jumpRequested(qint64 utcSeconds);
  void siteDialogRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relist();
  // The event's column takes the room the others leave, but never less than its words need:
  // a view too narrow for them scrolls sideways instead of cutting them short.
  void fitEventColumn();
  void applyChoice();
  void sortByCurrentColumn();
  void showState();
  void exportFromDialog();
  void copySelection();
  void jumpToRow(const QModelIndex& index);
  void showDetails();
  void fitDetails();
  [[nodiscard]] std::vector<int> shownRows() const;

  Moment windowMoment_;
  Moment now_;
  SettingsReader readSettings_;
  std::string configFile_;
  SettingsRead read_;
  std::int64_t fromUtc_ = 0;
  QString exportFolder_;  // where the export dialog opens: the home folder, then the last used

  EventsTableModel* model_ = nullptr;
  EventsFilter* filter_ = nullptr;
  QLabel* fromText_ = nullptr;
  QSpinBox* daysBox_ = nullptr;
  std::array<QCheckBox*, 4> moonBoxes_{};
  QCheckBox* observableBox_ = nullptr;
  QCheckBox* hiddenBox_ = nullptr;
  QCheckBox* redSpotBox_ = nullptr;
  bool redSpotWanted_ = true;  // the Red Spot box's tick while it cannot apply
  QCheckBox* mutualBox_ = nullptr;
  QCheckBox* slightBox_ = nullptr;
  QLabel* nightText_ = nullptr;
  QLabel* siteHint_ = nullptr;
  QPushButton* siteButton_ = nullptr;
  QTableView* table_ = nullptr;
  MutualDetailsPane* details_ = nullptr;
  QScrollArea* detailsArea_ = nullptr;
  QSplitter* split_ = nullptr;
  bool detailsSized_ = false;  // the user has moved the split: the details keep its height
  QLabel* statusText_ = nullptr;
  QPushButton* exportButton_ = nullptr;
};

}  // namespace jovilabe
