// The chart window: its place in the menu, its span, zoom and readout, its jumps of the main
// window's clock, its files and its module.
#include <QtTest>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <memory>

#include "chart_window.hpp"
#include "chart_window_loader.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "step_arrows.hpp"

namespace jovilabe {

namespace {

constexpr std::int64_t Day = 86'400;
// The fake clock's moment, 2010-06-29 17:17:43 nine hours east of Greenwich, in UTC.
constexpr std::int64_t FirstMoment = 1'277'799'463;

// The other settings stay at their defaults, so two standalone charts differ by zone and moment
// alone. The zone comes by value and is moved in, so a caller that passes a copy keeps its own.
ChartSettings InZone(io::ZoneRules zone) {
  ChartSettings settings;
  settings.zone = std::move(zone);
  return settings;
}

// Nine hours east of Greenwich all year, as a TZ string: no tz database needed.
io::ZoneRules NineEast() {
  // A TZ string counts hours west of Greenwich as positive, so the -9 here means nine hours ahead
  // of UTC. The result is dereferenced at once: the string has to be one that FromTzVariable can
  // parse.
  return *io::ZoneRules::FromTzVariable(std::string("JST-9"));
}

int Count(const QByteArray& bytes, const QByteArray& what) {
  int n = 0;
  // The search resumes one byte after the start of the last hit, not after its end, so overlapping
  // hits count too: "aa" is found twice in "aaa". indexOf gives -1 when nothing is left, which
  // ends the loop; bytes without a hit count 0.
  for (qsizetype at = bytes.indexOf(what); at >= 0; at = bytes.indexOf(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

// Qt Test runs init before and cleanup after each test, or each row of its _data table, so no main
// window outlives its row. The tests get their chart in three ways: OpenThroughTheMenu goes
// through a real main window, which then owns the chart; Standalone builds one on a host of plain
// lambdas with a fixed moment and zone; the last test takes it from the module.
class ChartWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void menuOpensTheChartOnTheMainWindowsWeek();
  void weekStartsAtALocalMidnight();
  void pageKeysWheelAndHomeMoveTheSpan();
  void zoomStopsAtANightAndAMonth();
  void readoutNamesTheStateAcrossAContact_data();
  void readoutNamesTheStateAcrossAContact();
  void enterAndClickShowTheMomentInTheMainWindow_data();
  void enterAndClickShowTheMomentInTheMainWindow();
  void theChartFollowsTheEyepieceView();
  void exportWritesFilesThatOpen_data();
  void exportWritesFilesThatOpen();
  void printingDrawsAPageAMonth();
  void theModuleMakesTheWindow();

 private:
  // A main window whose chart is made here rather than loaded, with a configuration that names
  // the zone.
  void OpenThroughTheMenu();
  // The caller owns the window and has to check it for null, which is what comes back when the
  // window is not exposed in time.
  std::unique_ptr<ChartWindow> Standalone(io::ZoneRules zone, std::int64_t moment = FirstMoment);
  // Valid once OpenThroughTheMenu has run: the cast holds because the maker set there makes a
  // ChartWindow, and until the menu item is triggered chartWindow() is null.
  [[nodiscard]] ChartWindow& Chart() const {
    return *static_cast<ChartWindow*>(form_->chartWindow());
  }

  test_support::FakeTimeSource time_;
  std::unique_ptr<test_support::SettingsHome> settingsHome_;
  // One folder serves the whole run. OpenThroughTheMenu writes the same file name each time, and
  // opening it WriteOnly cuts off the old contents.
  QTemporaryDir configDir_;
  std::unique_ptr<MainWindow> form_;
  std::vector<std::int64_t> jumps_;
};

void ChartWindowTest::init() {
  // cleanup has already destroyed the last main window, so putting the clock back to its start
  // disturbs none that is still running.
  time_ = test_support::FakeTimeSource{};
  jumps_.clear();
  settingsHome_ = std::make_unique<test_support::SettingsHome>();
  QVERIFY(settingsHome_->isValid());
}

void ChartWindowTest::cleanup() {
  // The window goes first, while the settings folder it was started with still exists.
  form_.reset();
  settingsHome_.reset();
}

// A QVERIFY that fails in here marks the test as failed but returns from this helper alone; the
// calling test goes on to its next line.
void ChartWindowTest::OpenThroughTheMenu() {
  const QString config = configDir_.filePath(QStringLiteral("jovilabe.ini"));
  QFile file(config);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("tz = UTC\n");
  file.close();
  form_ = std::make_unique<MainWindow>(
      time_, [](const QUrl&) {}, config.toStdString());
  // The maker has to be in place before the menu item is triggered, as the chart is made during
  // that trigger.
  form_->setChartWindowMaker(
      [](const ChartWindowHost& host) { return std::make_unique<ChartWindow>(host); });
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  QVERIFY(form_->chartWindow() == nullptr);  // made on first use only
  // trigger() runs the command before it returns, so the pointer can be checked on the next line;
  // being exposed comes later and has to be waited for.
  form_->contextMenu().findChild<QAction*>("ChartItem")->trigger();
  QVERIFY(form_->chartWindow() != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(form_->chartWindow()));
}

std::unique_ptr<ChartWindow> ChartWindowTest::Standalone(io::ZoneRules zone, std::int64_t moment) {
  ChartWindowHost host;
  // The lambdas outlive this call inside the window, so they hold the moment and the zone by
  // value; the parameters themselves are gone once the window is returned.
  host.windowMoment = [moment] { return moment; };
  host.readSettings = [zone] { return InZone(zone); };
  host.orientation = [] { return ViewOrientation::Sky; };
  host.jump = [this](std::int64_t utc) { jumps_.push_back(utc); };
  auto window = std::make_unique<ChartWindow>(host);
  // A fixed size keeps the scale of pixels to seconds the same in each test that turns a position
  // into a moment.
  window->resize(700, 800);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    return nullptr;
  }
  return window;
}

void ChartWindowTest::menuOpensTheChartOnTheMainWindowsWeek() {
  OpenThroughTheMenu();
  ChartWindow& chart = Chart();
  QCOMPARE(chart.windowTitle(), QStringLiteral("Jupiter's moons — chart"));
  QCOMPARE(form_->shownUtcSeconds(), FirstMoment);
  QCOMPARE(chart.span(), 7 * Day);
  // UTC midnights, the moment in the middle three days.
  QCOMPARE(static_cast<std::int64_t>(chart.fromUtc()) % Day, 0);
  QVERIFY(chart.fromUtc() <= FirstMoment && FirstMoment < chart.toUtc());
  // The moment is 08:17:43 UTC on 29 June, so of all midnights only that of 26 June passes both
  // checks: it lies 3 days 8 hours before the moment, and the end, 3 July, 3 days 15 hours after.
  // Starting a day earlier would leave 2 days 15 hours at the end.
  QVERIFY(FirstMoment - chart.fromUtc() >= 3 * Day);
  QVERIFY(chart.toUtc() - FirstMoment >= 3 * Day);
  QCOMPARE(chart.focusUtc(), static_cast<double>(FirstMoment));
  QVERIFY(chart.settings().zoneFound);
  QCOMPARE(QString::fromStdString(chart.settings().zone.Name()), QStringLiteral("UTC"));
  // The keys go to the chart.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&chart.canvas()));
  // Closed and opened again after the clock moved: the same window on the new week.
  chart.close();
  // Twenty days on is 19 July, well outside the week first shown, so the checks below fail if
  // reopening keeps the old span.
  form_->showMomentInRealTime(FirstMoment + (20 * Day));
  QWidget* first = form_->chartWindow();
  form_->contextMenu().findChild<QAction*>("ChartItem")->trigger();
  QCOMPARE(form_->chartWindow(), first);
  QVERIFY(Chart().fromUtc() <= FirstMoment + (20 * Day));
  QVERIFY(FirstMoment + (20 * Day) < Chart().toUtc());
}

void ChartWindowTest::weekStartsAtALocalMidnight() {
  // At each hour of a day, the week shown starts at a local midnight and holds the moment.
  for (int hour = 0; hour < 24; ++hour) {
    // The moments start at 17:17:43 local time, so hour 7 is the first past local midnight and
    // hour 16 the first past UTC midnight. Between them the two calendars disagree on the date,
    // which is where a week cut at UTC midnights would show.
    const std::int64_t moment = FirstMoment + (hour * 3600);
    const auto window = Standalone(NineEast(), moment);
    QVERIFY(window);
    const auto from = static_cast<std::int64_t>(window->fromUtc());
    // A local midnight is 15:00 UTC of the day before: 54,000 s plus the nine hours' 32,400 s make
    // 86,400, which leaves no remainder.
    QCOMPARE((from + (9 * 3600)) % Day, 0);
    QVERIFY2(from <= moment && static_cast<double>(moment) < window->toUtc(),
             qPrintable(QString::number(hour)));
  }
}

void ChartWindowTest::pageKeysWheelAndHomeMoveTheSpan() {
  const auto window = Standalone(io::ZoneRules::Utc());
  QVERIFY(window);
  ChartCanvas& canvas = window->canvas();
  const double start = window->fromUtc();
  QTest::keyClick(&canvas, Qt::Key_PageDown);
  // QCOMPARE takes doubles as equal within about one part in 10^12, here roughly a millisecond, so
  // these comparisons are exact to well under a second.
  QCOMPARE(window->fromUtc(), start + (7 * Day));
  QTest::keyClick(&canvas, Qt::Key_PageDown);
  QCOMPARE(window->fromUtc(), start + (14 * Day));
  // The data follow the view.
  QVERIFY(static_cast<double>(window->data().request.fromUtc) <= window->fromUtc());
  QVERIFY(static_cast<double>(window->data().request.toUtc) >= window->toUtc());
  QTest::keyClick(&canvas, Qt::Key_PageUp);
  QCOMPARE(window->fromUtc(), start + (7 * Day));
  // A notch of the wheel down: a twelfth of the span later.
  const QPoint middle = canvas.rect().center();
  // An angle delta of 120 is one notch of a common wheel, and its minus sign is a turn towards the
  // user. For a span of seven days the expected twelfth is 14 hours.
  QWheelEvent down(middle, canvas.mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas, &down);
  QCOMPARE(window->fromUtc(), start + (7 * Day) + (7 * Day / 12.0));
  // By now the view stands 7 days and 14 hours past its start. The host's moment has not moved, so
  // Home has to bring back the very same week and put the focus on that moment again.
  QTest::keyClick(&canvas, Qt::Key_Home);
  QCOMPARE(window->fromUtc(), start);
  QCOMPARE(window->focusUtc(), static_cast<double>(FirstMoment));
}

void ChartWindowTest::zoomStopsAtANightAndAMonth() {
  const auto window = Standalone(io::ZoneRules::Utc());
  QVERIFY(window);
  ChartCanvas& canvas = window->canvas();
  std::vector<std::int64_t> spans;
  // Eight presses are more than needed: the readout test gets from a week to twelve hours in four.
  // The surplus ones show that the span stays at its lower bound.
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(&canvas, Qt::Key_Plus);
    spans.push_back(window->span());
    // The focus keeps its place in the view.
    QVERIFY(window->fromUtc() <= window->focusUtc() && window->focusUtc() < window->toUtc());
  }
  QCOMPARE(spans.front(), 4 * Day);
  QCOMPARE(spans.back(), 12 * 3600);
  QCOMPARE(spans[spans.size() - 2], 12 * 3600);  // no shorter than a night
  // Ctrl+wheel up zooms in, down out, up to a month and no further.
  const QPoint middle = canvas.rect().center();
  for (int i = 0; i < 9; ++i) {
    // Without the Ctrl modifier this same notch would move the span, as in the test of the page
    // keys, and leave its length alone.
    QWheelEvent out(middle, canvas.mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &out);
  }
  QCOMPARE(window->span(), 31 * Day);
  QTest::keyClick(&canvas, Qt::Key_Minus);
  QCOMPARE(window->span(), 31 * Day);
  // The moment under the pointer stays there.
  const double under = canvas.utcAt(middle.y());
  QWheelEvent in(middle, canvas.mapToGlobal(middle), {}, QPoint(0, 120), Qt::NoButton,
                 Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas, &in);
  QCOMPARE(window->span(), 14 * Day);
  // The tolerance is a five-hundredth of the new span: 1,209,600 s / 500 = 2,419 s, some forty
  // minutes. The moment was read before the zoom, at the same pixel.
  QVERIFY(std::abs(canvas.utcAt(middle.y()) - under) < 14 * Day / 500.0);
}

void ChartWindowTest::readoutNamesTheStateAcrossAContact_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("transit start") << static_cast<int>(events::EventKind::TransitStart) << "visible"
                                 << "in transit";
  QTest::newRow("transit end") << static_cast<int>(events::EventKind::TransitEnd) << "in transit"
                               << "visible";
  QTest::newRow("eclipse disappearance")
      << static_cast<int>(events::EventKind::EclipseDisappear) << "visible"
      << "in Jupiter's shadow";
  QTest::newRow("occultation reappearance")
      << static_cast<int>(events::EventKind::OccultationReappear) << "behind the disk"
      << "visible";
}

void ChartWindowTest::readoutNamesTheStateAcrossAContact() {
  QFETCH(int, kind);
  QFETCH(QString, before);
  QFETCH(QString, after);
  const auto window = Standalone(io::ZoneRules::Utc());
  QVERIFY(window);
  ChartCanvas& canvas = window->canvas();
  // The first seen event of the kind in the week, its moon's state either side of it.
  const events::SatelliteEvent* contact = nullptr;
  // The window's data may reach beyond its view, so the event must also lie strictly between the
  // ends shown. A kind with no such event leaves the pointer null and fails the check below.
  for (const events::ListedEvent& listed : window->data().events) {
    if (static_cast<int>(listed.event.kind) == kind && listed.event.visible &&
        static_cast<double>(listed.event.utcSeconds) > window->fromUtc() &&
        static_cast<double>(listed.event.utcSeconds) < window->toUtc()) {
      contact = &listed.event;
      break;
    }
  }
  QVERIFY(contact != nullptr);
  // The pointer leads into the window's own data, which follow the view. The time and the moon's
  // name are therefore copied out here, before the focus and the zoom change.
  const auto t = static_cast<double>(contact->utcSeconds);
  // Moons are numbered from 1 and the list from 0, so moon 1 reads "1 Io".
  const QString moon =
      QStringList{"1 Io", "2 Europa", "3 Ganymede", "4 Callisto"}.at(contact->moon - 1);
  // At a night's zoom, a pixel is about a minute and a half.
  window->setFocusUtc(t);
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(&canvas, Qt::Key_Plus);
  }
  QCOMPARE(window->span(), 12 * 3600);
  // Time runs down the canvas. Rounding away from the contact and going two pixels further keeps
  // both rows clear of it: a contact at y = 200.4 gives 198 above and 203 below.
  const int above = static_cast<int>(std::floor(canvas.yOf(t))) - 2;
  const int below = static_cast<int>(std::ceil(canvas.yOf(t))) + 2;
  QVERIFY(canvas.utcAt(above) < t && t < canvas.utcAt(below));
  QTest::mouseMove(&canvas, QPoint(canvas.width() / 2, above));
  const QString atAbove = window->findChild<QLabel*>("Readout")->text();
  // Moon, state and the comma after it are matched as one piece, so neither another moon in the
  // same state nor a longer state can pass.
  QVERIFY2(atAbove.contains(moon + " " + before + ","), qPrintable(atAbove));
  QTest::mouseMove(&canvas, QPoint(canvas.width() / 2, below));
  const QString atBelow = window->findChild<QLabel*>("Readout")->text();
  QVERIFY2(atBelow.contains(moon + " " + after + ","), qPrintable(atBelow));
  // The readout starts with the moment under the pointer, in the zone.
  const io::CivilTime shown = io::CivilFromSeconds(static_cast<std::int64_t>(canvas.utcAt(below)));
  QVERIFY2(
      atBelow.contains(QString::fromStdString(io::DateText(shown) + " " + io::MinuteText(shown))),
      qPrintable(atBelow));
  // From the keyboard: the focus a minute before the contact, then a step (ten minutes) on.
  QTest::mouseMove(&canvas, QPoint(-5, -5));
  // The readout goes back to the focus once the pointer has left the canvas, so the leave event is
  // sent outright rather than expected from the simulated move.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&canvas, &leave);
  window->setFocusUtc(t - 60);
  QVERIFY(window->readout().contains(moon + " " + before + ","));
  QTest::keyClick(&canvas, Qt::Key_Down);
  // From t - 60, one step of 600 s ends at t + 540. The step depends on the zoom: with a week in
  // view a press of Down moves two hours.
  QCOMPARE(window->focusUtc(), t + 540);
  QVERIFY2(window->readout().contains(moon + " " + after + ","), qPrintable(window->readout()));
  QCOMPARE(window->findChild<QLabel*>("Readout")->text(), window->readout());
}

void ChartWindowTest::enterAndClickShowTheMomentInTheMainWindow_data() {
  QTest::addColumn<bool>("byKey");
  QTest::newRow("Enter") << true;
  QTest::newRow("click") << false;
}

void ChartWindowTest::enterAndClickShowTheMomentInTheMainWindow() {
  QFETCH(bool, byKey);
  OpenThroughTheMenu();
  auto* arrows = form_->findChild<StepArrows*>("UpDown1");
  // Five clicks of ten minutes each put the main window out of real time, so that its return to a
  // step of 0 after the jump can be seen.
  for (int i = 0; i < 5; ++i) {
    arrows->click(StepArrows::Button::Next);
  }
  QCOMPARE(form_->clock().StepMinutes(), 50);
  ChartWindow& chart = Chart();
  ChartCanvas& canvas = chart.canvas();
  double expected = 0;
  if (byKey) {
    QTest::keyClick(&canvas, Qt::Key_Down);
    QTest::keyClick(&canvas, Qt::Key_Down);
    expected = static_cast<double>(FirstMoment + (4 * 3600));
    QCOMPARE(chart.focusUtc(), expected);
    QTest::keyClick(&canvas, Qt::Key_Return);
  } else {
    const int y = canvas.height() / 3;
    // The moment is read off before the click, so it belongs to the view that is clicked on. It
    // may carry a fraction of a second, which the comparison below drops by rounding down.
    expected = canvas.utcAt(y);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(canvas.width() / 2, y));
  }
  QCOMPARE(form_->shownUtcSeconds(), static_cast<std::int64_t>(std::floor(expected)));
  QCOMPARE(form_->clock().StepMinutes(), 0);
  QCOMPARE(arrows->position(), 0);
  QCOMPARE(form_->findChild<QLabel*>("Label3")->text(), QStringLiteral("Real time"));
}

void ChartWindowTest::theChartFollowsTheEyepieceView() {
  OpenThroughTheMenu();
  ChartWindow& chart = Chart();
  QCOMPARE(chart.look(false).orientation, chart::ChartOrientation::Sky);
  const QImage sky = chart.canvas().grab().toImage();
  auto* view = form_->contextMenu().findChild<QMenu*>("ViewMenu");
  // The chart stays open while the main window's menu changes the view, so it has to pick up the
  // new orientation without being reopened.
  view->findChild<QAction*>("ViewMirrored")->trigger();
  QCOMPARE(chart.look(false).orientation, chart::ChartOrientation::Mirrored);
  const QImage mirrored = chart.canvas().grab().toImage();
  QVERIFY(sky != mirrored);
  view->findChild<QAction*>("ViewTurned")->trigger();
  QCOMPARE(chart.look(false).orientation, chart::ChartOrientation::Turned);
  QVERIFY(chart.look(true).header.join(' ').contains(QStringLiteral("view turned")));
}

void ChartWindowTest::exportWritesFilesThatOpen_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("pdf") << "chart.pdf";
  QTest::newRow("svg") << "chart.svg";
  // The capitals check that the format is found whatever the case of the file's ending.
  QTest::newRow("png") << "Chart.PNG";
}

void ChartWindowTest::exportWritesFilesThatOpen() {
  QFETCH(QString, name);
  const auto window = Standalone(io::ZoneRules::Utc());
  QVERIFY(window);
  // The week from 2010-06-27 touches June and July: two pages.
  QCOMPARE(window->monthsInView().request.fromUtc, 1'275'350'400);  // 2010-06-01
  // The end is the first midnight after the last month: 5,270,400 s from the start, or 61 days,
  // the 30 of June and the 31 of July.
  QCOMPARE(window->monthsInView().request.toUtc, 1'280'620'800);    // 2010-08-01
  QTemporaryDir dir;
  const QString path = dir.filePath(name);
  const std::optional<ChartWindow::FileFormat> format = ChartWindow::FormatOfName(path);
  QVERIFY(format.has_value());
  // An empty string means success; otherwise the string tells what went wrong.
  QCOMPARE(window->exportTo(path, *format), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  switch (*format) {
    case ChartWindow::FileFormat::Pdf:
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.trimmed().endsWith("%%EOF"));
      // The line end is part of the pattern because a PDF also holds "/Type /Pages" for its page
      // tree, which must not be counted. Either kind of line end may follow, hence the sum.
      QCOMPARE(Count(bytes, "/Type /Page\n") + Count(bytes, "/Type /Page\r"), 2);
      break;
    case ChartWindow::FileFormat::Svg: {
      QSvgRenderer svg(bytes);
      QVERIFY(svg.isValid());
      // SVG and PNG have no pages, so the two months stand one below the other and the height
      // doubles.
      QCOMPARE(svg.viewBox().height(), 2 * 842);
      break;
    }
    case ChartWindow::FileFormat::Png: {
      const QImage image = QImage::fromData(bytes, "PNG");
      QCOMPARE(image.size(), QSize(1240, 2 * 1754));
      // Drawn on: more than the white of the paper.
      QVERIFY(image.pixelColor(image.width() / 2, image.height() / 4) != QColor(Qt::white) ||
              image.pixelColor(image.width() / 3, image.height() / 3) != QColor(Qt::white));
      break;
    }
  }
  // A file that cannot be written says why and leaves nothing.
  const QString missing = dir.filePath(QStringLiteral("no-such-folder/") + name);
  QVERIFY(!window->exportTo(missing, *format).isEmpty());
  QVERIFY(!QFile::exists(missing));
}

void ChartWindowTest::printingDrawsAPageAMonth() {
  const auto window = Standalone(io::ZoneRules::Utc());
  QVERIFY(window);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // A paper size set on the printer by the caller has to reach the file, which the media box below
  // confirms.
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
  QVERIFY(window->printTo(printer));
  QFile file(printer.outputFileName());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.startsWith("%PDF-"));
  QCOMPARE(Count(bytes, "/Type /Page\n") + Count(bytes, "/Type /Page\r"), 2);
  // Letter: 612 x 792 points.
  QVERIFY(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));
}

void ChartWindowTest::theModuleMakesTheWindow() {
  // The orientation and the jump are left unset: the window is expected to be made, titled and
  // shown without them.
  ChartWindowHost host;
  host.windowMoment = [] { return FirstMoment; };
  host.readSettings = [] { return InZone(io::ZoneRules::Utc()); };
  std::string problem;
  const std::unique_ptr<QWidget> window =
      ChartWindowFromModule(JOVILABE_TEST_CHART_WINDOW_MODULE, host, problem);
  QVERIFY2(window != nullptr, problem.c_str());
  QCOMPARE(window->windowTitle(), QStringLiteral("Jupiter's moons — chart"));
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  // A fresh string, so that text left by the first load cannot pass for the message about the
  // absent module.
  std::string missing;
  QVERIFY(ChartWindowFromModule("/nonexistent/jovilabe-chart-window.so", host, missing) == nullptr);
  QVERIFY(!missing.empty());
}

}  // namespace jovilabe

// Makes the application object and runs the private slots. The .moc file is included because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(jovilabe::ChartWindowTest)
#include "chart_window_test.moc"
