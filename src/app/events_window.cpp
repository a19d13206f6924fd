#include "events_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "events_table_model.hpp"
#include "io/civil_time.hpp"
#include "io/event_formats.hpp"
#include "io/messages.hpp"
#include "io/mutual_formats.hpp"
#include "io/output_file.hpp"
#include "io/writers.hpp"
#include "mutual_details.hpp"

#ifndef JOVILABE_VERSION
#error "JOVILABE_VERSION must be defined by the build"
#endif

namespace jovilabe {

namespace {

constexpr int DefaultDays = 7;

// Why the window's own positions can differ from the list, where a user looks for it.
const char* const MethodNote =
    "The main window places the moons by its own shorter method: at a listed moment a moon can "
    "stand minutes from its contact there (Callisto up to about 25 min).";

// The command line's name of a format, as `--format` takes it.
std::string_view FormatName(EventsWindow::Format format) {
  switch (format) {
    case EventsWindow::Format::Calendar:
      return "ics";
    case EventsWindow::Format::Csv:
      return "csv";
    case EventsWindow::Format::Json:
      return "json";
  }
  return "ics";
}

// The listing's mutual events at the indices, in the order `jovilabe mutual` lists them.
std::vector<io::ListedMutual> MutualsAt(const WindowListing& listing,
                                        std::vector<std::size_t> indices) {
  std::sort(indices.begin(), indices.end());
  std::vector<io::ListedMutual> mutuals;
  mutuals.reserve(indices.size());
  for (const std::size_t i : indices) {
    mutuals.push_back(listing.mutuals[i]);
  }
  return mutuals;
}

}  // namespace

std::string_view ProgramVersion() noexcept {
  return JOVILABE_VERSION;
}

EventsWindow::EventsWindow(Moment windowMoment, Moment now, SettingsReader readSettings,
                           std::string configFile)
    : QWidget(nullptr, Qt::Window),
      windowMoment_(std::move(windowMoment)),
      now_(std::move(now)),
      readSettings_(std::move(readSettings)),
      configFile_(std::move(configFile)) {
  setObjectName(QStringLiteral("EventsWindow"));
  setWindowTitle(QStringLiteral("Jupiter's moons — events"));
  // The main window alone ends the program; this one closes with it.
  setAttribute(Qt::WA_QuitOnClose, false);

  model_ = new EventsTableModel(this);
  filter_ = new EventsFilter(this);
  filter_->setSourceModel(model_);

  // The span: from a moment, for some days.
  fromText_ = new QLabel(this);
  fromText_->setObjectName(QStringLiteral("FromText"));
  auto* fromWindow = new QPushButton(QStringLiteral("From the &window's time"), this);
  fromWindow->setObjectName(QStringLiteral("FromWindowTimeButton"));
  fromWindow->setToolTip(QStringLiteral("List again from the moment the main window shows"));
  daysBox_ = new QSpinBox(this);
  daysBox_->setObjectName(QStringLiteral("DaysBox"));
  daysBox_->setRange(MinListDays, MaxListDays);
  daysBox_->setValue(DefaultDays);
  daysBox_->setSuffix(QStringLiteral(" days"));
  daysBox_->setAccessibleName(QStringLiteral("Days to list"));
  // Typed digits list once, on Enter or when the field is left, not at every key.
  daysBox_->setKeyboardTracking(false);
  auto* forLabel = new QLabel(QStringLiteral("for"), this);
  forLabel->setBuddy(daysBox_);

  auto* spanRow = new QHBoxLayout;
  spanRow->addWidget(fromText_);
  spanRow->addWidget(forLabel);
  spanRow->addWidget(daysBox_);
  spanRow->addStretch(1);
  spanRow->addWidget(fromWindow);

  // The filters.
  auto* filterRow = new QHBoxLayout;
  static const std::array<const char*, 4> Moons{"&1 Io", "&2 Europa", "&3 Ganymede", "&4 Callisto"};
  for (std::size_t i = 0; i < Moons.size(); ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(Moons[i]), this);
    box->setObjectName(QStringLiteral("MoonFilter%1").arg(i + 1));
    box->setChecked(true);
    moonBoxes_[i] = box;
    filterRow->addWidget(box);
    connect(box, &QCheckBox::toggled, this, &EventsWindow::applyChoice);
  }
  filterRow->addSpacing(12);
  observableBox_ = new QCheckBox(QStringLiteral("&Observable only"), this);
  observableBox_->setObjectName(QStringLiteral("ObservableFilter"));
  hiddenBox_ = new QCheckBox(QStringLiteral("&Hidden events"), this);
  hiddenBox_->setObjectName(QStringLiteral("HiddenFilter"));
  hiddenBox_->setToolTip(
      QStringLiteral("Also the events that cannot be seen from the Earth, such as the "
                     "occultation of a moon already in Jupiter's shadow"));
  redSpotBox_ = new QCheckBox(QStringLiteral("&Red Spot transits"), this);
  redSpotBox_->setObjectName(QStringLiteral("RedSpotFilter"));
  redSpotBox_->setChecked(true);
  // On at first: where a span holds any, the season's mutual events are what a user looks for.
  mutualBox_ = new QCheckBox(QStringLiteral("&Mutual events"), this);
  mutualBox_->setObjectName(QStringLiteral("MutualFilter"));
  mutualBox_->setChecked(true);
  slightBox_ = new QCheckBox(QStringLiteral("&All mutual passages"), this);
  slightBox_->setObjectName(QStringLiteral("SlightMutualFilter"));
  for (QCheckBox* box : {observableBox_, hiddenBox_, mutualBox_, slightBox_, redSpotBox_}) {
    filterRow->addWidget(box);
    connect(box, &QCheckBox::toggled, this, &EventsWindow::applyChoice);
  }
  // No filter's text is ever cut short: the window is at least as wide as the row of them.
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
  }
  filterRow->addStretch(1);

  // The night at the site, or what a site would give.
  nightText_ = new QLabel(this);
  nightText_->setObjectName(QStringLiteral("NightText"));
  nightText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  nightText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  siteHint_ = new QLabel(this);
  siteHint_->setObjectName(QStringLiteral("SiteHint"));
  siteHint_->setWordWrap(true);
  siteButton_ = new QPushButton(QStringLiteral("&Set the observing place…"), this);
  siteButton_->setObjectName(QStringLiteral("SiteButton"));
  auto* siteRow = new QHBoxLayout;
  siteRow->addWidget(siteHint_, 1);
  siteRow->addWidget(siteButton_);

  // The list.
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("EventsTable"));
  table_->setAccessibleName(QStringLiteral("Events"));
  table_->setAccessibleDescription(
      QStringLiteral("Enter or a double-click shows the event's moment in the main window"));
  table_->setModel(filter_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  table_->setSortingEnabled(true);
  table_->sortByColumn(EventsTableModel::Time, Qt::AscendingOrder);
  // The event's words take the room the other columns leave, so the columns fill the view
  // with or without a site's columns, and the numbers stay beside their events.
  table_->horizontalHeader()->setSectionResizeMode(EventsTableModel::Event, QHeaderView::Stretch);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setToolTip(QString::fromLatin1(MethodNote));

  // Copying and jumping from the keyboard and from the list's own menu.
  auto* copy = new QAction(QStringLiteral("&Copy"), table_);
  copy->setObjectName(QStringLiteral("CopyAction"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  auto* jump = new QAction(QStringLiteral("&Show in the main window"), table_);
  jump->setObjectName(QStringLiteral("JumpAction"));
  table_->addAction(jump);
  table_->addAction(copy);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);

  statusText_ = new QLabel(this);
  statusText_->setObjectName(QStringLiteral("StatusText"));
  statusText_->setWordWrap(true);
  exportButton_ = new QPushButton(QStringLiteral("&Export…"), this);
  exportButton_->setObjectName(QStringLiteral("ExportButton"));
  auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
  closeButton->setObjectName(QStringLiteral("CloseButton"));
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(statusText_, 1);
  bottomRow->addWidget(exportButton_);
  bottomRow->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(spanRow);
  layout->addLayout(filterRow);
  layout->addWidget(nightText_);
  layout->addLayout(siteRow);
  layout->addWidget(table_, 1);
  details_ = new MutualDetailsPane(this);
  layout->addWidget(details_);
  layout->addLayout(bottomRow);

  // Tab goes from the span to the filters, the site, the list and the buttons below it; the
  // list has the focus when the window opens.
  QWidget* order[] = {daysBox_,      fromWindow,     moonBoxes_[0], moonBoxes_[1], moonBoxes_[2],
                      moonBoxes_[3], observableBox_, hiddenBox_,    mutualBox_,    slightBox_,
                      redSpotBox_,   siteButton_,    table_,        exportButton_, closeButton};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
  table_->setFocus();

  auto* closeAction = new QAction(this);
  closeAction->setShortcut(QKeySequence::Close);
  addAction(closeAction);

  connect(fromWindow, &QPushButton::clicked, this, &EventsWindow::listFromWindowTime);
  connect(daysBox_, &QSpinBox::valueChanged, this, &EventsWindow::relist);
  connect(siteButton_, &QPushButton::clicked, this, &EventsWindow::siteDialogRequested);
  connect(table_, &QTableView::activated, this, &EventsWindow::jumpToRow);
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &EventsWindow::showDetails);
  connect(jump, &QAction::triggered, this, [this] { jumpToRow(table_->currentIndex()); });
  connect(copy, &QAction::triggered, this, &EventsWindow::copySelection);
  connect(exportButton_, &QPushButton::clicked, this, &EventsWindow::exportFromDialog);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(closeAction, &QAction::triggered, this, &QWidget::close);

  // 960 pixels, or as wide as the filters need.
  resize(std::max(960, minimumSizeHint().width()), 520);
}

EventsWindow::~EventsWindow() = default;

void EventsWindow::placeClearOf(const QWidget& mainWindow) {
  const QScreen* screen = mainWindow.screen();
  if (screen == nullptr) {
    return;
  }
  constexpr int Gap = 8;
  constexpr int TitleBar = 32;  // what a window manager's frame may add above the client area
  constexpr int Lowest = 240;
  const QRect area = screen->availableGeometry();
  const QRect main = mainWindow.frameGeometry();
  const int below = area.bottom() - main.bottom() - Gap - TitleBar;
  const int above = main.top() - area.top() - Gap - TitleBar;
  const int room = std::max(below, above);
  if (room < Lowest) {
    // No room beside it: at least the whole window on the screen.
    resize(std::min(width(), area.width()), std::min(height(), area.height() - TitleBar));
    return;
  }
  const int height = std::min(this->height(), room);
  const int width = std::min(this->width(), area.width());
  const int left = std::clamp(main.center().x() - (width / 2), area.left(),
                              std::max(area.left(), area.right() + 1 - width));
  const int top = below >= above ? main.bottom() + 1 + Gap + TitleBar : main.top() - Gap - height;
  setGeometry(left, top, width, height);
}

void EventsWindow::listFromWindowTime() {
  fromUtc_ = windowMoment_();
  reloadSettings();
}

void EventsWindow::reloadSettings() {
  useSettings(readSettings_ ? readSettings_() : SettingsRead{});
}

void EventsWindow::useSettings(SettingsRead read) {
  read_ = std::move(read);
  relist();
}

void EventsWindow::relist() {
  const ListSettings& settings = read_.settings;
  const ListZone zone(settings.timeZone);
  WindowListing listing = ListForWindow(fromUtc_, daysBox_->value(), settings);
  const std::string night = NightHeaderText(listing, settings, zone.Rules());
  // The first moment to the second, as the main window shows it.
  const io::LocalMoment first = zone.Rules().ToLocal(listing.fromUtc);
  const io::CivilTime local = io::CivilFromSeconds(first.localSeconds);
  fromText_->setText(QStringLiteral("From %1 %2:%3 %4")
                         .arg(QString::fromStdString(io::DateText(local)),
                              QString::fromStdString(io::MinuteText(local)))
                         .arg(local.second, 2, 10, QLatin1Char('0'))
                         .arg(QString::fromStdString(first.abbreviation)));
  model_->setListing(std::move(listing), settings.site.has_value(), zone.Rules());
  nightText_->setText(QString::fromStdString(night));
  nightText_->setVisible(!night.empty());
  if (!read_.problem.empty()) {
    siteHint_->setText(QString::fromStdString(read_.problem));
  } else if (!settings.site) {
    siteHint_->setText(
        QStringLiteral("With an observing place, the list shows Jupiter's and the Sun's "
                       "altitudes and which events can be seen from there."));
  } else if (!zone.Found()) {
    siteHint_->setText(QStringLiteral("No time zone named \"%1\": the times are in the "
                                      "system's zone.")
                           .arg(QString::fromStdString(*settings.timeZone)));
  }
  const bool hint = !read_.problem.empty() || !settings.site || !zone.Found();
  siteHint_->setVisible(hint);
  siteButton_->setVisible(hint);

  // Columns and filters that need what is not known are shown as not applying.
  for (const int column : {EventsTableModel::JupiterAltitude, EventsTableModel::SunAltitude,
                           EventsTableModel::Observable}) {
    table_->setColumnHidden(column, !settings.site);
  }
  observableBox_->setEnabled(settings.site.has_value());
  observableBox_->setToolTip(settings.site ? QString()
                                           : QStringLiteral("Needs the observing place"));
  redSpotBox_->setEnabled(settings.redSpotLongitude.has_value());
  redSpotBox_->setToolTip(
      settings.redSpotLongitude
          ? QStringLiteral("Transits of System II longitude %1°").arg(*settings.redSpotLongitude)
          : QStringLiteral("Needs the Red Spot's System II longitude in the observing place"));
  const bool mutuals = !model_->listing().mutuals.empty();
  mutualBox_->setEnabled(mutuals);
  mutualBox_->setToolTip(
      mutuals ? QStringLiteral("One moon occulting or eclipsing another, at its greatest phase, "
                               "as jovilabe mutual lists them; a ticked moon keeps every event "
                               "it takes part in")
              : QStringLiteral("No mutual events in this span: they come in the seasons when "
                               "the Earth and the Sun cross the plane of the moons' orbits"));
  slightBox_->setEnabled(mutuals);
  slightBox_->setToolTip(
      QStringLiteral("Also the passages that take less than 1 % of the target's light, as "
                     "jovilabe mutual --all lists them"));
  table_->resizeColumnsToContents();
  applyChoice();
  // The pane is there while the span holds mutual events.
  details_->setVisible(mutuals);
  showDetails();
}

void EventsWindow::applyChoice() {
  EventChoice choice;
  for (std::size_t i = 0; i < moonBoxes_.size(); ++i) {
    choice.moons[i] = moonBoxes_[i]->isChecked();
  }
  choice.observableOnly = observableBox_->isEnabled() && observableBox_->isChecked();
  choice.hidden = hiddenBox_->isChecked();
  choice.redSpot = redSpotBox_->isChecked();
  choice.mutual = mutualBox_->isChecked();
  choice.slightMutual = slightBox_->isChecked();
  filter_->setChoice(choice);
  showState();
}

void EventsWindow::showState() {
  const int shown = filter_->rowCount();
  const QString count =
      shown == 1 ? QStringLiteral("1 row shown") : QStringLiteral("%1 rows shown").arg(shown);
  // A moment outside the forecast's years is listed from the nearer end of them.
  const QString clamped =
      model_->listing().fromUtc != fromUtc_
          ? QStringLiteral(
                "The forecast covers %1 (UTC); the main window shows a moment beyond it. ")
                .arg(QString::fromLatin1(events::ForecastSpanText.data(),
                                         static_cast<qsizetype>(events::ForecastSpanText.size())))
          : QString();
  statusText_->setText(clamped + count + QStringLiteral(" of %1. ").arg(model_->rowCount()) +
                       QString::fromLatin1(MethodNote));
  exportButton_->setEnabled(shown > 0);
}

std::vector<int> EventsWindow::shownRows() const {
  std::vector<int> rows;
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (filter_->shows(row)) {
      rows.push_back(row);
    }
  }
  return rows;
}

std::optional<std::string> EventsWindow::exportText(Rows rows, Format format) const {
  const WindowListing& listing = model_->listing();
  const ListSettings& settings = read_.settings;
  const EventChoice& choice = filter_->choice();
  // As `jovilabe events` searches: every event of the moons chosen, the hidden ones too, so a
  // calendar can join a passage's contacts across them; the span's filters keep the rows shown.
  std::vector<io::ListedEvent> events;
  for (const io::ListedEvent& listed : listing.events) {
    if (choice.moons.at(static_cast<std::size_t>(listed.event.moon - 1))) {
      events.push_back(listed);
    }
  }
  const std::vector<io::ListedTransit> transits =
      choice.redSpot ? listing.transits : std::vector<io::ListedTransit>{};
  const io::EventSpan span{listing.fromUtc, listing.toUtc, choice.hidden, choice.observableOnly};
  const ListZone zone(settings.timeZone);
  const io::Surroundings surroundings{now_(), ProgramVersion(), {}, false, true, std::nullopt};
  const io::WriteContext context{zone.Rules(), settings.site, span, surroundings};
  const std::string_view name = FormatName(format);
  std::ostringstream out;
  if (rows == Rows::MutualEvents) {
    // The mutual rows shown are those `jovilabe mutual` lists with the same options.
    std::vector<std::size_t> indices;
    for (const int row : shownRows()) {
      if (model_->row(row).kind == EventsTableModel::Kind::Mutual) {
        indices.push_back(model_->row(row).index);
      }
    }
    const std::vector<io::ListedMutual> mutuals = MutualsAt(listing, std::move(indices));
    const auto writer = io::MutualsWriter(name, out, context);
    writer->Add(mutuals);
    writer->Finish();
  } else if (rows == Rows::MoonEvents) {
    const auto writer = io::EventsWriter(name, out, context);
    writer->Add(events);
    writer->Finish();
  } else {
    const auto writer = io::TransitsWriter(name, out, context);
    writer->Add(transits);
    writer->Finish();
  }
  if (!out) {
    return std::nullopt;  // the calendar library could not write it
  }
  return std::move(out).str();
}

QString EventsWindow::exportTo(const QString& path, Rows rows, Format format) const {
  std::error_code ignored;
  if (!configFile_.empty() &&
      std::filesystem::equivalent(path.toStdString(), configFile_, ignored)) {
    return QStringLiteral("it is the configuration file; write the list to another file");
  }
  const std::optional<std::string> text = exportText(rows, format);
  if (!text) {
    return QStringLiteral("the calendar could not be made");
  }
  return QString::fromStdString(io::WriteFileAtomically(path.toStdString(), *text));
}

void EventsWindow::exportFromDialog() {
  struct Choice {
    QString filter;
    Rows rows;
    Format format;
    const char* suffix;
  };
  // The kinds of rows shown, the moons' events first.
  const std::vector<int> shown = shownRows();
  std::vector<Choice> choices;
  const auto offer = [&](EventsTableModel::Kind kind, const QString& what, Rows rows) {
    if (std::none_of(shown.begin(), shown.end(),
                     [&](int row) { return model_->row(row).kind == kind; })) {
      return;
    }
    choices.push_back(
        {what + QStringLiteral(", iCalendar (*.ics)"), rows, Format::Calendar, ".ics"});
    choices.push_back({what + QStringLiteral(", CSV (*.csv)"), rows, Format::Csv, ".csv"});
    choices.push_back({what + QStringLiteral(", JSON (*.json)"), rows, Format::Json, ".json"});
  };
  offer(EventsTableModel::Kind::MoonEvent, QStringLiteral("Moons' events"), Rows::MoonEvents);
  offer(EventsTableModel::Kind::Mutual, QStringLiteral("Mutual events"), Rows::MutualEvents);
  offer(EventsTableModel::Kind::RedSpot, QStringLiteral("Red Spot transits"),
        Rows::RedSpotTransits);
  if (choices.empty()) {
    return;
  }
  QStringList filters;
  for (const Choice& c : choices) {
    filters << c.filter;
  }
  QString selected = filters.first();
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export the listed rows"),
                                              QStringLiteral("jupiter-events.ics"),
                                              filters.join(QStringLiteral(";;")), &selected);
  if (path.isEmpty()) {
    return;
  }
  const auto chosen = std::find_if(choices.begin(), choices.end(),
                                   [&](const Choice& c) { return c.filter == selected; });
  const Choice& choice = chosen != choices.end() ? *chosen : choices.front();
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1String(choice.suffix);
  }
  const QString failure = exportTo(path, choice.rows, choice.format);
  if (!failure.isEmpty()) {
    QMessageBox::warning(
        this, QStringLiteral("Export"),
        QStringLiteral("Cannot write \"%1\": %2. Nothing was written.").arg(path, failure));
  }
}

QString EventsWindow::selectionText() const {
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    rows.push_back(filter_->mapToSource(index).row());
  }
  if (rows.empty()) {
    return {};
  }
  std::sort(rows.begin(), rows.end());
  const WindowListing& listing = model_->listing();
  std::vector<io::ListedEvent> events;
  std::vector<std::size_t> mutualIndices;
  std::vector<io::ListedTransit> transits;
  for (const int row : rows) {
    const EventsTableModel::Row& r = model_->row(row);
    switch (r.kind) {
      case EventsTableModel::Kind::MoonEvent:
        events.push_back(listing.events[r.index]);
        break;
      case EventsTableModel::Kind::Mutual:
        mutualIndices.push_back(r.index);
        break;
      case EventsTableModel::Kind::RedSpot:
        transits.push_back(listing.transits[r.index]);
        break;
    }
  }
  const std::vector<io::ListedMutual> mutuals = MutualsAt(listing, std::move(mutualIndices));
  const ListZone zone(read_.settings.timeZone);
  const io::EventSpan span{listing.fromUtc, listing.toUtc, filter_->choice().hidden,
                           filter_->choice().observableOnly};
  std::string text;
  if (!events.empty()) {
    text += io::EventsText(events, zone.Rules(), span);
  }
  if (!mutuals.empty()) {
    text += io::MutualText(mutuals, zone.Rules(), span);
  }
  if (!transits.empty()) {
    text += io::TransitsText(transits, zone.Rules(), span);
  }
  return QString::fromStdString(text);
}

void EventsWindow::copySelection() {
  const QString text = selectionText();
  if (!text.isEmpty()) {
    QApplication::clipboard()->setText(text);
  }
}

void EventsWindow::showDetails() {
  const QModelIndex current = table_->currentIndex();
  const io::ListedMutual* listed = nullptr;
  if (current.isValid()) {
    const EventsTableModel::Row& row = model_->row(filter_->mapToSource(current).row());
    if (row.kind == EventsTableModel::Kind::Mutual) {
      listed = &model_->listing().mutuals[row.index];
    }
  }
  const ListZone zone(read_.settings.timeZone);
  details_->showMutual(listed, zone.Rules());
}

void EventsWindow::jumpToRow(const QModelIndex& index) {
  if (!index.isValid()) {
    return;
  }
  emit jumpRequested(filter_->mapToSource(index).data(EventsTableModel::UtcRole).toLongLong());
}

}  // namespace jovilabe
