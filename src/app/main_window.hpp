#pragma once

#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "chart_window_host.hpp"
#include "clock/simulated_clock.hpp"
#include "sky/view_orientation.hpp"

class QAction;
class QLabel;
class QMenu;
class QMessageBox;
class QTimer;
class QVariant;

namespace jovilabe {

class DateTimeDialog;
class EventsWindow;
class SiteDialog;
class SkyView;
class StepArrows;
class TextButton;

// The program's window: the sky view on top, the data strip below (Julian date, date and time,
// step, legend), the step arrows, the one-second timer and the context menu. It owns the
// simulated clock and, after every change of the moment, writes the date-time text and shows
// a refresh pass.
//
// The view's orientation at the eyepiece is kept in the window's own settings file,
// $XDG_CONFIG_HOME/jovilabe/window.ini (QSettings, user scope), apart from the command line's
// configuration, and so is whether the strip's moons stand where the forecast's theory puts
// them; the numbers' check mark is not kept and starts on.
//
// The refresh pass writes its diagnostic lines to the logging category "jovilabe.refresh",
// off unless switched on (QT_LOGGING_RULES="jovilabe.refresh.debug=true").
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  using UrlOpener = std::function<void(const QUrl&)>;

  // time: the present, the passing of real time and the time zone. openUrl: how the home page
  // is opened (the desktop's default handler unless a caller supplies another). configFile:
  // the command line's configuration, which holds the observing place (none when empty).
  explicit MainWindow(TimeSource& time, UrlOpener openUrl = {}, std::string configFile = {});
  ~MainWindow() override;

  [[nodiscard]] const SimulatedClock& clock() const noexcept { return clock_; }
  // The date and time dialog, made on first use.
  [[nodiscard]] DateTimeDialog& dateDialog();
  [[nodiscard]] QMenu& contextMenu() const noexcept { return *contextMenu_; }
  [[nodiscard]] SkyView& skyView() const noexcept { return *skyView_; }
  // The events window, once it has been opened.
  [[nodiscard]] EventsWindow* eventsWindow() const noexcept { return eventsWindow_.get(); }
  // The chart window, once it has been opened.
  [[nodiscard]] QWidget* chartWindow() const noexcept { return chartWindow_.get(); }
  // How the chart window is made on first use: by default from its module beside the program.
  void setChartWindowMaker(ChartWindowMaker maker) { chartWindowMaker_ = std::move(maker); }
  // The observing place's dialog, once it has been opened.
  [[nodiscard]] SiteDialog* siteDialog() const noexcept { return siteDialog_; }
  // The moment shown, in seconds since 1970 UTC (the second it lies in).
  [[nodiscard]] std::int64_t shownUtcSeconds() const noexcept;
  // Shows a universal moment in real time, as the first command does for the present.
  void showMomentInRealTime(std::int64_t utcSeconds);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createDataStrip();
  void createContextMenu();
  QMenu* createViewMenu();

  // The step arrows, the clock and the step text back at real time.
  void stepInRealTime();
  void resetToNowInRealTime();
  void setDateFromDialog();
  void showNumbers(bool visible);
  void setOrientation(ViewOrientation orientation);
  // The strip's moons where the forecast's theory puts them, or by the window's own method.
  void setForecastPlaces(bool on);
  // Keeps a choice of the view (what: its name in the warning) in the window's settings; says
  // so in a message when it cannot.
  void keepViewSetting(const QString& key, const QVariant& value, const char* what);
  void openHomePage();
  void openEventsWindow();
  void openChartWindow();
  void openSiteDialog();

  // The clock's moment: its date-time text, then the refresh pass.
  void showMoment();
  void showStep();
  void refreshSky();

  SimulatedClock clock_;
  TimeSource& time_;
  UrlOpener openUrl_;
  std::string configFile_;
  std::string decimalPoint_;
  bool shown_ = false;

  SkyView* skyView_ = nullptr;
  QLabel* julianDateText_ = nullptr;
  TextButton* dateTimeText_ = nullptr;
  QLabel* stepText_ = nullptr;
  StepArrows* stepArrows_ = nullptr;
  QTimer* tickTimer_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* showNumbersAction_ = nullptr;
  QAction* forecastPlacesAction_ = nullptr;
  QMessageBox* settingsMessage_ = nullptr;      // made when a view setting cannot be kept
  DateTimeDialog* dateDialog_ = nullptr;        // made on first use
  std::unique_ptr<EventsWindow> eventsWindow_;  // a window of its own, made on first use
  SiteDialog* siteDialog_ = nullptr;            // made on first use
  ChartWindowMaker chartWindowMaker_;
  std::unique_ptr<QWidget> chartWindow_;  // a window of its own, from its module on first use
};

// The home page's address, scheme and host, as the build configured it.
QString HomePageAddress();

// Where a window of the given frame size stands when centred in an area.
QPoint CentredIn(const QRect& area, const QSize& frame);

// Centres a top-level window, frame included, in an area (given anew each time it is asked
// for); where the frame is not known yet, once more when a window manager has framed it.
void CentreIn(QWidget& window, const std::function<QRect()>& area);
// The same over the owner's frame.
void CentreOver(QWidget& window, const QWidget& owner);

}  // namespace jovilabe
