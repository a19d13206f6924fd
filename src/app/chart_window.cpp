/*
 * Shows Jupiter's moons over a chosen span of time and keeps one view, its start, zoom and focus,
 * in the window while the canvas draws it and turns pointer, wheel and keys into calls on the
 * window. A change of view goes through setView, which clamps the start and the focus, builds
 * chart data when the loaded stretch no longer covers the view, renews the texts and asks for a
 * repaint. Being shown must come first, since that reads the settings and forces the first load.
 * Printing and export leave the view's data alone and build whole calendar months afresh. Times
 * are UTC seconds throughout, turned local only for midnights and texts.
 */
#include "chart_window.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/chart_files.hpp"
#include "clock/floor_div.hpp"
#include "events/satellite_events.hpp"
#include "io/chart_formats.hpp"
#include "io/civil_time.hpp"
#include "io/night_report.hpp"
#include "io/number_text.hpp"

namespace jovilabe {

namespace {

constexpr std::int64_t SecondsPerHour = 3600;
constexpr std::int64_t SecondsPerDay = 86'400;
// The samples' step on the screen and on paper: the tracks' corners stay below a pixel.
constexpr std::int64_t StepSeconds = 300;
// How far Up and Down move the focus at each zoom.
constexpr std::array<std::int64_t, ChartWindow::Spans.size()> FocusSteps{
    10 * 60,           15 * 60, 30 * 60, SecondsPerHour, 2 * SecondsPerHour, 4 * SecondsPerHour,
    8 * SecondsPerHour};
// The wheel's notch scrolls a twelfth of the span.
constexpr double NotchesPerSpan = 12;

// Marked here for translation and looked up by tr() in describe, so the context must stay the
// class's own name or the lookup finds nothing.
const std::array<const char*, 4> MoonNames{QT_TRANSLATE_NOOP("jovilabe::ChartWindow", "Io"),
                                           QT_TRANSLATE_NOOP("jovilabe::ChartWindow", "Europa"),
                                           QT_TRANSLATE_NOOP("jovilabe::ChartWindow", "Ganymede"),
                                           QT_TRANSLATE_NOOP("jovilabe::ChartWindow", "Callisto")};

// Sky stands after the switch, so the function returns a value on every path while the compiler
// can still warn of an enumerator left out.
chart::ChartOrientation ChartOrientationOf(ViewOrientation orientation) {
  switch (orientation) {
    case ViewOrientation::Mirrored:
      return chart::ChartOrientation::Mirrored;
    case ViewOrientation::Turned:
      return chart::ChartOrientation::Turned;
    case ViewOrientation::Sky:
      break;
  }
  return chart::ChartOrientation::Sky;
}

const char* OrientationName(ViewOrientation orientation) {
  switch (orientation) {
    case ViewOrientation::Mirrored:
      return "mirrored";
    case ViewOrientation::Turned:
      return "turned";
    case ViewOrientation::Sky:
      break;
  }
  return "sky";
}

// The first local midnight of the month holding a moment.
std::int64_t MonthStart(std::int64_t utc, const io::ZoneRules& zone) {
  // Local seconds are counted as if the local clock were UTC, so a floor division gives the local
  // day, before 1970 too. On 17 March, 16 days are taken off to reach the 1st, and FromLocal then
  // applies the zone's offset at that midnight, not today's.
  const std::int64_t localDay = FloorDiv(zone.ToLocal(utc).localSeconds, SecondsPerDay);
  const io::CivilTime date = io::CivilFromSeconds(localDay * SecondsPerDay);
  return zone.FromLocal((localDay - (date.day - 1)) * SecondsPerDay);
}

// The first local midnight of the next month.
std::int64_t NextMonthStart(std::int64_t utc, const io::ZoneRules& zone) {
  // Forty days on from the 1st is the 10th after a month of 31 days and the 13th after one of 28,
  // so the jump lands in the next month and a clock change of an hour cannot move it out.
  const std::int64_t start = MonthStart(utc, zone);
  // Some day of the next month, then its first midnight.
  return MonthStart(start + (40 * SecondsPerDay), zone);
}

constexpr auto Earliest = static_cast<double>(events::EarliestUtcSeconds);
constexpr auto Latest = static_cast<double>(events::LatestUtcSeconds);

}  // namespace

// Needs the samples in order of time, as the search is binary. A moment outside them gets the
// nearest end sample unchanged, and no samples at all give a default reading.
MoonReading ReadMoon(const io::ChartData& data, int moon, double utc) {
  const auto& samples = data.samples;
  const auto m = static_cast<std::size_t>(moon);
  if (samples.empty()) {
    return {};
  }
  // The first sample at or after the moment; the one before it is strictly earlier, so the
  // division below never has a zero divisor.
  const auto after =
      std::lower_bound(samples.begin(), samples.end(), utc,
                       [](const events::ChartSample& s, double t) { return s.utcSeconds < t; });
  const auto reading = [m](const events::ChartSample& s) {
    const events::MoonPlace& p = s.moons.at(m);
    return MoonReading{p.x, p.state, p.ShadowOnDisk()};
  };
  if (after == samples.begin()) {
    return reading(*after);
  }
  if (after == samples.end()) {
    return reading(samples.back());
  }
  const events::ChartSample& before = *(after - 1);
  const events::MoonPlace& a = before.moons.at(m);
  const events::MoonPlace& b = after->moons.at(m);
  // The share of the step gone by: with x 2.0 at one sample and 2.6 at the next 300 s later, a
  // moment 100 s in has f = 1/3 and x = 2.2.
  const double f = (utc - before.utcSeconds) / (after->utcSeconds - before.utcSeconds);
  MoonReading out{a.x + (f * (b.x - a.x)), a.state, a.ShadowOnDisk()};
  // Offsets can be interpolated but states cannot: the earlier sample's state holds up to the
  // contact's moment and the later one's from it on. Samples that agree are taken to have no
  // change between them.
  if (a.state != b.state) {
    const double t =
        io::StateChangeBetween(data, moon, before.utcSeconds, after->utcSeconds, false);
    out.state = utc < t ? a.state : b.state;
  }
  // The shadow has contacts of its own, so its change is looked up apart from the moon's.
  if (a.ShadowOnDisk() != b.ShadowOnDisk()) {
    const double t = io::StateChangeBetween(data, moon, before.utcSeconds, after->utcSeconds, true);
    out.shadowOnDisk = utc < t ? a.ShadowOnDisk() : b.ShadowOnDisk();
  }
  return out;
}

// Builds the widgets only; no chart data is made until the window is shown. Child widgets belong
// to the window through Qt's parent link, so the raw pointers are never deleted here.
ChartWindow::ChartWindow(ChartWindowHost host)
    : QWidget(nullptr, Qt::Window), host_(std::move(host)) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(tr("Jupiter's moons — chart"));
  // The main window alone ends the program; this one closes with it.
  setAttribute(Qt::WA_QuitOnClose, false);

  spanText_ = new QLabel(this);
  spanText_->setObjectName(QStringLiteral("SpanText"));
  problemText_ = new QLabel(this);
  problemText_->setObjectName(QStringLiteral("ProblemText"));
  problemText_->setWordWrap(true);
  problemText_->hide();
  canvas_ = new ChartCanvas(*this);
  canvas_->setObjectName(QStringLiteral("ChartCanvas"));
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("Readout"));
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* hint = new QLabel(tr("Wheel or PageUp/PageDown: scroll · Ctrl+wheel or +/−: zoom · "
                             "Up/Down: move the line · Home: the main window's moment · "
                             "click or Enter: show the moment in the main window"),
                          this);
  hint->setObjectName(QStringLiteral("HintText"));
  hint->setWordWrap(true);
  QFont small = hint->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  hint->setFont(small);

  auto* zoomIn = new QPushButton(tr("Zoom &in"), this);
  zoomIn->setObjectName(QStringLiteral("ZoomInButton"));
  auto* zoomOut = new QPushButton(tr("Zoom &out"), this);
  zoomOut->setObjectName(QStringLiteral("ZoomOutButton"));
  auto* home = new QPushButton(tr("&Main window's moment"), this);
  home->setObjectName(QStringLiteral("HomeButton"));
  auto* printButton = new QPushButton(tr("&Print…"), this);
  printButton->setObjectName(QStringLiteral("PrintButton"));
  printButton->setToolTip(tr("Print the calendar months in view, a page a month"));
  auto* exportButton = new QPushButton(tr("&Export…"), this);
  exportButton->setObjectName(QStringLiteral("ExportButton"));
  exportButton->setToolTip(tr("Write the calendar months in view as PDF, SVG or PNG"));
  auto* close = new QPushButton(tr("&Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  for (QPushButton* button : {zoomIn, zoomOut, home, printButton, exportButton, close}) {
    // The keys belong to the chart; the buttons take no focus from it.
    button->setFocusPolicy(Qt::TabFocus);
  }
  // The buttons zoom about the focus line, which so keeps its height, where Ctrl+wheel zooms about
  // the pointer. The focus is read at the click, not at the connection.
  connect(zoomIn, &QPushButton::clicked, this, [this] { zoomBy(1, focus_); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { zoomBy(-1, focus_); });
  connect(home, &QPushButton::clicked, this, &ChartWindow::showWindowMoment);
  connect(printButton, &QPushButton::clicked, this, &ChartWindow::print);
  connect(exportButton, &QPushButton::clicked, this, &ChartWindow::exportFromDialog);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* top = new QHBoxLayout;
  top->addWidget(spanText_, 1);
  top->addWidget(zoomIn);
  top->addWidget(zoomOut);
  top->addWidget(home);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hint, 1);
  bottom->addWidget(printButton);
  bottom->addWidget(exportButton);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(problemText_);
  layout->addWidget(canvas_, 1);
  layout->addWidget(readout_);
  layout->addLayout(bottom);
  canvas_->setFocus();
}

ChartWindow::~ChartWindow() = default;

// A spontaneous show comes from the window system, as when a minimized window is restored; it must
// not throw away the view the user had.
void ChartWindow::showEvent(QShowEvent* event) {
  // Opened anew: the settings read again, the week around the main window's moment.
  if (!event->spontaneous()) {
    settings_ = host_.readSettings ? host_.readSettings() : ChartSettings{};
    // The new settings may name another site, zone or limits, so data built with the old ones must
    // not be reused even where its range covers the view. The settings have to be in place before
    // showWindowMoment, which uses their zone and loads.
    loaded_ = false;
    zoom_ = WeekZoom;
    showWindowMoment();
    const bool problem = !settings_.problem.empty() || !settings_.zoneFound;
    problemText_->setVisible(problem);
    // A configuration problem hides a zone problem, as there is one label for both. The zone's
    // text relies on a zone having been named whenever zoneFound is false.
    if (!settings_.problem.empty()) {
      problemText_->setText(tr("The configuration cannot be used: %1")
                                .arg(QString::fromStdString(settings_.problem)));
    } else if (!settings_.zoneFound) {
      problemText_->setText(tr("No time zone named \"%1\": the times are in the system's zone.")
                                .arg(QString::fromStdString(*settings_.list.timeZone)));
    }
    canvas_->setFocus();
  }
  QWidget::showEvent(event);
}

void ChartWindow::showWindowMoment() {
  const auto moment = static_cast<double>(host_.windowMoment ? host_.windowMoment() : 0);
  // The nearest local midnight (or hour, for a night) to half a span before the moment: the
  // moment stands near the middle, always inside.
  const std::int64_t unit = span() >= SecondsPerDay ? SecondsPerDay : SecondsPerHour;
  // Adding half a unit before the floor below rounds to the nearest one. For a week and a moment
  // on Wednesday 20:00, half a span back is Sunday 08:00, half a day on is Sunday 20:00, and the
  // floor gives Sunday 00:00.
  const auto early = static_cast<std::int64_t>(moment) - (span() / 2) + (unit / 2);
  const std::int64_t local = settings_.zone.ToLocal(early).localSeconds;
  const auto start = static_cast<double>(settings_.zone.FromLocal(FloorDiv(local, unit) * unit));
  // Set before the view, because setView clamps the focus into the new span and would otherwise
  // work on the old one.
  focus_ = moment;
  setView(start);
}

// The one place that sets from_. The order matters: the focus is clamped against the new start,
// and the data must be loaded before showState reads the moons from it.
void ChartWindow::setView(double from) {
  // The view's end is exclusive, hence the added second: the last allowed view ends just after
  // Latest and still holds it.
  from_ = std::clamp(from, Earliest, Latest + 1 - static_cast<double>(span()));
  focus_ = std::clamp(focus_, from_, toUtc() - 1);
  loadIfNeeded();
  showState();
  canvas_->update();
}

void ChartWindow::loadIfNeeded() {
  // Rounded outward to whole seconds, so the request never falls short of a view that begins or
  // ends within a second.
  const auto from = static_cast<std::int64_t>(std::floor(from_));
  const auto to = static_cast<std::int64_t>(std::ceil(toUtc()));
  if (loaded_ && from >= data_.request.fromUtc && to <= data_.request.toUtc) {
    return;
  }
  // The span and some of each side, so that scrolling a little draws what is already known.
  const std::int64_t margin = std::min<std::int64_t>(span(), 7 * SecondsPerDay);
  io::ChartRequest request;
  // Cutting the margin at the range's ends cannot uncover the view, which setView has already kept
  // within the same limits.
  request.fromUtc = std::max(events::EarliestUtcSeconds, from - margin);
  request.toUtc = std::min(events::LatestUtcSeconds + 1, to + margin);
  request.stepSeconds = StepSeconds;
  request.site = settings_.list.site;
  request.limits = settings_.list.limits;
  request.redSpotLongitudeDeg = settings_.list.redSpotLongitude;
  request.redSpotUncertaintyDeg = RedSpotLongitudeUncertainty;
  data_ = io::BuildChartData(request, settings_.zone);
  loaded_ = true;
}

// The focus moves along with the view and so keeps its height on the canvas. At the end of the
// range the view stops first, and the focus goes on until setView holds it at the view's edge.
void ChartWindow::scrollBy(double seconds) {
  focus_ += seconds;
  setView(from_ + seconds);
}

void ChartWindow::zoomBy(int steps, double anchorUtc) {
  const auto last = static_cast<int>(Spans.size()) - 1;
  // Spans run from short to long, so zooming in lowers the index. At either end the clamp leaves
  // the zoom unchanged and nothing is redrawn.
  const auto zoom = static_cast<std::size_t>(std::clamp(static_cast<int>(zoom_) - steps, 0, last));
  if (zoom == zoom_) {
    return;
  }
  const double anchor = std::clamp(anchorUtc, from_, toUtc());
  // Taken before zoom_ changes, since span() depends on it. From 7 days to 4 with the anchor 3
  // days in, the share is 3/7 and the new view starts about 1.7 days before the anchor.
  const double share = (anchor - from_) / static_cast<double>(span());
  zoom_ = zoom;
  setView(anchor - (share * static_cast<double>(span())));
}

void ChartWindow::moveFocus(int steps) {
  // One step per zoom, indexed like Spans: two hours at the week, ten minutes at the night.
  // Positive steps go later, down the chart.
  setFocusUtc(focus_ + (static_cast<double>(steps * FocusSteps.at(zoom_))));
}

void ChartWindow::setFocusUtc(double utc) {
  focus_ = std::clamp(utc, Earliest, Latest);
  // Drops the pointer's moment, or the readout would go on describing it instead of the focus just
  // moved.
  hover_.reset();
  // The view follows a focus that leaves it.
  if (focus_ < from_) {
    setView(focus_);
  } else if (focus_ >= toUtc()) {
    // Puts the focus on the view's last second, the furthest that setView's clamp allows, so the
    // clamp leaves it where it was asked to be.
    setView(focus_ - static_cast<double>(span()) + 1);
  } else {
    showState();
    canvas_->update();
  }
}

// Changes the text alone and asks for no repaint, which keeps pointer moves cheap.
void ChartWindow::hoverAt(std::optional<double> utc) {
  hover_ = utc;
  readout_->setText(readout());
}

void ChartWindow::jumpTo(double utc) {
  setFocusUtc(utc);
  if (host_.jump) {
    // Floor, not a plain cast, which would round moments before 1970 toward the later second.
    host_.jump(static_cast<std::int64_t>(std::floor(utc)));
  }
}

QString ChartWindow::readout() const {
  return describe(hover_.value_or(focus_));
}

QString ChartWindow::describe(double utc) const {
  const auto second = static_cast<std::int64_t>(std::floor(utc));
  const io::LocalMoment local = settings_.zone.ToLocal(second);
  const std::int64_t localDay = FloorDiv(local.localSeconds, SecondsPerDay);
  const io::CivilTime time = io::CivilFromSeconds(local.localSeconds);
  const QStringList weekdays{tr("Sun"), tr("Mon"), tr("Tue"), tr("Wed"),
                             tr("Thu"), tr("Fri"), tr("Sat")};
  // Day 0, 1 January 1970, was a Thursday, hence the 4 with Sunday as 0. The floored remainder
  // stays within 0 to 6 for earlier days too: day −5 gives −1 + 7 = 6, a Saturday.
  const auto weekday = static_cast<int>(localDay + 4 - (7 * FloorDiv(localDay + 4, 7)));
  QStringList parts;
  for (int moon = 0; moon < 4; ++moon) {
    const MoonReading r = ReadMoon(data_, moon, utc);
    QString state;
    switch (r.state) {
      case events::TrackState::Visible:
        state = tr("visible");
        break;
      case events::TrackState::Transit:
        state = tr("in transit");
        break;
      case events::TrackState::Behind:
        state = tr("behind the disk");
        break;
      case events::TrackState::Eclipsed:
        state = tr("in Jupiter's shadow");
        break;
    }
    // The letter carries the sign, so the number is shown without it: −3.2 reads "3.2 E". An
    // offset of exactly zero counts as west.
    const QString side = r.x >= 0 ? tr("%1 W") : tr("%1 E");
    QString part = tr("%1 %2 %3, %4")
                       .arg(moon + 1)
                       .arg(tr(MoonNames.at(static_cast<std::size_t>(moon))), state,
                            side.arg(QString::fromStdString(io::FixedText(std::abs(r.x), 1))));
    if (r.shadowOnDisk) {
      part += tr(", its shadow on the disk");
    }
    parts << part;
  }
  // The texts go in by a single arg call, so a percent sign inside one of them is not taken for a
  // place to fill.
  return tr("%1 %2 %3 %4: %5")
      .arg(weekdays.at(weekday), QString::fromStdString(io::DateText(time)),
           QString::fromStdString(io::MinuteText(time)), QString::fromStdString(local.abbreviation),
           parts.join(QStringLiteral(" · ")));
}

// The screen's look is asked for at each paint and pointer move, so the costly part, building the
// months for the header, is kept to pages.
chart::ChartLook ChartWindow::look(bool page) const {
  chart::ChartLook look;
  const ViewOrientation orientation =
      host_.orientation ? host_.orientation() : ViewOrientation::Sky;
  look.orientation = ChartOrientationOf(orientation);
  if (!page) {
    // 64 points turned into pixels by the screen's resolution, about 85 at 96 dpi.
    look.minLeftMargin = 64.0 * canvas_->logicalDpiY() / 72.0;
  }
  const io::ZoneRules& zone = settings_.zone;
  if (zone.Name() == "UTC") {
    look.zoneLabel = tr("Times in UT");
  } else {
    // A clock change within the loaded days gives two abbreviations, such as "CET, CEST"; each is
    // listed once, in order of first appearance.
    QStringList names;
    for (const io::ChartDay& day : data_.days) {
      const QString abbreviation = QString::fromStdString(zone.AbbreviationAt(day.midnightUtc));
      if (!names.contains(abbreviation)) {
        names << abbreviation;
      }
    }
    look.zoneLabel =
        tr("Times in %1 (%2)")
            .arg(QString::fromStdString(zone.Name()), names.join(QStringLiteral(", ")));
  }
  if (page) {
    const io::ChartData months = monthsInView();
    const auto localText = [&](std::int64_t utc) {
      const io::LocalMoment m = zone.ToLocal(utc);
      return QString::fromStdString(io::IsoLocalText(m.localSeconds, m.offsetSeconds));
    };
    const std::optional<events::ObserverSite>& site = settings_.list.site;
    const QString siteText = site
                                 ? QString::fromStdString(io::SiteName(*site) + ", " +
                                                          io::FixedText(site->elevationM, 0) + " m")
                                 : tr("no site");
    look.header = {tr("Jupiter's moons, %1 to %2")
                       .arg(localText(months.request.fromUtc), localText(months.request.toUtc)),
                   tr("Zone %1  ·  site %2  ·  view %3  ·  theory %4")
                       .arg(QString::fromStdString(zone.Name()), siteText,
                            QLatin1String(OrientationName(orientation)),
                            QString::fromStdString(io::ChartTheory(months.request.theory)))};
  }
  return look;
}

void ChartWindow::showState() {
  const io::ZoneRules& zone = settings_.zone;
  const auto dateOf = [&](double utc) {
    const io::LocalMoment m = zone.ToLocal(static_cast<std::int64_t>(std::floor(utc)));
    const io::CivilTime t = io::CivilFromSeconds(m.localSeconds);
    return QString::fromStdString(io::DateText(t) + " " + io::MinuteText(t));
  };
  // Each span is either under a day or a whole number of days, so these divisions lose nothing. A
  // new entry in Spans must keep to that.
  const std::int64_t s = span();
  const QString length = s < SecondsPerDay    ? tr("%1 hours").arg(s / SecondsPerHour)
                         : s == SecondsPerDay ? tr("1 day")
                                              : tr("%1 days").arg(s / SecondsPerDay);
  spanText_->setText(tr("%1 to %2, %3").arg(dateOf(from_), dateOf(toUtc()), length));
  readout_->setText(readout());
}

std::optional<ChartWindow::FileFormat> ChartWindow::FormatOfName(const QString& path) {
  // Only what follows the last dot counts, in either case: "moons.may.PDF" is a PDF. Another
  // extension or none gives no format and leaves the choice to the caller.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("pdf")) {
    return FileFormat::Pdf;
  }
  if (suffix == QLatin1String("svg")) {
    return FileFormat::Svg;
  }
  if (suffix == QLatin1String("png")) {
    return FileFormat::Png;
  }
  return std::nullopt;
}

io::ChartData ChartWindow::monthsInView() const {
  const io::ZoneRules& zone = settings_.zone;
  // Copied from the loaded data's request to carry over the site, limits and Red Spot values, so
  // something must have been loaded before.
  io::ChartRequest request = data_.request;
  request.fromUtc = std::max(events::EarliestUtcSeconds,
                             MonthStart(static_cast<std::int64_t>(std::floor(from_)), zone));
  // The view's end is exclusive, so the month is taken from the second before it: a week ending on
  // 1 May at 00:00 ends in April and does not bring in May.
  request.toUtc = std::min(events::LatestUtcSeconds + 1,
                           NextMonthStart(static_cast<std::int64_t>(std::ceil(toUtc())) - 1, zone));
  request.stepSeconds = StepSeconds;
  return io::BuildChartData(request, zone);
}

bool ChartWindow::printTo(QPagedPaintDevice& device) const {
  return chart::PaintPages(device, monthsInView(), look(true));
}

// Returns an empty text on success. The drawing is finished in memory before the file is opened,
// so a chart that cannot be drawn touches nothing on disk.
QString ChartWindow::exportTo(const QString& path, FileFormat format) const {
  const io::ChartData months = monthsInView();
  const chart::ChartLook pageLook = look(true);
  QByteArray bytes;
  switch (format) {
    case FileFormat::Pdf:
      bytes = chart::ChartPdf(months, pageLook);
      break;
    case FileFormat::Svg:
      bytes = chart::ChartSvg(months, pageLook);
      break;
    case FileFormat::Png:
      bytes = chart::ChartPng(months, pageLook, 150);
      break;
  }
  if (bytes.isEmpty()) {
    return tr("The chart could not be drawn.");
  }
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only at commit. A short write
  // counts as a failure, and leaving without commit keeps the file that was there.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return file.errorString();
  }
  return {};
}

void ChartWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  // A4, or Letter where the locale measures in inches; the dialog may choose another.
  const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  // Set before the dialog is made, so that it opens with this page and its own choices, written
  // into the same printer, come last.
  printer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(tr("Jupiter's moons — chart"));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(tr("Print the chart"));
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  if (!printTo(printer)) {
    QMessageBox::warning(this, tr("Print the chart"), tr("The printer could not be started."));
  }
}

void ChartWindow::exportFromDialog() {
  const QString pdf = tr("PDF document (*.pdf)");
  const QString svg = tr("SVG drawing (*.svg)");
  const QString png = tr("PNG image, 150 dpi (*.png)");
  // Goes in as the filter first offered and comes back as the one chosen.
  QString filter = pdf;
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Export the chart"), QDir::home().filePath(QStringLiteral("jupiter-chart.pdf")),
      QStringList{pdf, svg, png}.join(QStringLiteral(";;")), &filter);
  if (path.isEmpty()) {
    return;
  }
  // The typed extension decides; without one, the chosen filter.
  const FileFormat format = FormatOfName(path).value_or(
      filter == svg ? FileFormat::Svg : (filter == png ? FileFormat::Png : FileFormat::Pdf));
  const QString problem = exportTo(path, format);
  if (!problem.isEmpty()) {
    QMessageBox::warning(this, tr("Export the chart"),
                         tr("%1 could not be written: %2").arg(path, problem));
  }
}

// Mouse tracking brings moves without a button held, which the readout needs. The opaque attribute
// stops Qt from clearing the background, so the chart has to paint the whole widget.
ChartCanvas::ChartCanvas(ChartWindow& window) : QWidget(&window), window_(window) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 240);
  setCursor(Qt::CrossCursor);
}

// Built from the same data and look as in paintEvent, so heights turned into moments agree with
// what is drawn.
QRectF ChartCanvas::plot() const {
  const chart::ChartPainter painter(window_.data(), window_.look(false));
  return painter.PlotArea(QRectF(rect()));
}

double ChartCanvas::yOf(double utc) const {
  return chart::ChartPainter::YOf(plot(), window_.fromUtc(), window_.toUtc(), utc);
}

double ChartCanvas::utcAt(double y) const {
  const QRectF area = plot();
  const double clamped = std::clamp(y, area.top(), area.bottom());
  // A pointer in the margins reads the nearest edge. The end is held a second short, as a click at
  // toUtc() itself would lie outside the view and make it scroll.
  return std::clamp(chart::ChartPainter::UtcAt(area, window_.fromUtc(), window_.toUtc(), clamped),
                    window_.fromUtc(), window_.toUtc() - 1);
}

void ChartCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const chart::ChartPainter chart(window_.data(), window_.look(false));
  const QRectF area(rect());
  chart.Paint(painter, area, window_.fromUtc(), window_.toUtc());
  // The focus line goes over the finished chart, clipped to the plot, with antialiasing off to
  // keep a one-pixel line sharp.
  const QRectF inside = chart.PlotArea(area);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(inside);
  // The focus line, dashed blue.
  const double focusY = yOf(window_.focusUtc());
  painter.setPen(QPen(QColor(30, 90, 210), 1, Qt::DashLine));
  painter.drawLine(QPointF(inside.left(), focusY), QPointF(inside.right(), focusY));
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
  window_.hoverAt(utcAt(event->position().y()));
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Remembered so that a release can be told from the end of a drag, or of a press that began
    // elsewhere.
    pressed_ = true;
    pressedAt_ = event->position().toPoint();
  }
  setFocus(Qt::MouseFocusReason);
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // A click, not a drag, shows its moment in the main window.
  if (event->button() == Qt::LeftButton && pressed_ &&
      (event->position().toPoint() - pressedAt_).manhattanLength() <
          QApplication::startDragDistance()) {
    window_.jumpTo(utcAt(event->position().y()));
  }
  pressed_ = false;
}

void ChartCanvas::leaveEvent(QEvent* event) {
  window_.hoverAt(std::nullopt);
  QWidget::leaveEvent(event);
}

void ChartCanvas::wheelEvent(QWheelEvent* event) {
  // Qt counts 120 to a notch; finer wheels and touchpads send less, giving fractions. A purely
  // sideways turn gives zero and is left to the parent.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) {
    event->ignore();
    return;
  }
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    // One zoom step for each event whatever its size, while scrolling follows the fraction.
    window_.zoomBy(notches > 0 ? 1 : -1, utcAt(event->position().y()));
  } else {
    // Turning the wheel up goes earlier: one notch at the week is 604,800 / 12 = 50,400 s, or 14
    // hours.
    window_.scrollBy(-notches * static_cast<double>(window_.span()) / NotchesPerSpan);
  }
  event->accept();
}

// Page keys move by a whole span, so the next view starts where this one ends. Plus and Equal,
// like Minus and Underscore, are paired so that zooming works with or without Shift on layouts
// that share those keys.
void ChartCanvas::keyPressEvent(QKeyEvent* event) {
  const auto span = static_cast<double>(window_.span());
  switch (event->key()) {
    case Qt::Key_PageDown:
      window_.scrollBy(span);
      break;
    case Qt::Key_PageUp:
      window_.scrollBy(-span);
      break;
    case Qt::Key_Home:
      window_.showWindowMoment();
      break;
    case Qt::Key_Down:
      window_.moveFocus(1);
      break;
    case Qt::Key_Up:
      window_.moveFocus(-1);
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      window_.zoomBy(1, window_.focusUtc());
      break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      window_.zoomBy(-1, window_.focusUtc());
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      window_.jumpTo(window_.focusUtc());
      break;
    case Qt::Key_Escape:
      window_.close();
      break;
    default:
      // Keys not used here go on to the base class, which ignores them and lets the parent have
      // them; returning early keeps them from being accepted.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace jovilabe
