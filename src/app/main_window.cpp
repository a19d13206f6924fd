#include "main_window.hpp"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <array>
#include <memory>
#include <tuple>
#include <utility>

#include "chart/moon_colors.hpp"
#include "chart_window_loader.hpp"
#include "clock/floor_div.hpp"
#include "date_time_dialog.hpp"
#include "disc.hpp"
#include "events_window.hpp"
#include "fonts.hpp"
#include "io/forecast_places.hpp"
#include "site_dialog.hpp"
#include "site_settings.hpp"
#include "sky/refresh_pass.hpp"
#include "sky_view.hpp"
#include "step_arrows.hpp"
#include "text_button.hpp"

#ifndef JOVILABE_HOME_PAGE
#error "JOVILABE_HOME_PAGE must be defined by the build"
#endif

namespace jovilabe {

namespace {

Q_LOGGING_CATEGORY(refreshLog, "jovilabe.refresh", QtWarningMsg)

constexpr int StepTextRight = 395;  // the step text ends 5 pixels left of the arrows

// The view's orientation as the settings file writes it.
constexpr std::array<std::pair<ViewOrientation, const char*>, 3> OrientationNames = {{
    {ViewOrientation::Sky, "sky"},
    {ViewOrientation::Mirrored, "mirrored"},
    {ViewOrientation::Turned, "turned"},
}};
const QString OrientationKey = QStringLiteral("view/orientation");
const QString ForecastPlacesKey = QStringLiteral("view/forecast-places");

// A local moment with its bias (universal = local + bias, in minutes) as seconds since 1970 UTC,
// the second it lies in.
std::int64_t UtcSecondsOf(TDateTime local, std::int32_t bias) noexcept {
  constexpr std::int64_t MSecPerDay = 86'400'000;
  const std::int64_t universalMs =
      MillisecondsOf(local) + (std::int64_t{bias} * 60'000) - (UnixEpochDays * MSecPerDay);
  return FloorDiv(universalMs, 1000);
}

// The window's settings, a file of its own beside the command line's jovilabe.ini.
std::unique_ptr<QSettings> WindowSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("jovilabe"), QStringLiteral("window"));
}

// The orientation kept from an earlier run; the sky as seen by eye when none is kept or the
// file says something else.
ViewOrientation StoredOrientation() {
  const QString stored = WindowSettings()->value(OrientationKey).toString();
  for (const auto& [orientation, name] : OrientationNames) {
    if (stored == QLatin1String(name)) {
      return orientation;
    }
  }
  return ViewOrientation::Sky;
}

QLabel* Text(QWidget* parent, const QString& name, const QPoint& position, const QString& text,
             const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->move(position);
  label->adjustSize();
  return label;
}

}  // namespace

QString HomePageAddress() {
  return QStringLiteral(JOVILABE_HOME_PAGE);
}

QPoint CentredIn(const QRect& area, const QSize& frame) {
  return area.topLeft() +
         QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
}

namespace {

// Moves a top-level window so that its frame is centred in an area.
void CentreFrame(QWidget& window, const QRect& area) {
  window.move(window.pos() + CentredIn(area, window.frameGeometry().size()) -
              window.frameGeometry().topLeft());
}

// Centres a window in its area again once a window manager has framed it: before the first
// showing its frame is unknown, so the first centring placed the bare client area.
class CentreWhenFramed final : public QObject {
 public:
  static constexpr const char* Name = "centreWhenFramed";

  CentreWhenFramed(QWidget& window, std::function<QRect()> area)
      : QObject(&window),
        window_(window),
        area_(std::move(area)),
        frame_(window.frameGeometry().size()) {
    setObjectName(Name);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The frame shows in none of the window's own events, so look at a few that follow it.
    const QEvent::Type type = event->type();
    if (watched == &window_ &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
         type == QEvent::WindowActivate) &&
        window_.frameGeometry().size() != frame_) {
      window_.removeEventFilter(this);
      QTimer::singleShot(0, &window_,
                         [&window = window_, area = area_] { CentreFrame(window, area()); });
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<QRect()> area_;
  QSize frame_;
};

}  // namespace

void CentreIn(QWidget& window, const std::function<QRect()>& area) {
  CentreFrame(window, area());
  // Without a window manager the frame is the window itself, and one watcher is enough.
  if (window.frameGeometry().size() == window.size() &&
      window.findChild<QObject*>(QLatin1String(CentreWhenFramed::Name),
                                 Qt::FindDirectChildrenOnly) == nullptr) {
    new CentreWhenFramed(window, area);
  }
}

void CentreOver(QWidget& window, const QWidget& owner) {
  CentreIn(window, [&owner] { return owner.frameGeometry(); });
}

MainWindow::MainWindow(TimeSource& time, UrlOpener openUrl, std::string configFile)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      clock_(time),
      time_(time),
      openUrl_(std::move(openUrl)),
      configFile_(std::move(configFile)),
      decimalPoint_(QLocale().decimalPoint().toStdString()) {
  if (!openUrl_) {
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  }
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("목성의 위성"));
  setFixedSize(430, 104);
  setFont(WindowFont());
  setPalette(QPalette(QColor(192, 192, 192)));
  setAutoFillBackground(true);

  skyView_ = new SkyView(this);
  skyView_->setOrientation(StoredOrientation());
  createDataStrip();
  stepArrows_ = new StepArrows(this, QStringLiteral("UpDown1"), QRect(400, 87, 23, 10), -40, 40);
  connect(stepArrows_, &StepArrows::stepped, this, [this](int position) {
    clock_.SetClockStep(static_cast<std::int16_t>(position));
    showStep();
  });

  tickTimer_ = new QTimer(this);
  tickTimer_->setObjectName(QStringLiteral("Timer1"));
  tickTimer_->setInterval(1000);
  // A clock should tick on the second, not within Qt's default 5 % slack.
  tickTimer_->setTimerType(Qt::PreciseTimer);
  connect(tickTimer_, &QTimer::timeout, this, [this] {
    clock_.TickClock();
    showMoment();
  });

  createContextMenu();
}

MainWindow::~MainWindow() = default;

void MainWindow::createDataStrip() {
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("DataPanel"));
  strip->setGeometry(0, 68, 430, 36);
  QPalette colours = strip->palette();
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  strip->setPalette(colours);
  strip->setAutoFillBackground(true);

  const QFont text = TextFont();
  julianDateText_ =
      Text(strip, QStringLiteral("Label1"), QPoint(6, 3), QStringLiteral("Julian date: "), text);
  // A click on the date-time text returns to the present.
  dateTimeText_ = new TextButton(strip, QStringLiteral("Label2"), QStringLiteral("Date time  : "));
  dateTimeText_->setFont(text);
  dateTimeText_->move(5, 17);
  dateTimeText_->adjustSize();
  dateTimeText_->setToolTip(QStringLiteral("Set Current Date & time"));
  connect(dateTimeText_, &TextButton::clicked, this, [this] {
    clock_.ResetClockToNow();
    showMoment();
  });
  stepText_ = Text(strip, QStringLiteral("Label3"), QPoint(351, 17), QString(), text);
  showStep();
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = static_cast<int>(i);
    const QString name = QString::fromLatin1(SatelliteNames[i]);
    new Disc(strip, QStringLiteral("Shape%1").arg(n + 5), QRect(198, 3 + 8 * n, 6, 6),
             SatelliteColors[i], name);
    Text(strip, QStringLiteral("Label%1").arg(n + 4), QPoint(207, 8 * n), name, LegendFont());
  }
}

void MainWindow::createContextMenu() {
  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* resetToNow = contextMenu_->addAction(QStringLiteral("현재시간으로 설정(&T)"));
  resetToNow->setObjectName(QStringLiteral("N1"));
  QAction* setDate = contextMenu_->addAction(QStringLiteral("사용자 정의 날짜 설정(&C)"));
  setDate->setObjectName(QStringLiteral("N3"));
  showNumbersAction_ = contextMenu_->addAction(QStringLiteral("위성에 숫자 보이기(&N)"));
  showNumbersAction_->setObjectName(QStringLiteral("N2"));
  showNumbersAction_->setCheckable(true);
  showNumbersAction_->setChecked(true);
  QAction* eventsList = contextMenu_->addAction(QStringLiteral("위성 현상 목록(&E)..."));
  eventsList->setObjectName(QStringLiteral("EventsItem"));
  QAction* site = contextMenu_->addAction(QStringLiteral("관측 장소 설정(&S)..."));
  site->setObjectName(QStringLiteral("SiteItem"));
  contextMenu_->addMenu(createViewMenu());
  QAction* chart = contextMenu_->addAction(QStringLiteral("위성 위치 도표(&G)..."));
  chart->setObjectName(QStringLiteral("ChartItem"));
  contextMenu_->addSeparator()->setObjectName(QStringLiteral("N4"));
  // The address has no "&" (the build accepts scheme and host only), so it shows as it is.
  QAction* homePage = contextMenu_->addAction(HomePageAddress());
  homePage->setObjectName(QStringLiteral("HomePageItem"));
  connect(resetToNow, &QAction::triggered, this, &MainWindow::resetToNowInRealTime);
  connect(setDate, &QAction::triggered, this, &MainWindow::setDateFromDialog);
  connect(showNumbersAction_, &QAction::toggled, this, &MainWindow::showNumbers);
  connect(homePage, &QAction::triggered, this, &MainWindow::openHomePage);
  connect(eventsList, &QAction::triggered, this, &MainWindow::openEventsWindow);
  connect(site, &QAction::triggered, this, &MainWindow::openSiteDialog);
  connect(chart, &QAction::triggered, this, &MainWindow::openChartWindow);

  // A right-click anywhere on either strip, markers and texts included, opens the menu.
  for (QWidget* strip : {static_cast<QWidget*>(skyView_), findChild<QWidget*>("DataPanel")}) {
    strip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strip, &QWidget::customContextMenuRequested, this,
            [this, strip](const QPoint& at) { contextMenu_->popup(strip->mapToGlobal(at)); });
  }
}

QMenu* MainWindow::createViewMenu() {
  auto* menu = new QMenu(QStringLiteral("망원경 시야(&V)"), contextMenu_);
  menu->setObjectName(QStringLiteral("ViewMenu"));
  auto* choices = new QActionGroup(menu);  // exclusive
  const std::array<std::tuple<ViewOrientation, const char*, QString>, 3> items = {{
      {ViewOrientation::Sky, "ViewSky", QStringLiteral("하늘 그대로(&N)")},
      {ViewOrientation::Mirrored, "ViewMirrored", QStringLiteral("좌우 반전 — 대각 거울(&M)")},
      {ViewOrientation::Turned, "ViewTurned", QStringLiteral("180° 회전 — 도립 망원경(&R)")},
  }};
  for (const auto& [orientation, name, text] : items) {
    QAction* choice = menu->addAction(text);
    choice->setObjectName(QLatin1String(name));
    choice->setCheckable(true);
    choice->setChecked(orientation == skyView_->orientation());
    choices->addAction(choice);
    connect(choice, &QAction::triggered, this, [this, o = orientation] { setOrientation(o); });
  }
  menu->addSeparator();
  forecastPlacesAction_ = menu->addAction(QStringLiteral("예보와 같은 위치(&F)"));
  forecastPlacesAction_->setObjectName(QStringLiteral("ViewForecastPlaces"));
  forecastPlacesAction_->setCheckable(true);
  forecastPlacesAction_->setChecked(WindowSettings()->value(ForecastPlacesKey, false).toBool());
  connect(forecastPlacesAction_, &QAction::toggled, this, &MainWindow::setForecastPlaces);
  return menu;
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    CentreIn(*this, [this] {
      const QScreen* screen = this->screen();
      return screen != nullptr ? screen->availableGeometry() : frameGeometry();
    });
  }
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    // The present is shown once before the timer starts.
    clock_.StartClock();
    showMoment();
    tickTimer_->start();
  }
}

void MainWindow::stepInRealTime() {
  stepArrows_->setPosition(0);
  clock_.SetClockStep(0);
  showStep();
}

void MainWindow::resetToNowInRealTime() {
  stepInRealTime();
  clock_.ResetClockToNow();
  showMoment();
}

DateTimeDialog& MainWindow::dateDialog() {
  if (dateDialog_ == nullptr) {
    dateDialog_ = new DateTimeDialog(this);
  }
  return *dateDialog_;
}

void MainWindow::setDateFromDialog() {
  if (!dateDialog().askForMoment(clock_.Fields())) {
    return;
  }
  const DateTimeDialog::Values v = dateDialog_->values();
  if (clock_.SetClockFromFields(v.year, v.month, v.day, v.hour, v.minute)) {
    showMoment();
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("알림"),
                  QStringLiteral("입력한 날짜 형식이 올바르지 않습니다."), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("DateMessageBox"));
  // No button of the program carries an icon; the style would give OK one.
  box.button(QMessageBox::Ok)->setIcon(QIcon());
  box.adjustSize();
  CentreOver(box, *this);
  box.exec();
}

void MainWindow::showNumbers(bool visible) {
  skyView_->setNumbersVisible(visible);
}

void MainWindow::setOrientation(ViewOrientation orientation) {
  skyView_->setOrientation(orientation);
  for (const auto& [each, name] : OrientationNames) {
    if (each == orientation) {
      keepViewSetting(OrientationKey, QLatin1String(name), "orientation");
    }
  }
  // An open chart follows the eyepiece.
  if (chartWindow_) {
    for (QWidget* part : chartWindow_->findChildren<QWidget*>()) {
      part->update();
    }
  }
}

void MainWindow::setForecastPlaces(bool on) {
  refreshSky();
  keepViewSetting(ForecastPlacesKey, on, "places");
}

void MainWindow::keepViewSetting(const QString& key, const QVariant& value, const char* what) {
  const std::unique_ptr<QSettings> settings = WindowSettings();
  settings->setValue(key, value);
  settings->sync();
  if (settings->status() == QSettings::NoError) {
    return;
  }
  // The view is changed all the same; only the next start will not know it, and the user is
  // told so here rather than on a terminal they may not have.
  qWarning("jovilabe: could not keep the view's %s in %s", what, qPrintable(settings->fileName()));
  if (settingsMessage_ == nullptr) {
    settingsMessage_ = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("알림"), QString(),
                                       QMessageBox::Ok, this);
    settingsMessage_->setObjectName(QStringLiteral("SettingsMessageBox"));
    settingsMessage_->button(QMessageBox::Ok)->setIcon(QIcon());
  }
  settingsMessage_->setText(
      QStringLiteral("망원경 시야를 %1에 저장하지 못했습니다. 지금은 바뀐 대로 보이지만 다음에 "
                     "시작하면 이전 설정으로 돌아갑니다.")
          .arg(settings->fileName()));
  settingsMessage_->adjustSize();
  CentreOver(*settingsMessage_, *this);
  settingsMessage_->show();
}

void MainWindow::openHomePage() {
  // The result is not examined: an address the desktop cannot open leaves everything as it was.
  openUrl_(QUrl(HomePageAddress() + QStringLiteral("/64")));
}

std::int64_t MainWindow::shownUtcSeconds() const noexcept {
  return UtcSecondsOf(clock_.SimDateTime(), clock_.Bias());
}

void MainWindow::showMomentInRealTime(std::int64_t utcSeconds) {
  stepInRealTime();
  clock_.SetClockToUniversal(utcSeconds);
  showMoment();
}

void MainWindow::openEventsWindow() {
  if (!eventsWindow_) {
    eventsWindow_ = std::make_unique<EventsWindow>([this] { return shownUtcSeconds(); },
                                                   [this] {
                                                     const LocalMoment now = time_.Now();
                                                     return UtcSecondsOf(now.local, now.bias);
                                                   },
                                                   [this] { return ReadListSettings(configFile_); },
                                                   configFile_);
    connect(eventsWindow_.get(), &EventsWindow::jumpRequested, this,
            [this](qint64 utc) { showMomentInRealTime(utc); });
    connect(eventsWindow_.get(), &EventsWindow::siteDialogRequested, this,
            &MainWindow::openSiteDialog);
    eventsWindow_->placeClearOf(*this);
  }
  // A window already open keeps what it lists; one opened anew lists from the moment shown.
  if (!eventsWindow_->isVisible()) {
    eventsWindow_->listFromWindowTime();
  }
  eventsWindow_->show();
  eventsWindow_->raise();
  eventsWindow_->activateWindow();
}

void MainWindow::openChartWindow() {
  if (!chartWindow_) {
    ChartWindowHost host;
    host.windowMoment = [this] { return shownUtcSeconds(); };
    host.readSettings = [this] {
      const SettingsRead read = ReadListSettings(configFile_);
      const ListZone zone(read.settings.timeZone);
      return ChartSettings{read.settings, zone.Rules(), zone.Found(), read.problem};
    };
    host.orientation = [this] { return skyView_->orientation(); };
    // As a jump from the events list.
    host.jump = [this](std::int64_t utc) { showMomentInRealTime(utc); };
    std::string problem;
    chartWindow_ = chartWindowMaker_
                       ? chartWindowMaker_(host)
                       : ChartWindowFromModule(ChartWindowModulePath(), host, problem);
    if (!chartWindow_) {
      QMessageBox::warning(
          this, tr("Jupiter's moons — chart"),
          tr("The chart window cannot be opened: %1").arg(QString::fromStdString(problem)));
      return;
    }
  }
  chartWindow_->show();
  chartWindow_->raise();
  chartWindow_->activateWindow();
}

void MainWindow::openSiteDialog() {
  if (siteDialog_ == nullptr) {
    siteDialog_ = new SiteDialog(this, configFile_);
    // The file as the dialog saved it, its numbers as they were typed: no need to read it again.
    connect(siteDialog_, &SiteDialog::saved, this, [this](const io::ConfigRead& file) {
      // The zone may have changed: the same moment, shown in the zone the clock reads now.
      const std::int64_t shown = shownUtcSeconds();
      time_.ReadTimeZone();
      clock_.SetClockToUniversal(shown);
      showMoment();
      if (eventsWindow_ && eventsWindow_->isVisible()) {
        eventsWindow_->useSettings(SettingsFromConfig(file, configFile_));
      }
    });
  }
  siteDialog_->load();
  siteDialog_->adjustSize();
  // Over the window it was asked from: the events window's button or this window's menu.
  QWidget* from = eventsWindow_ && eventsWindow_->isActiveWindow()
                      ? static_cast<QWidget*>(eventsWindow_.get())
                      : this;
  CentreOver(*siteDialog_, *from);
  siteDialog_->exec();
  // The dialog belongs to this window, which Qt would activate on its closing; the window it
  // was asked from gets the focus back.
  from->raise();
  from->activateWindow();
}

void MainWindow::showMoment() {
  dateTimeText_->setText(QString::fromStdString(DateTimeText(clock_.Fields())));
  dateTimeText_->adjustSize();
  refreshSky();
}

void MainWindow::showStep() {
  // The step text keeps its right edge where it is.
  stepText_->setText(QString::fromStdString(StepText(clock_.StepMinutes())));
  stepText_->adjustSize();
  stepText_->move(StepTextRight - stepText_->width(), stepText_->y());
}

void MainWindow::refreshSky() {
  RefreshPass pass = ComputeRefreshPass(clock_.Fields(), clock_.Bias());
  if (forecastPlacesAction_ != nullptr && forecastPlacesAction_->isChecked()) {
    io::PlaceMoonsByForecast(pass, shownUtcSeconds());
  }
  julianDateText_->setText(
      QString::fromStdString(JulianDateText(pass.scales.ShownJulianDate, decimalPoint_)));
  julianDateText_->adjustSize();
  skyView_->showPlan(pass.plan);
  if (refreshLog().isDebugEnabled()) {
    for (const std::string& line : TraceLines(pass, decimalPoint_)) {
      qCDebug(refreshLog).noquote() << QString::fromStdString(line);
    }
  }
}

}  // namespace jovilabe
