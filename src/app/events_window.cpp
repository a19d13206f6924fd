#include "events_window.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "events_table_model.hpp"
#include "io/calendar_component.hpp"
#include "io/civil_time.hpp"
#include "io/event_calendar.hpp"
#include "io/event_formats.hpp"
#include "io/messages.hpp"
#include "io/mutual_formats.hpp"
#include "io/output_file.hpp"
#include "io/public_records.hpp"
#include "io/writers.hpp"
#include "mutual_details.hpp"

#ifndef JOVILABE_VERSION
#error "JOVILABE_VERSION must be defined by the build"
#endif

namespace jovilabe {

namespace {

constexpr int DefaultDays = 7;

// Why the window's own positions can differ from the list, where a user looks for it.
const char* const MethodNote = QT_TRANSLATE_NOOP(
    "jovilabe::EventsWindow",
    "The main window places the moons by its own shorter method unless \"예보와 같은 위치\" is "
    "ticked in its view menu: at a listed moment a moon can stand minutes from its contact there "
    "(Callisto up to about 25 min).");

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

// A line above the first row of each observing night while the list runs in time order, so
// that a list of several days reads night by night.
class NightSeparators final : public QStyledItemDelegate {
 public:
  NightSeparators(const EventsWindow& window, QObject* parent)
      : QStyledItemDelegate(parent), window_(window) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (window_.startsANight(index.row())) {
      painter->save();
      painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
      painter->drawLine(option.rect.left(), option.rect.top() + 1, option.rect.right(),
                        option.rect.top() + 1);
      painter->restore();
    }
  }

 private:
  const EventsWindow& window_;
};

}  // namespace

bool EventsWindow::startsANight(int viewRow) const {
  const QHeaderView* header = table_->horizontalHeader();
  if (viewRow <= 0 || viewRow >= filter_->rowCount() ||
      header->sortIndicatorSection() != EventsTableModel::Time) {
    return false;
  }
  return filter_->index(viewRow - 1, 0).data(EventsTableModel::NightRole) !=
         filter_->index(viewRow, 0).data(EventsTableModel::NightRole);
}

std::string_view ProgramVersion() noexcept {
  return JOVILABE_VERSION;
}

EventsWindow::EventsWindow(Moment windowMoment, Moment now, SettingsReader readSettings,
                           std::string configFile)
    : QWidget(nullptr, Qt::Window),
      windowMoment_(std::move(windowMoment)),
      now_(std::move(now)),
      readSettings_(std::move(readSettings)),
      configFile_(std::move(configFile)),
      exportFolder_(QDir::homePath()) {
  setObjectName(QStringLiteral("EventsWindow"));
  setWindowTitle(tr("Jupiter's moons — events"));
  // The main window alone ends the program; this one closes with it.
  setAttribute(Qt::WA_QuitOnClose, false);

  model_ = new EventsTableModel(this);
  filter_ = new EventsFilter(this);
  filter_->setSourceModel(model_);

  // The span: from a moment, for some days.
  fromText_ = new QLabel(this);
  fromText_->setObjectName(QStringLiteral("FromText"));
  auto* fromWindow = new QPushButton(tr("From the &window's time"), this);
  fromWindow->setObjectName(QStringLiteral("FromWindowTimeButton"));
  fromWindow->setToolTip(tr("List again from the moment the main window shows"));
  daysBox_ = new QSpinBox(this);
  daysBox_->setObjectName(QStringLiteral("DaysBox"));
  daysBox_->setRange(MinListDays, MaxListDays);
  daysBox_->setValue(DefaultDays);
  daysBox_->setSuffix(tr(" days"));
  daysBox_->setAccessibleName(tr("Days to list"));
  // Typed digits list once, on Enter or when the field is left, not at every key.
  daysBox_->setKeyboardTracking(false);
  auto* forLabel = new QLabel(tr("&for"), this);
  forLabel->setBuddy(daysBox_);

  auto* spanRow = new QHBoxLayout;
  spanRow->addWidget(fromText_);
  spanRow->addWidget(forLabel);
  spanRow->addWidget(daysBox_);
  spanRow->addStretch(1);
  spanRow->addWidget(fromWindow);

  // The filters.
  auto* filterRow = new QHBoxLayout;
  static const std::array<const char*, 4> Moons{QT_TR_NOOP("&1 Io"), QT_TR_NOOP("&2 Europa"),
                                                QT_TR_NOOP("&3 Ganymede"),
                                                QT_TR_NOOP("&4 Callisto")};
  for (std::size_t i = 0; i < Moons.size(); ++i) {
    auto* box = new QCheckBox(tr(Moons[i]), this);
    box->setObjectName(QStringLiteral("MoonFilter%1").arg(i + 1));
    box->setChecked(true);
    moonBoxes_[i] = box;
    filterRow->addWidget(box);
    connect(box, &QCheckBox::toggled, this, &EventsWindow::applyChoice);
  }
  filterRow->addStretch(1);
  // The other filters on a row of their own, so that the window can be narrow.
  auto* kindRow = new QHBoxLayout;
  observableBox_ = new QCheckBox(tr("&Observable only"), this);
  observableBox_->setObjectName(QStringLiteral("ObservableFilter"));
  hiddenBox_ = new QCheckBox(tr("&Hidden events"), this);
  hiddenBox_->setObjectName(QStringLiteral("HiddenFilter"));
  hiddenBox_->setToolTip(
      tr("Also the events that cannot be seen from the Earth, such as the "
         "occultation of a moon already in Jupiter's shadow"));
  redSpotBox_ = new QCheckBox(tr("&Red Spot transits"), this);
  redSpotBox_->setObjectName(QStringLiteral("RedSpotFilter"));
  redSpotBox_->setChecked(true);
  // On at first: where a span holds any, the season's mutual events are what a user looks for.
  mutualBox_ = new QCheckBox(tr("&Mutual events"), this);
  mutualBox_->setObjectName(QStringLiteral("MutualFilter"));
  mutualBox_->setChecked(true);
  slightBox_ = new QCheckBox(tr("&All mutual passages"), this);
  slightBox_->setObjectName(QStringLiteral("SlightMutualFilter"));
  for (QCheckBox* box : {observableBox_, hiddenBox_, mutualBox_, slightBox_, redSpotBox_}) {
    kindRow->addWidget(box);
    connect(box, &QCheckBox::toggled, this, &EventsWindow::applyChoice);
  }
  // No filter's text is ever cut short: the window is at least as wide as the row of them.
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
  }
  kindRow->addStretch(1);

  // The night at the site, or what a site would give.
  nightText_ = new QLabel(this);
  nightText_->setObjectName(QStringLiteral("NightText"));
  nightText_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  nightText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  siteHint_ = new QLabel(this);
  siteHint_->setObjectName(QStringLiteral("SiteHint"));
  siteHint_->setWordWrap(true);
  siteButton_ = new QPushButton(tr("&Set the observing place…"), this);
  siteButton_->setObjectName(QStringLiteral("SiteButton"));
  auto* siteRow = new QHBoxLayout;
  siteRow->addWidget(siteHint_, 1);
  // At its own width on the right, with or without the hint beside it.
  siteRow->addWidget(siteButton_, 0, Qt::AlignRight);

  // The list.
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("EventsTable"));
  table_->setAccessibleName(tr("Events"));
  table_->setAccessibleDescription(
      tr("Enter or a double-click shows the event's moment in the main window"));
  table_->setModel(filter_);
  table_->setItemDelegate(new NightSeparators(*this, table_));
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
  table_->viewport()->installEventFilter(this);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setToolTip(tr(MethodNote));

  // Copying and jumping from the keyboard and from the list's own menu.
  auto* copy = new QAction(tr("&Copy"), table_);
  copy->setObjectName(QStringLiteral("CopyAction"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  auto* jump = new QAction(tr("&Show in the main window"), table_);
  jump->setObjectName(QStringLiteral("JumpAction"));
  table_->addAction(jump);
  table_->addAction(copy);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);

  statusText_ = new QLabel(this);
  statusText_->setObjectName(QStringLiteral("StatusText"));
  statusText_->setWordWrap(true);
  exportButton_ = new QPushButton(tr("&Export…"), this);
  exportButton_->setObjectName(QStringLiteral("ExportButton"));
  auto* closeButton = new QPushButton(tr("&Close"), this);
  closeButton->setObjectName(QStringLiteral("CloseButton"));
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(statusText_, 1);
  bottomRow->addWidget(exportButton_);
  bottomRow->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(spanRow);
  layout->addLayout(filterRow);
  layout->addLayout(kindRow);
  layout->addWidget(nightText_);
  layout->addLayout(siteRow);
  // The list above the mutual event's details, split where the user drags it; the details
  // scroll rather than make the window grow when an event is selected.
  details_ = new MutualDetailsPane(this);
  detailsArea_ = new QScrollArea(this);
  detailsArea_->setObjectName(QStringLiteral("MutualDetailsArea"));
  detailsArea_->setFrameShape(QFrame::NoFrame);
  detailsArea_->setWidgetResizable(true);
  detailsArea_->setFocusPolicy(Qt::NoFocus);
  detailsArea_->setWidget(details_);
  split_ = new QSplitter(Qt::Vertical, this);
  split_->setObjectName(QStringLiteral("ListAndDetails"));
  split_->setChildrenCollapsible(false);
  split_->addWidget(table_);
  split_->addWidget(detailsArea_);
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  connect(split_, &QSplitter::splitterMoved, this, [this] { detailsSized_ = true; });
  layout->addWidget(split_, 1);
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

  // Ctrl+W or Escape closes the window, as a dialog closes.
  auto* closeAction = new QAction(this);
  closeAction->setObjectName(QStringLiteral("CloseAction"));
  closeAction->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)});
  addAction(closeAction);
  // The header from the keyboard: the current cell's column sorts the list, again the other
  // way round.
  auto* sort = new QAction(tr("S&ort by this column"), table_);
  sort->setObjectName(QStringLiteral("SortAction"));
  sort->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  sort->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  table_->addAction(sort);
  connect(sort, &QAction::triggered, this, &EventsWindow::sortByCurrentColumn);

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

  // 1040 pixels, room for the weekdays and a mutual event's words, or as wide as the filters
  // need; it can be made as narrow as they allow. 680 high, room for the table's rows above the
  // details pane and its light curve, within a 768-pixel screen.
  resize(std::max(1040, minimumSizeHint().width()), 680);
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
  fromText_->setText(tr("From %1 %2:%3 %4")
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
        tr("With an observing place, the list shows Jupiter's and the Sun's "
           "altitudes and which events can be seen from there."));
  } else if (!zone.Found()) {
    siteHint_->setText(tr("No time zone named \"%1\": the times are in the "
                          "system's zone.")
                           .arg(QString::fromStdString(*settings.timeZone)));
  }
  const bool hint = !read_.problem.empty() || !settings.site || !zone.Found();
  siteHint_->setVisible(hint);

  // Columns and filters that need what is not known are shown as not applying.
  for (const int column : {EventsTableModel::JupiterAltitude, EventsTableModel::SunAltitude,
                           EventsTableModel::Observable}) {
    table_->setColumnHidden(column, !settings.site);
  }
  observableBox_->setEnabled(settings.site.has_value());
  observableBox_->setToolTip(settings.site ? QString() : tr("Needs the observing place"));
  // Without a longitude there is nothing to list: the box shows no tick then, and gets the
  // user's back with one.
  const bool redSpot = settings.redSpotLongitude.has_value();
  if (redSpotBox_->isEnabled() != redSpot) {
    const QSignalBlocker quiet(redSpotBox_);
    if (!redSpot) {
      redSpotWanted_ = redSpotBox_->isChecked();
    }
    redSpotBox_->setChecked(redSpot && redSpotWanted_);
  }
  redSpotBox_->setEnabled(redSpot);
  redSpotBox_->setToolTip(
      settings.redSpotLongitude
          ? tr("Transits of System II longitude %1°").arg(*settings.redSpotLongitude)
          : tr("Needs the Red Spot's System II longitude in the observing place"));
  const bool mutuals = !model_->listing().mutuals.empty();
  mutualBox_->setEnabled(mutuals);
  mutualBox_->setToolTip(mutuals
                             ? tr("One moon occulting or eclipsing another, at its greatest phase, "
                                  "as jovilabe mutual lists them; a ticked moon keeps every event "
                                  "it takes part in")
                             : tr("No mutual events in this span: they come in the seasons when "
                                  "the Earth and the Sun cross the plane of the moons' orbits"));
  slightBox_->setEnabled(mutuals);
  slightBox_->setToolTip(
      tr("Also the passages that take less than 1 % of the target's light, as "
         "jovilabe mutual --all lists them"));
  // Each column as wide as its texts, but the event's, which keeps taking the room left: a
  // resize of every column would fix its width too and leave the columns short of the edge.
  for (int column = 0; column < EventsTableModel::ColumnCount; ++column) {
    if (column != EventsTableModel::Event) {
      table_->resizeColumnToContents(column);
    }
  }
  fitEventColumn();
  applyChoice();
  // A current row, selected, so that Enter and Ctrl+C act at once.
  if (!table_->currentIndex().isValid() && filter_->rowCount() > 0) {
    table_->setCurrentIndex(filter_->index(0, EventsTableModel::Time));
    table_->selectRow(0);
  }
  // The pane is there while the span holds mutual events.
  details_->setVisible(mutuals);
  detailsArea_->setVisible(mutuals);
  showDetails();
}

void EventsWindow::sortByCurrentColumn() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) {
    return;
  }
  const QHeaderView* header = table_->horizontalHeader();
  const int column = current.column();
  const bool again = header->sortIndicatorSection() == column;
  const Qt::SortOrder order = again && header->sortIndicatorOrder() == Qt::AscendingOrder
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
  table_->sortByColumn(column, order);
  table_->scrollTo(table_->currentIndex());
}

bool EventsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) {
    fitEventColumn();
  }
  return QWidget::eventFilter(watched, event);
}

void EventsWindow::fitEventColumn() {
  QHeaderView* header = table_->horizontalHeader();
  int others = 0;
  for (int column = 0; column < EventsTableModel::ColumnCount; ++column) {
    if (column != EventsTableModel::Event && !header->isSectionHidden(column)) {
      others += header->sectionSize(column);
    }
  }
  const int words = std::max(
      static_cast<const QAbstractItemView*>(table_)->sizeHintForColumn(EventsTableModel::Event),
      header->sectionSizeHint(EventsTableModel::Event));
  if (others + words <= table_->viewport()->width()) {
    header->setSectionResizeMode(EventsTableModel::Event, QHeaderView::Stretch);
  } else if (header->sectionResizeMode(EventsTableModel::Event) != QHeaderView::Interactive ||
             header->sectionSize(EventsTableModel::Event) != words) {
    header->setSectionResizeMode(EventsTableModel::Event, QHeaderView::Interactive);
    header->resizeSection(EventsTableModel::Event, words);
  }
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
  const QString count = shown == 1 ? tr("1 row shown") : tr("%1 rows shown").arg(shown);
  // A moment outside the forecast's years is listed from the nearer end of them.
  const QString clamped =
      model_->listing().fromUtc != fromUtc_
          ? tr("The forecast covers %1 (UTC); the main window shows a moment beyond it. ")
                .arg(QString::fromLatin1(events::ForecastSpanText.data(),
                                         static_cast<qsizetype>(events::ForecastSpanText.size())))
          : QString();
  statusText_->setText(clamped + count + tr(" of %1. ").arg(model_->rowCount()) + tr(MethodNote));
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
  const io::WriteContext context{zone.Rules(), io::PublicSite(settings.site), span, surroundings};
  const std::string_view name = FormatName(format);
  std::ostringstream out;
  if (rows == Rows::Everything) {
    if (format != Format::Calendar) {
      return std::nullopt;
    }
    // The rows shown, each kind in time order, in one calendar.
    std::vector<io::ListedEvent> shownEvents;
    std::vector<std::size_t> mutualIndices;
    std::vector<io::ListedTransit> shownTransits;
    for (const int row : shownRows()) {
      const EventsTableModel::Row& r = model_->row(row);
      switch (r.kind) {
        case EventsTableModel::Kind::MoonEvent:
          shownEvents.push_back(listing.events[r.index]);
          break;
        case EventsTableModel::Kind::Mutual:
          mutualIndices.push_back(r.index);
          break;
        case EventsTableModel::Kind::RedSpot:
          shownTransits.push_back(listing.transits[r.index]);
          break;
      }
    }
    std::stable_sort(shownEvents.begin(), shownEvents.end(), [](const auto& a, const auto& b) {
      return a.event.utcSeconds < b.event.utcSeconds;
    });
    const std::vector<io::ListedMutual> mutuals = MutualsAt(listing, std::move(mutualIndices));
    io::WriteNightCalendar(out, shownEvents, mutuals, shownTransits,
                           io::CalendarContext{io::PublicSite(settings.site), surroundings.nowUtc,
                                               std::string(ProgramVersion())});
  } else if (rows == Rows::MutualEvents) {
    // The mutual rows shown are those `jovilabe mutual` lists with the same options.
    std::vector<std::size_t> indices;
    for (const int row : shownRows()) {
      if (model_->row(row).kind == EventsTableModel::Kind::Mutual) {
        indices.push_back(model_->row(row).index);
      }
    }
    const std::vector<io::ListedMutual> mutuals = MutualsAt(listing, std::move(indices));
    const auto writer = io::MutualsWriter(name, out, context);
    writer->Add(io::PublicMutuals(mutuals));
    writer->Finish();
  } else if (rows == Rows::MoonEvents) {
    const auto writer = io::EventsWriter(name, out, context);
    writer->Add(io::PublicEvents(events));
    writer->Finish();
  } else {
    const auto writer = io::TransitsWriter(name, out, context);
    writer->Add(io::PublicTransits(transits));
    writer->Finish();
  }
  if (!out) {
    return std::nullopt;  // the calendar library could not write it
  }
  return std::move(out).str();
}

EventsWindow::Format EventsWindow::FormatForFile(const QString& path, Format chosen) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("ics") || suffix == QLatin1String("ical") ||
      suffix == QLatin1String("ifb")) {
    return Format::Calendar;
  }
  if (suffix == QLatin1String("csv")) {
    return Format::Csv;
  }
  if (suffix == QLatin1String("json")) {
    return Format::Json;
  }
  return chosen;
}

QString EventsWindow::exportTo(const QString& path, Rows rows, Format format) const {
  std::error_code ignored;
  if (!configFile_.empty() &&
      std::filesystem::equivalent(path.toStdString(), configFile_, ignored)) {
    return tr("it is the configuration file; write the list to another file");
  }
  const std::optional<std::string> text = exportText(rows, format);
  if (!text) {
    return tr("the calendar could not be made");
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
    choices.push_back({what + tr(", iCalendar (*.ics)"), rows, Format::Calendar, ".ics"});
    choices.push_back({what + tr(", CSV (*.csv)"), rows, Format::Csv, ".csv"});
    choices.push_back({what + tr(", JSON (*.json)"), rows, Format::Json, ".json"});
  };
  offer(EventsTableModel::Kind::MoonEvent, tr("Moons' events"), Rows::MoonEvents);
  offer(EventsTableModel::Kind::Mutual, tr("Mutual events"), Rows::MutualEvents);
  offer(EventsTableModel::Kind::RedSpot, tr("Red Spot transits"), Rows::RedSpotTransits);
  // Several kinds shown: all of them in one calendar too.
  if (choices.size() > 3) {
    choices.push_back(
        {tr("Every row shown, one iCalendar (*.ics)"), Rows::Everything, Format::Calendar, ".ics"});
  }
  if (choices.empty()) {
    return;
  }
  QStringList filters;
  for (const Choice& c : choices) {
    filters << c.filter;
  }
  QString selected = filters.first();
  QString path = QFileDialog::getSaveFileName(
      this, tr("Export the listed rows"),
      QDir(exportFolder_).filePath(QStringLiteral("jupiter-events.ics")),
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
  // A name typed with another format's extension gets that format: "typed.csv" is CSV
  // whichever filter was chosen.
  // The calendar of every kind has no other format: its name's extension is the user's.
  const Format format =
      choice.rows == Rows::Everything ? choice.format : FormatForFile(path, choice.format);
  const QString failure = exportTo(path, choice.rows, format);
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, tr("Export"),
                         tr("Cannot write \"%1\": %2. Nothing was written.").arg(path, failure));
    return;
  }
  exportFolder_ = QFileInfo(path).absolutePath();
}

QString EventsWindow::selectionText() const {
  // The rows in the table's order, as it is sorted now.
  std::vector<int> viewRows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    viewRows.push_back(index.row());
  }
  std::sort(viewRows.begin(), viewRows.end());
  const WindowListing& listing = model_->listing();
  const ListZone zone(read_.settings.timeZone);
  const io::EventSpan span{listing.fromUtc, listing.toUtc, filter_->choice().hidden,
                           filter_->choice().observableOnly};
  // Each run of rows of one kind as the command line writes that kind's lines (the mutual
  // events under their header line), the runs one after another.
  std::string text;
  std::size_t i = 0;
  while (i < viewRows.size()) {
    const auto rowAt = [&](std::size_t k) -> const EventsTableModel::Row& {
      return model_->row(filter_->mapToSource(filter_->index(viewRows[k], 0)).row());
    };
    const EventsTableModel::Kind kind = rowAt(i).kind;
    std::vector<io::ListedEvent> events;
    std::vector<io::ListedMutual> mutuals;
    std::vector<io::ListedTransit> transits;
    for (; i < viewRows.size() && rowAt(i).kind == kind; ++i) {
      const std::size_t index = rowAt(i).index;
      switch (kind) {
        case EventsTableModel::Kind::MoonEvent:
          events.push_back(listing.events[index]);
          break;
        case EventsTableModel::Kind::Mutual:
          mutuals.push_back(listing.mutuals[index]);
          break;
        case EventsTableModel::Kind::RedSpot:
          transits.push_back(listing.transits[index]);
          break;
      }
    }
    if (!events.empty()) {
      text += io::EventsText(events, zone.Rules(), span);
    } else if (!mutuals.empty()) {
      text += io::MutualText(mutuals, zone.Rules(), span);
    } else {
      text += io::TransitsText(transits, zone.Rules(), span);
    }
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
  details_->showMutual(listed, zone.Rules(), read_.settings.site);
  // Once the layout has taken the details' new size.
  QTimer::singleShot(0, this, &EventsWindow::fitDetails);
}

void EventsWindow::fitDetails() {
  if (detailsSized_ || !detailsArea_->isVisible()) {
    return;
  }
  // The details as tall as they want, unless that leaves the list fewer than five rows: the
  // window keeps its size.
  const QList<int> sizes = split_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  const int listLeast = table_->horizontalHeader()->height() +
                        (5 * table_->verticalHeader()->defaultSectionSize()) +
                        (2 * table_->frameWidth());
  const int wanted = std::min(details_->sizeHint().height(), std::max(0, total - listLeast));
  if (sizes.value(1) < wanted) {
    split_->setSizes({total - wanted, wanted});
  }
}

void EventsWindow::jumpToRow(const QModelIndex& index) {
  if (!index.isValid()) {
    return;
  }
  emit jumpRequested(filter_->mapToSource(index).data(EventsTableModel::UtcRole).toLongLong());
}

}  // namespace jovilabe
