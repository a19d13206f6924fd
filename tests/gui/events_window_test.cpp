// The events window: its rows against the command line's lists for the same span and site,
// the jump of the main window's clock to a row, export and copy as the command line writes.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/command_line.hpp"
#include "clock/time_zone.hpp"
#include "comma_locale.hpp"
#include "events_table_model.hpp"
#include "events_window.hpp"
#include "gui_fixture.hpp"
#include "io/civil_time.hpp"
#include "io/zone.hpp"
#include "main_window.hpp"
#include "mutual_curve.hpp"
#include "mutual_details.hpp"
#include "plots/plot_widget.hpp"
#include "step_arrows.hpp"
#include "zone_database.hpp"

namespace jovilabe {

namespace {

// 2027-01-10 18:00 in Seoul (09:00 UTC): Jupiter high in the night, with events and Red Spot
// transits in the next three days.
const std::int64_t FirstMoment = CivilSeconds(2027, 1, 10, 9, 0, 0);
const std::int64_t Present = CivilSeconds(2026, 12, 24, 3, 4, 5);
// 2026-12-24 00:00 in Seoul: a week of mutual events in the season's midst, hidden ones, one on
// Jupiter's disk and one with an error bar of almost an hour among them.
const std::int64_t MutualMoment = CivilSeconds(2026, 12, 23, 15, 0, 0);

ListSettings Seoul() {
  ListSettings settings;
  settings.site = events::ObserverSite{37.57, 126.98, 38};
  settings.redSpotLongitude = 70;
  settings.timeZone = "Asia/Seoul";
  return settings;
}

// What the command line writes at the present, with the program's version.
std::string Run(std::vector<std::string> args) {
  std::vector<const char*> argv{"jovilabe"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                          {Present, ProgramVersion(), {}, false, true, std::nullopt});
  if (status != 0) {
    qWarning("jovilabe failed: %s", err.str().c_str());
  }
  return out.str();
}

// The command line's options for the window's span and settings.
std::vector<std::string> SpanOptions(const ListSettings& settings, int days,
                                     const std::string& from = "2027-01-10 18:00") {
  std::vector<std::string> args{"--from", from,        "--days", std::to_string(days),
                                "--tz",   "Asia/Seoul"};
  if (settings.site) {
    args.insert(args.end(), {"--lat", "37.57", "--lon", "126.98", "--elevation", "38"});
  }
  return args;
}

// The table model's rows of mutual events among those the view shows, in the view's order.
std::vector<int> ShownMutualRows(const EventsWindow& window) {
  std::vector<int> rows;
  const QAbstractItemModel& shown = *window.table().model();
  for (int row = 0; row < shown.rowCount(); ++row) {
    const int source = window.filter().mapToSource(shown.index(row, 0)).row();
    if (window.model().row(source).kind == EventsTableModel::Kind::Mutual) {
      rows.push_back(row);
    }
  }
  return rows;
}

// The number at the start of a cell's text after `prefix` ("59 %", "±0.2 min").
double NumberAfter(const QString& text, const QString& prefix) {
  const qsizetype at = text.indexOf(prefix);
  if (at < 0) {
    return -1e9;
  }
  const QString rest = text.mid(at + prefix.size());
  qsizetype end = 0;
  while (end < rest.size() && (rest[end].isDigit() || rest[end] == '.')) {
    ++end;
  }
  return rest.left(end).toDouble();
}

// The time column's text: the date, its weekday, the minute and the zone's abbreviation then.
QString TimeCell(const io::ShownMinute& minute, std::int64_t utc) {
  const QDate date(minute.local.year, minute.local.month, minute.local.day);
  return QString::fromStdString(io::DateText(minute.local)) + ' ' +
         QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat) + ' ' +
         QString::fromStdString(io::MinuteText(minute.local) + " " +
                                test_support::ZoneDatabase("Asia/Seoul").AtUtc(utc).abbreviation);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The mutual event of a row of the table's view.
const events::MutualEvent& MutualAt(const EventsWindow& window, int viewRow) {
  const int source = window.filter().mapToSource(window.table().model()->index(viewRow, 0)).row();
  return window.model().listing().mutuals[window.model().row(source).index].event;
}

// `jovilabe curve CODE MOMENT --format F` for the event: its code and greatest phase's minute
// in Seoul's time, from Seoul.
std::vector<std::string> CurveCommand(const events::MutualEvent& e, const std::string& format) {
  const io::CivilTime local = io::CivilFromSeconds(
      ListZone(std::string("Asia/Seoul")).Rules().ToLocal(e.maxUtc).localSeconds);
  const std::string code = std::to_string(e.found.actor) +
                           (e.found.kind == events::MutualKind::Occultation ? "o" : "e") +
                           std::to_string(e.found.target);
  return {"curve",       code,         io::DateText(local) + " " + io::MinuteText(local),
          "--tz",        "Asia/Seoul", "--lat",
          "37.57",       "--lon",      "126.98",
          "--elevation", "38",         "--format",
          format};
}

// Answers the next message box with OK, keeping its text.
void AnswerMessageBox(QObject& context, QString& text) {
  auto* poll = new QTimer(&context);
  QObject::connect(poll, &QTimer::timeout, &context, [poll, &text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      box->accept();
      poll->deleteLater();
    }
  });
  poll->start(10);
}

}  // namespace

class EventsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsAreTheCommandLinesEvents_data();
  void rowsAreTheCommandLinesEvents();
  void redSpotRowsAreTheCommandLinesTransits();
  void mutualRowsAreTheCommandLinesMutualEvents_data();
  void mutualRowsAreTheCommandLinesMutualEvents();
  void mutualFilterTakesTheRowsAwayAndNeedsASeason();
  void mutualEventUnderWayAtTheStartIsListedInProgress();
  void detailsPaneShowsTheWholeMutualEvent_data();
  void detailsPaneShowsTheWholeMutualEvent();
  void detailsPaneNamesEachMinimumOfADoubleEvent();
  void slightMutualPassagesShowOnlyWithTheirBox();
  void curvePaneShowsTheCommandLinesCurve_data();
  void curvePaneShowsTheCommandLinesCurve();
  void curvePaneEndsOnTheLastSelectedRow();
  void curvePaneSavesWhatTheCommandWrites_data();
  void curvePaneSavesWhatTheCommandWrites();
  void curveSaveNeedsACurveAndSaysWhyItCannot();
  void curveSaveTakesTheTypedExtension_data();
  void curveSaveTakesTheTypedExtension();
  void curveSaveDialogNamesTheEventAndKeepsItsFolder();
  void mutualExportWritesTheCommandLinesBytes_data();
  void mutualExportWritesTheCommandLinesBytes();
  void copyOfMutualRowsGivesTheCommandLinesLines();
  void sortingByAColumnOrdersByWhatItShows_data();
  void sortingByAColumnOrdersByWhatItShows();
  void lastColumnReachesTheViewsEdge();
  void columnsStillFillTheViewAfterARelist();
  void errorBarsSortByTheirMinutes();
  void asAPlannerExpects();
  void aLineStartsEachNight();
  void aDisabledRedSpotBoxShowsNoTick();
  void aCommaDecimalLocaleChangesNoFigure();
  void withoutASiteTheSiteColumnsAndFiltersDoNotApply();
  void nightHeaderIsTonightsNight();
  void nightHeaderNamesTheWindowsMomentNotNow();
  void exportWritesTheCommandLinesBytes_data();
  void exportWritesTheCommandLinesBytes();
  void exportToAnUnwritablePlaceSaysWhyAndWritesNothing();
  void aTypedExtensionNamesTheFormat_data();
  void aTypedExtensionNamesTheFormat();
  void exportStartsAtHomeThenInTheLastFolder();
  void everyKindGoesIntoOneCalendar();
  void copyGivesTheCommandLinesTextLines();
  void copyKeepsTheTablesOrder_data();
  void copyKeepsTheTablesOrder();
  void activatingARowShowsItsMomentInRealTime_data();
  void activatingARowShowsItsMomentInRealTime();
  void reopeningBringsBackTheSameWindow();
  void closingTheMainWindowEndsTheProgramWithTheListOpen();
  void exportNeverOverwritesTheConfiguration();
  void keyboardReachesEveryControlInOrder();
  void aMomentBeyondTheForecastSaysSo_data();
  void aMomentBeyondTheForecastSaysSo();
  void timesAreInTheNamedZoneElseTzs_data();
  void timesAreInTheNamedZoneElseTzs();

 private:
  // A window listing from FirstMoment with the settings, for days.
  std::unique_ptr<EventsWindow> Open(const ListSettings& settings, int days = 3,
                                     std::int64_t from = FirstMoment) {
    auto window = std::make_unique<EventsWindow>([from] { return from; }, [] { return Present; },
                                                 [settings] {
                                                   return SettingsRead{settings, {}};
                                                 });
    window->findChild<QSpinBox*>("DaysBox")->setValue(days);
    window->listFromWindowTime();
    return window;
  }
  static void Check(EventsWindow& window, const char* name, bool on) {
    window.findChild<QCheckBox*>(name)->setChecked(on);
  }
  // Ticks the moons ("1234" for all), the hidden and the observable filters, and adds the
  // command line's options that choose the same.
  static void Choose(EventsWindow& window, std::vector<std::string>& args, const QString& moons,
                     bool hidden, bool observable) {
    for (int moon = 1; moon <= 4; ++moon) {
      const bool on = moons.contains(QString::number(moon));
      Check(window, QStringLiteral("MoonFilter%1").arg(moon).toLatin1().constData(), on);
      if (on && moons != "1234") {
        args.insert(args.end(), {"--moon", std::to_string(moon)});
      }
    }
    Check(window, "HiddenFilter", hidden);
    Check(window, "ObservableFilter", observable);
    if (hidden) {
      args.emplace_back("--hidden");
    }
    if (observable) {
      args.emplace_back("--observable");
    }
  }
};

void EventsWindowTest::rowsAreTheCommandLinesEvents_data() {
  QTest::addColumn<bool>("site");
  QTest::addColumn<QString>("moons");  // the moons ticked, "1234" for all
  QTest::addColumn<bool>("hidden");
  QTest::addColumn<bool>("observable");
  QTest::newRow("all, no site") << false << "1234" << false << false;
  QTest::newRow("all with the hidden ones, no site") << false << "1234" << true << false;
  QTest::newRow("all from Seoul") << true << "1234" << false << false;
  QTest::newRow("Io and Callisto from Seoul") << true << "14" << false << false;
  QTest::newRow("observable from Seoul") << true << "1234" << false << true;
  QTest::newRow("observable with the hidden ones") << true << "1234" << true << true;
  QTest::newRow("Europa, hidden too, from Seoul") << true << "2" << true << false;
}

void EventsWindowTest::rowsAreTheCommandLinesEvents() {
  QFETCH(bool, site);
  QFETCH(QString, moons);
  QFETCH(bool, hidden);
  QFETCH(bool, observable);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  settings.redSpotLongitude.reset();
  const auto window = Open(settings);
  // `jovilabe events` lists the moons' own events; the mutual ones are checked below.
  Check(*window, "MutualFilter", false);
  std::vector<std::string> args{"events", "--format", "json"};
  const std::vector<std::string> span = SpanOptions(settings, 3);
  args.insert(args.end(), span.begin(), span.end());
  Choose(*window, args, moons, hidden, observable);
  const nlohmann::json expected = nlohmann::json::parse(Run(args));
  QVERIFY(expected.size() > 3);

  const QAbstractItemModel& shown = *window->table().model();
  QCOMPARE(static_cast<std::size_t>(shown.rowCount()), expected.size());
  for (int row = 0; row < shown.rowCount(); ++row) {
    const nlohmann::json& e = expected[static_cast<std::size_t>(row)];
    const auto cell = [&](int column) { return shown.index(row, column).data().toString(); };
    const qint64 utc = shown.index(row, 0).data(EventsTableModel::UtcRole).toLongLong();
    QCOMPARE(QString::fromStdString(io::IsoUtcText(utc)),
             QString::fromStdString(e["utc"].get<std::string>()));
    QCOMPARE(cell(EventsTableModel::Moon),
             QStringLiteral("%1 %2")
                 .arg(e["moon"].get<int>())
                 .arg(QString::fromStdString(e["moon_name"].get<std::string>())));
    QString words = QString::fromStdString(e["event"].get<std::string>()).replace('_', ' ');
    if (!e["visible"].get<bool>()) {
      words += QStringLiteral(" (hidden)");
    }
    QCOMPARE(cell(EventsTableModel::Event), words);
    // The local time to the minute, as the text list shows it.
    const ListZone seoul(std::string("Asia/Seoul"));
    const io::ShownMinute minute = io::ShowMinute(utc, seoul.Rules());
    QCOMPARE(cell(EventsTableModel::Time), TimeCell(minute, utc));
    if (site) {
      QCOMPARE(cell(EventsTableModel::JupiterAltitude),
               QString::asprintf("%.1f°", e["jupiter_altitude_deg"].get<double>()));
      QCOMPARE(cell(EventsTableModel::SunAltitude),
               QString::asprintf("%.1f°", e["sun_altitude_deg"].get<double>()));
      QCOMPARE(cell(EventsTableModel::Observable) == QStringLiteral("yes"),
               e["observable"].get<bool>() && e["visible"].get<bool>());
    }
  }
}

void EventsWindowTest::redSpotRowsAreTheCommandLinesTransits() {
  const auto window = Open(Seoul());
  for (int moon = 1; moon <= 4; ++moon) {
    Check(*window, QStringLiteral("MoonFilter%1").arg(moon).toLatin1().constData(), false);
  }
  std::vector<std::string> args{"grs", "--longitude", "70", "--format", "json"};
  const std::vector<std::string> span = SpanOptions(Seoul(), 3);
  args.insert(args.end(), span.begin(), span.end());
  const nlohmann::json expected = nlohmann::json::parse(Run(args));
  const QAbstractItemModel& shown = *window->table().model();
  QVERIFY(expected.size() >= 6);
  QCOMPARE(static_cast<std::size_t>(shown.rowCount()), expected.size());
  for (int row = 0; row < shown.rowCount(); ++row) {
    const qint64 utc = shown.index(row, 0).data(EventsTableModel::UtcRole).toLongLong();
    QCOMPARE(io::IsoUtcText(utc),
             expected[static_cast<std::size_t>(row)]["utc"].get<std::string>());
    QCOMPARE(shown.index(row, EventsTableModel::Moon).data().toString(),
             QStringLiteral("Red Spot"));
  }
  Check(*window, "RedSpotFilter", false);
  QCOMPARE(shown.rowCount(), 0);
  QVERIFY(!window->findChild<QPushButton*>("ExportButton")->isEnabled());
}

void EventsWindowTest::mutualRowsAreTheCommandLinesMutualEvents_data() {
  QTest::addColumn<bool>("site");
  QTest::addColumn<QString>("moons");  // the moons ticked, "1234" for all
  QTest::addColumn<bool>("hidden");
  QTest::addColumn<bool>("observable");
  QTest::newRow("all, no site") << false << "1234" << false << false;
  QTest::newRow("all with the hidden ones, no site") << false << "1234" << true << false;
  QTest::newRow("all from Seoul") << true << "1234" << false << false;
  QTest::newRow("observable from Seoul") << true << "1234" << true << true;
  // Either moon of the pair keeps an event, as `mutual --moon` does.
  QTest::newRow("Io alone, as actor or target") << true << "1" << true << false;
  QTest::newRow("Europa and Callisto") << true << "24" << true << false;
}

void EventsWindowTest::mutualRowsAreTheCommandLinesMutualEvents() {
  QFETCH(bool, site);
  QFETCH(QString, moons);
  QFETCH(bool, hidden);
  QFETCH(bool, observable);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  settings.redSpotLongitude.reset();
  const auto window = Open(settings, 7, MutualMoment);
  QVERIFY(window->findChild<QCheckBox*>("MutualFilter")->isChecked());
  QVERIFY(window->findChild<QCheckBox*>("MutualFilter")->isEnabled());
  std::vector<std::string> args{"mutual", "--format", "json"};
  const std::vector<std::string> span = SpanOptions(settings, 7, "2026-12-24 00:00");
  args.insert(args.end(), span.begin(), span.end());
  Choose(*window, args, moons, hidden, observable);
  const nlohmann::json expected = nlohmann::json::parse(Run(args));
  QVERIFY(expected.size() >= 2);

  const QAbstractItemModel& shown = *window->table().model();
  const std::vector<int> rows = ShownMutualRows(*window);
  QCOMPARE(rows.size(), expected.size());
  bool targetOnly = false;  // a row kept by its target's moon alone
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& e = expected[i];
    const int row = rows[i];
    const auto cell = [&](int column) { return shown.index(row, column).data().toString(); };
    const qint64 utc = shown.index(row, 0).data(EventsTableModel::UtcRole).toLongLong();
    QCOMPARE(io::IsoUtcText(utc), e["max_utc"].get<std::string>());
    const int actor = e["actor"].get<int>();
    const int target = e["target"].get<int>();
    targetOnly = targetOnly || !moons.contains(QString::number(actor));
    QCOMPARE(cell(EventsTableModel::Moon),
             QStringLiteral("%1 %2").arg(actor).arg(
                 QString::fromStdString(e["actor_name"].get<std::string>())));
    const QString event = cell(EventsTableModel::Event);
    const QString words = QStringLiteral("%1 %2 %3")
                              .arg(e["kind"] == "occultation" ? QStringLiteral("occults")
                                                              : QStringLiteral("eclipses"))
                              .arg(target)
                              .arg(QString::fromStdString(e["target_name"].get<std::string>()));
    QVERIFY2(event.startsWith(words), qPrintable(event));
    QVERIFY2(!event.contains(QStringLiteral("%")), qPrintable(event));
    // Both depths, in their own columns, and the error bar to the digits shown.
    const QString targetDrop = cell(EventsTableModel::TargetDrop);
    const QString pairDrop = cell(EventsTableModel::PairDrop);
    QVERIFY(std::abs(NumberAfter(targetDrop, QString()) - e["flux_drop_pct"].get<double>()) <=
            0.55);
    if (e["target_magnitude_drop"].is_null()) {
      QVERIFY2(targetDrop.endsWith(QStringLiteral(" total")), qPrintable(targetDrop));
    } else {
      QVERIFY(std::abs(NumberAfter(targetDrop, QStringLiteral("% ")) -
                       e["target_magnitude_drop"].get<double>()) <= 0.005);
    }
    QVERIFY(std::abs(NumberAfter(pairDrop, QString()) - e["pair_flux_drop_pct"].get<double>()) <=
            0.55);
    QVERIFY(std::abs(NumberAfter(pairDrop, QStringLiteral("% ")) -
                     e["magnitude_drop"].get<double>()) <= 0.005);
    QVERIFY(std::abs(NumberAfter(cell(EventsTableModel::Uncertainty), QStringLiteral("±")) -
                     e["uncertainty_min"].get<double>()) <= 0.055);
    QCOMPARE(event.endsWith(QStringLiteral(" (hidden)")), !e["visible"].get<bool>());
    QCOMPARE(event.contains(QStringLiteral("on Jupiter's disk")), e["on_disk"].get<bool>());
    QCOMPARE(event.contains(QStringLiteral("possible")), e["possible"].get<bool>());
    QCOMPARE(event.contains(QStringLiteral(", in progress")), e["in_progress"].get<bool>());
    const ListZone seoul(std::string("Asia/Seoul"));
    const io::ShownMinute minute = io::ShowMinute(utc, seoul.Rules());
    QCOMPARE(cell(EventsTableModel::Time), TimeCell(minute, utc));
    if (site) {
      QCOMPARE(cell(EventsTableModel::JupiterAltitude),
               QString::asprintf("%.1f°", e["jupiter_altitude_deg"].get<double>()));
      QCOMPARE(cell(EventsTableModel::SunAltitude),
               QString::asprintf("%.1f°", e["sun_altitude_deg"].get<double>()));
      QCOMPARE(cell(EventsTableModel::Observable) == QStringLiteral("yes"),
               e["observable"].get<bool>() && e["visible"].get<bool>());
    }
  }
  if (moons != "1234") {
    QVERIFY(targetOnly);
  }
}

// Io's shadow on Ganymede, 16:12-18:40 UTC on 2027-03-02 and greatest at 16:44 on the
// corrected moons (the window's, 16:46 on L1.2 alone), is under way when the list begins at
// 17:30: its row comes first, at its greatest phase, marked.
void EventsWindowTest::mutualEventUnderWayAtTheStartIsListedInProgress() {
  ListSettings settings = Seoul();
  settings.site.reset();
  settings.redSpotLongitude.reset();
  const auto window = Open(settings, 1, CivilSeconds(2027, 3, 2, 17, 30, 0));
  const std::vector<int> rows = ShownMutualRows(*window);
  QVERIFY(!rows.empty());
  const QAbstractItemModel& shown = *window->table().model();
  QCOMPARE(rows.front(), 0);
  // Its greatest phase, within the minute of 16:44 whatever the correction's last refit moved.
  const qlonglong greatest = shown.index(0, 0).data(EventsTableModel::UtcRole).toLongLong();
  QVERIFY2(std::abs(greatest - CivilSeconds(2027, 3, 2, 16, 44, 0)) <= 60,
           qPrintable(QString::number(greatest)));
  const QString event = shown.index(0, EventsTableModel::Event).data().toString();
  QVERIFY2(event.startsWith(QStringLiteral("eclipses 3 Ganymede, ")), qPrintable(event));
  QVERIFY2(!event.contains(QStringLiteral("%")), qPrintable(event));
  QVERIFY2(event.contains(QStringLiteral(", in progress")), qPrintable(event));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    QVERIFY(!shown.index(rows[i], EventsTableModel::Event)
                 .data()
                 .toString()
                 .contains(QStringLiteral("in progress")));
  }
}

void EventsWindowTest::detailsPaneShowsTheWholeMutualEvent_data() {
  QTest::addColumn<bool>("site");
  QTest::newRow("from Seoul") << true;
  QTest::newRow("no site") << false;
}

// Selecting a mutual row shows it whole under the table, as `jovilabe mutual` gives it in JSON:
// its contacts to the second, both depths, the error bar, where the target stands and, with a
// site, what of it can be observed; a moon's event shows the pane's hint.
void EventsWindowTest::detailsPaneShowsTheWholeMutualEvent() {
  QFETCH(bool, site);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  const auto window = Open(settings, 7, MutualMoment);
  Check(*window, "HiddenFilter", true);
  std::vector<std::string> args{"mutual", "--format", "json", "--hidden"};
  const std::vector<std::string> span = SpanOptions(settings, 7, "2026-12-24 00:00");
  args.insert(args.end(), span.begin(), span.end());
  const nlohmann::json expected = nlohmann::json::parse(Run(args));
  const std::vector<int> rows = ShownMutualRows(*window);
  QCOMPARE(rows.size(), expected.size());
  const MutualDetailsPane& pane = window->details();
  QVERIFY(!pane.isHidden());
  // The window opens with a current row: the pane shows it whole if it is a mutual event, and
  // only its hint otherwise.
  const int current = window->table().currentIndex().row();
  QCOMPARE(current, 0);
  const bool currentIsMutual = std::find(rows.begin(), rows.end(), current) != rows.end();
  QCOMPARE(pane.value(QStringLiteral("Start")).isEmpty(), !currentIsMutual);
  const QAbstractItemModel& shown = *window->table().model();
  // The local time's clock of a JSON moment, "2026-12-24T03:12:40+09:00" -> "03:12:40".
  const auto clock = [](const nlohmann::json& local) {
    return QString::fromStdString(local.get<std::string>().substr(11, 8));
  };
  std::set<QString> parts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& e = expected[i];
    window->table().setCurrentIndex(shown.index(rows[i], 0));
    const auto value = [&](const char* name) { return pane.value(QString::fromUtf8(name)); };
    QVERIFY(value("Event").endsWith(QString::fromStdString(e["target_name"].get<std::string>())));
    QVERIFY(value("Greatest phase").contains(clock(e["max_local"])));
    if (e["start_local"].is_null()) {
      QVERIFY(value("Start").startsWith(QStringLiteral("no contact")));
      QCOMPARE(value("Duration"), QStringLiteral("—"));
    } else {
      QVERIFY2(value("Start").contains(clock(e["start_local"])), qPrintable(value("Start")));
      QVERIFY(value("End").contains(clock(e["end_local"])));
      QVERIFY(value("Duration").contains(QStringLiteral(" min")));
    }
    QCOMPARE(value("Umbra") == QStringLiteral("—"), e["umbral_start_local"].is_null());
    QVERIFY(std::abs(NumberAfter(value("Target's drop"), QString()) -
                     e["flux_drop_pct"].get<double>()) <= 0.55);
    QVERIFY(std::abs(NumberAfter(value("Pair's drop"), QString()) -
                     e["pair_flux_drop_pct"].get<double>()) <= 0.55);
    // The field's convention is named on the drop it quotes.
    QCOMPARE(value("Target's drop").contains(QStringLiteral("quoted")),
             e["quoted_drop"] == "target");
    QCOMPARE(value("Pair's drop").contains(QStringLiteral("quoted")), e["quoted_drop"] == "pair");
    QVERIFY(value("Error bar").startsWith(QStringLiteral("±")));
    QVERIFY2(std::abs(NumberAfter(value("Magnitude"), QString()) -
                      e["magnitude_pct"].get<double>()) <= 0.55,
             qPrintable(value("Magnitude")));
    // Each note the command line's flags give, and no other.
    const QString notes = value("Notes");
    const std::array<std::pair<bool, const char*>, 6> flags{
        {{e["in_progress"].get<bool>(), "in progress"},
         {e["possible"].get<bool>(), "possible: it may miss"},
         {e["umbral_possible"].get<bool>(), "umbral phase possible"},
         {e["on_disk"].get<bool>(), "on Jupiter's disk"},
         {!e["visible"].get<bool>(), "hidden"},
         {!e["bar_exceeds_passage"].is_null(), "bar longer than the passage"}}};
    bool anyNote = e["minima"].get<int>() > 1;
    for (const auto& [on, words] : flags) {
      QVERIFY2(notes.contains(QString::fromUtf8(words)) == on, qPrintable(notes + " / " + words));
      anyNote = anyNote || on;
    }
    QCOMPARE(notes == QStringLiteral("—"), !anyNote);
    const double limb = e["limb_distance_arcsec"].get<double>();
    QVERIFY(std::abs(NumberAfter(value("Jupiter's limb"), QString()) - std::abs(limb)) <= 0.055);
    QCOMPARE(value("Jupiter's limb").contains(QStringLiteral("inside")), limb < 0);
    QCOMPARE(value("Moons within 10″") == QStringLiteral("none"), e["neighbours"].empty());
    QVERIFY(std::abs(NumberAfter(value("Sun's elongation"), QString()) -
                     e["sun_elongation_deg"].get<double>()) <= 0.055);
    const QString observable = value("Observable");
    if (!site) {
      QCOMPARE(observable, QStringLiteral("needs the observing place"));
      continue;
    }
    parts.insert(observable.left(observable.indexOf(QLatin1Char(' '))));
    if (e["start_utc"].is_null()) {
      continue;
    }
    if (e["observable_from_utc"].is_null()) {
      QCOMPARE(observable, QStringLiteral("none of it"));
    } else if (e["observable_fraction"] == 1.0) {
      QCOMPARE(observable, QStringLiteral("all of it"));
    } else {
      QVERIFY2(observable.startsWith(QStringLiteral("from ")), qPrintable(observable));
    }
    const QString altitudes = value("Jupiter's altitude");
    QVERIFY2(std::abs(altitudes.left(altitudes.indexOf(QStringLiteral("°"))).toDouble() -
                      e["jupiter_altitude_start_deg"].get<double>()) <= 0.055,
             qPrintable(altitudes));
  }
  if (site) {
    // The week holds events wholly, partly and not at all observable from Seoul.
    QVERIFY2(parts.count(QStringLiteral("all")) && parts.count(QStringLiteral("none")) &&
                 parts.count(QStringLiteral("from")),
             qPrintable(QStringList(parts.begin(), parts.end()).join(',')));
  }
  // A moon's own event has no details: the hint shows.
  for (int row = 0; row < shown.rowCount(); ++row) {
    const int source = window->filter().mapToSource(shown.index(row, 0)).row();
    if (window->model().row(source).kind == EventsTableModel::Kind::MoonEvent) {
      window->table().setCurrentIndex(shown.index(row, 0));
      break;
    }
  }
  QVERIFY(pane.value(QStringLiteral("Start")).isEmpty());
  QVERIFY(!window->findChild<QLabel*>("MutualDetailsHint")->isHidden());
  // The depths' headers say which convention each is.
  const QAbstractItemModel& model = window->model();
  QVERIFY(model.headerData(EventsTableModel::TargetDrop, Qt::Horizontal, Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("eclipse")));
  QVERIFY(model.headerData(EventsTableModel::PairDrop, Qt::Horizontal, Qt::ToolTipRole)
              .toString()
              .contains(QStringLiteral("occultation")));
}

// Selecting a mutual row plots its light curve beside its details: the curve that `jovilabe
// curve CODE MOMENT --format json` writes (its samples, its minimum's time and depth), over the
// whole passage, its times in the list's zone, the contacts and greatest phase marked; it is
// computed off the window's thread, and kept, so that going back shows it at once. A moon's
// own event shows no plot. Without a site, as `curve` computes (with one, the list's contacts
// are the site's, seconds from the Earth's centre's).
void EventsWindowTest::curvePaneShowsTheCommandLinesCurve_data() {
  QTest::addColumn<bool>("site");
  QTest::newRow("from the Earth's centre") << false;
  // The occultations seen from Seoul, as the rows time them and curve --lat --lon draws them.
  QTest::newRow("from Seoul") << true;
}

void EventsWindowTest::curvePaneShowsTheCommandLinesCurve() {
  QFETCH(bool, site);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  const auto window = Open(settings, 7, MutualMoment);
  Check(*window, "HiddenFilter", true);
  const std::vector<int> rows = ShownMutualRows(*window);
  QVERIFY(rows.size() >= 3);
  const QAbstractItemModel& shown = *window->table().model();
  const MutualCurvePane& pane = window->details().curve();
  const ListZone seoul(std::string("Asia/Seoul"));
  std::size_t dips = 0;
  for (const int row : rows) {
    window->table().setCurrentIndex(shown.index(row, 0));
    QTRY_VERIFY(pane.curve() != nullptr);
    QVERIFY(!pane.isHidden());
    QVERIFY(pane.findChild<QLabel*>("MutualCurveComputing")->isHidden());
    const events::LightCurve& curve = *pane.curve();
    const events::FoundMutual& f = curve.event.found;
    QCOMPARE(curve.event.maxUtc, shown.index(row, 0).data(EventsTableModel::UtcRole).toLongLong());
    const io::CivilTime local =
        io::CivilFromSeconds(seoul.Rules().ToLocal(curve.event.maxUtc).localSeconds);
    const std::string code = std::to_string(f.actor) +
                             (f.kind == events::MutualKind::Occultation ? "o" : "e") +
                             std::to_string(f.target);
    const std::string moment = io::DateText(local) + " " + io::MinuteText(local);
    std::vector<std::string> args{"curve", code, moment, "--tz", "Asia/Seoul", "--format", "json"};
    if (site) {
      args.insert(args.end(), {"--lat", "37.57", "--lon", "126.98", "--elevation", "38"});
    }
    const nlohmann::json expected = nlohmann::json::parse(Run(args));
    QCOMPARE(f.topocentric, site && f.kind == events::MutualKind::Occultation);
    QCOMPARE(expected["mutual"]["topocentric"].get<bool>(), f.topocentric);
    QCOMPARE(expected["mutual"]["max_utc"].get<std::string>(), io::IsoUtcText(curve.event.maxUtc));
    const nlohmann::json& samples = expected["samples"];
    const std::string what = code + " " + moment + ": " + std::to_string(samples.size()) +
                             " samples, the pane's " + std::to_string(curve.samples.size()) +
                             " from " + std::to_string(curve.samples.front().secondsFromMax) + " s";
    QVERIFY2(samples.size() == curve.samples.size(), what.c_str());
    QCOMPARE(samples.front()["seconds_from_max"].get<double>(),
             curve.samples.front().secondsFromMax);
    // Sample by sample, the same moments and fluxes (the JSON's to 6 decimals).
    double worst = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      QCOMPARE(samples[i]["seconds_from_max"].get<double>(), curve.samples[i].secondsFromMax);
      worst = std::max(
          {worst, std::abs(samples[i]["flux_target"].get<double>() - curve.samples[i].fluxTarget),
           std::abs(samples[i]["flux_pair"].get<double>() - curve.samples[i].fluxPair)});
    }
    QVERIFY2(worst <= 5.1e-7, what.c_str());
    // The minimum, when and how deep: the JSON's least flux is the pane's least, at that moment.
    const auto least =
        std::min_element(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
          return a["flux_target"].template get<double>() < b["flux_target"].template get<double>();
        });
    const auto mine =
        std::min_element(curve.samples.begin(), curve.samples.end(),
                         [](const auto& a, const auto& b) { return a.fluxTarget < b.fluxTarget; });
    QVERIFY(std::abs((*least)["flux_target"].get<double>() - mine->fluxTarget) <= 5.1e-7);
    QVERIFY(std::abs(curve.samples[static_cast<std::size_t>(least - samples.begin())].fluxTarget -
                     mine->fluxTarget) <= 1e-6);
    dips += mine->fluxTarget < 0.99 ? 1U : 0U;
    // The whole passage, from before its first contact to after its last.
    if (curve.event.startUtc) {
      QVERIFY(curve.samples.front().utc < static_cast<double>(*curve.event.startUtc));
      QVERIFY(curve.samples.back().utc > static_cast<double>(*curve.event.endUtc));
    }
    // The plot shows that curve: the target's and the pair's flux, the greatest phase and the
    // contacts marked, the time axis in the list's zone.
    const plots::Plot& plot = pane.plot().CurrentPlot();
    QCOMPARE(plot.main.series.size(), std::size_t{2});
    QCOMPARE(plot.main.series[0].points.size(), curve.samples.size());
    QCOMPARE(plot.main.series[0].points[static_cast<std::size_t>(mine - curve.samples.begin())].y(),
             mine->fluxTarget);
    QCOMPARE(plot.main.series[1].points.back().y(), curve.samples.back().fluxPair);
    QVERIFY(std::any_of(plot.marks.begin(), plot.marks.end(), [&](const plots::Mark& m) {
      return m.label == QStringLiteral("max") &&
             std::abs(m.utc - static_cast<double>(curve.event.maxUtc)) < 1.0;
    }));
    QCOMPARE(plot.marks.size(), std::size_t{(curve.event.startUtc ? 3U : 1U) +
                                            (curve.event.umbralStartUtc ? 2U : 0U)});
    QVERIFY2(plot.timeTitle.endsWith(
                 QString::fromStdString(seoul.Rules().AbbreviationAt(curve.event.maxUtc))),
             qPrintable(plot.timeTitle));
  }
  QVERIFY(dips >= 3);
  // Back to the first: its curve at once, without waiting for the thread.
  window->table().setCurrentIndex(shown.index(rows.front(), 0));
  QVERIFY(pane.curve() != nullptr);
  QCOMPARE(pane.curve()->event.maxUtc,
           shown.index(rows.front(), 0).data(EventsTableModel::UtcRole).toLongLong());
  // A moon's own event: no plot.
  for (int row = 0; row < shown.rowCount(); ++row) {
    const int source = window->filter().mapToSource(shown.index(row, 0)).row();
    if (window->model().row(source).kind == EventsTableModel::Kind::MoonEvent) {
      window->table().setCurrentIndex(shown.index(row, 0));
      break;
    }
  }
  QVERIFY(pane.isHidden());
  QVERIFY(pane.curve() == nullptr);
  QTest::qWait(100);
  QVERIFY(pane.curve() == nullptr);
}

// Moving down the table with the arrow key faster than the curves are computed ends with the
// last selected row's curve, whichever curves come in late; ending on a moon's event ends with
// no plot. While a curve is computed the pane says so.
void EventsWindowTest::curvePaneEndsOnTheLastSelectedRow() {
  const auto window = Open(Seoul(), 7, MutualMoment);
  Check(*window, "HiddenFilter", true);
  const std::vector<int> rows = ShownMutualRows(*window);
  QVERIFY(rows.size() >= 4);
  const QAbstractItemModel& shown = *window->table().model();
  QTableView& table = window->table();
  const MutualCurvePane& pane = window->details().curve();
  const auto* computing = pane.findChild<QLabel*>("MutualCurveComputing");
  const auto walkTo = [&](int last) {
    table.setCurrentIndex(shown.index(0, 0));
    while (table.currentIndex().row() < last) {
      QTest::keyClick(&table, Qt::Key_Down);
    }
  };
  // To the last mutual row: its curve is computed, not yet there, and the pane says so.
  walkTo(rows.back());
  QVERIFY(pane.curve() == nullptr);
  QVERIFY(!pane.isHidden());
  QVERIFY(!computing->isHidden());
  QTRY_VERIFY(pane.curve() != nullptr);
  const std::int64_t last =
      shown.index(rows.back(), 0).data(EventsTableModel::UtcRole).toLongLong();
  QCOMPARE(pane.curve()->event.maxUtc, last);
  // Whatever comes in later changes nothing.
  QTest::qWait(300);
  QVERIFY(pane.curve() != nullptr);
  QCOMPARE(pane.curve()->event.maxUtc, last);
  // To a moon's event past a mutual one (whose curve is not yet kept): nothing shows.
  int moonRow = -1;
  for (int row = rows[1] + 1; row < shown.rowCount() && moonRow < 0; ++row) {
    const int source = window->filter().mapToSource(shown.index(row, 0)).row();
    if (window->model().row(source).kind == EventsTableModel::Kind::MoonEvent) {
      moonRow = row;
    }
  }
  QVERIFY(moonRow > 0);
  walkTo(moonRow);
  QTest::qWait(300);
  QVERIFY(pane.isHidden());
  QVERIFY(pane.curve() == nullptr);
}

// Io's shadow on Ganymede of 2 March 2027 comes closest twice: each row's pane says which
// minimum it is, whether its umbral phase may not happen, and each its magnitude.
void EventsWindowTest::detailsPaneNamesEachMinimumOfADoubleEvent() {
  const auto window = Open(Seoul(), 1, CivilSeconds(2027, 3, 2, 11, 0, 0));
  const std::vector<std::string> args{
      "mutual", "--format", "json",  "--from",     "2027-03-02 20:00",
      "--days", "1",        "--tz",  "Asia/Seoul", "--lat",
      "37.57",  "--lon",    "126.98"};
  const nlohmann::json expected = nlohmann::json::parse(Run(args));
  const std::vector<int> rows = ShownMutualRows(*window);
  QCOMPARE(rows.size(), expected.size());
  const QAbstractItemModel& shown = *window->table().model();
  const MutualDetailsPane& pane = window->details();
  QStringList seen;
  QStringList wanted;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (expected[i]["minima"] != 2) {
      continue;
    }
    window->table().setCurrentIndex(shown.index(rows[i], 0));
    const QString magnitude = pane.value(QStringLiteral("Magnitude"));
    QVERIFY2(magnitude.endsWith(QStringLiteral(" % of the target's diameter in the umbra")),
             qPrintable(magnitude));
    QVERIFY2(std::abs(NumberAfter(magnitude, QString()) -
                      expected[i]["magnitude_pct"].get<double>()) <= 0.55,
             qPrintable(magnitude));
    seen << pane.value(QStringLiteral("Notes"));
    // Its curve marks both minima, numbered, as `curve` marks them.
    const MutualCurvePane& curvePane = pane.curve();
    const std::int64_t max = shown.index(rows[i], 0).data(EventsTableModel::UtcRole).toLongLong();
    QTRY_VERIFY(curvePane.curve() != nullptr && curvePane.curve()->event.maxUtc == max);
    const std::vector<plots::Mark>& marks = curvePane.plot().CurrentPlot().marks;
    for (const QString& label : {QStringLiteral("max 1"), QStringLiteral("max 2")}) {
      QVERIFY2(std::any_of(marks.begin(), marks.end(),
                           [&](const plots::Mark& m) { return m.label == label; }),
               qPrintable(label));
    }
    // The notes the command line gives the row: which minimum, and whether its umbral phase is
    // in doubt (on L1.2 alone the second's is; on the corrected moons its bar is too short).
    const QString which =
        expected[i]["minimum"] == 1 ? QStringLiteral("first") : QStringLiteral("second");
    wanted << which + QStringLiteral(" minimum of a double event") +
                  (expected[i]["umbral_possible"].get<bool>()
                       ? QStringLiteral(", umbral phase possible")
                       : QString());
  }
  QCOMPARE(seen.size(), 2);
  QVERIFY(seen.front().startsWith(QStringLiteral("first minimum")));
  QCOMPARE(seen, wanted);
}

// Europa's penumbra grazes Callisto at 00:05 UTC on 2026-12-02 (00:05:39 on the corrected
// moons, 00:05:27 on L1.2 alone), taking none of its light: its row shows only with "All
// mutual passages", as `mutual --all` lists it.
void EventsWindowTest::slightMutualPassagesShowOnlyWithTheirBox() {
  ListSettings settings = Seoul();
  settings.redSpotLongitude.reset();
  const auto window = Open(settings, 2, CivilSeconds(2026, 12, 1, 15, 0, 0));
  const auto* box = window->findChild<QCheckBox*>("SlightMutualFilter");
  QVERIFY(box->isEnabled() && !box->isChecked());
  QVERIFY(box->toolTip().contains(QStringLiteral("1 %")));
  const std::int64_t graze = CivilSeconds(2026, 12, 2, 0, 5, 39);
  const auto grazeShown = [&] {
    for (const int row : ShownMutualRows(*window)) {
      if (window->table().model()->index(row, 0).data(EventsTableModel::UtcRole).toLongLong() ==
          graze) {
        return true;
      }
    }
    return false;
  };
  for (const bool all : {false, true}) {
    Check(*window, "SlightMutualFilter", all);
    std::vector<std::string> args{"mutual", "--format", "json"};
    const std::vector<std::string> span = SpanOptions(settings, 2, "2026-12-02 00:00");
    args.insert(args.end(), span.begin(), span.end());
    if (all) {
      args.emplace_back("--all");
    }
    const nlohmann::json expected = nlohmann::json::parse(Run(args));
    QCOMPARE(ShownMutualRows(*window).size(), expected.size());
    QCOMPARE(grazeShown(), all);
  }
}

void EventsWindowTest::mutualFilterTakesTheRowsAwayAndNeedsASeason() {
  const auto window = Open(Seoul(), 7, MutualMoment);
  const int all = window->table().model()->rowCount();
  const auto mutuals = static_cast<int>(ShownMutualRows(*window).size());
  QVERIFY(mutuals >= 5);
  Check(*window, "MutualFilter", false);
  QVERIFY(ShownMutualRows(*window).empty());
  QCOMPARE(window->table().model()->rowCount(), all - mutuals);
  Check(*window, "MutualFilter", true);
  QCOMPARE(window->table().model()->rowCount(), all);
  // Out of the season there are none, and the box says why it does not apply.
  const auto later = Open(Seoul(), 7, CivilSeconds(2028, 6, 1, 0, 0, 0));
  QVERIFY(later->model().listing().mutuals.empty());
  QVERIFY(later->model().rowCount() > 10);
  const auto* box = later->findChild<QCheckBox*>("MutualFilter");
  QVERIFY(!box->isEnabled());
  QVERIFY(box->toolTip().startsWith(QStringLiteral("No mutual events")));
}

// The curve shown is saved as `jovilabe curve CODE MOMENT --format F` writes it for that event,
// byte for byte: its samples as CSV and JSON, its plot as PNG and SVG (the SVG drawn by the
// module the program loads). An occultation seen from Seoul (the site's contacts), and the
// second minimum of a passage that comes closest twice (the plot marks both).
void EventsWindowTest::curvePaneSavesWhatTheCommandWrites_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<int>("fileFormat");
  QTest::addColumn<bool>("doubleEvent");
  using F = MutualCurvePane::FileFormat;
  const std::array<std::pair<const char*, F>, 4> formats{
      {{"csv", F::Csv}, {"json", F::Json}, {"png", F::Png}, {"svg", F::Svg}}};
  for (const bool doubleEvent : {false, true}) {
    for (const auto& [name, format] : formats) {
      const QString what = QString::fromLatin1(name) +
                           (doubleEvent ? QStringLiteral(", a double event's second minimum")
                                        : QStringLiteral(", an occultation seen from Seoul"));
      QTest::newRow(qPrintable(what)) << QString::fromLatin1(name) << int(format) << doubleEvent;
    }
  }
}

void EventsWindowTest::curvePaneSavesWhatTheCommandWrites() {
  QFETCH(QString, format);
  QFETCH(int, fileFormat);
  QFETCH(bool, doubleEvent);
  const auto window = doubleEvent ? Open(Seoul(), 1, CivilSeconds(2027, 3, 2, 11, 0, 0))
                                  : Open(Seoul(), 7, MutualMoment);
  Check(*window, "HiddenFilter", true);
  int chosen = -1;
  for (const int row : ShownMutualRows(*window)) {
    const events::FoundMutual& f = MutualAt(*window, row).found;
    if (doubleEvent ? f.minima == 2 && f.minimum == 2 : f.kind == events::MutualKind::Occultation) {
      chosen = row;
      break;
    }
  }
  QVERIFY(chosen >= 0);
  MutualCurvePane& pane = window->details().curve();
  pane.setSvgModule(JOVILABE_TEST_PLOT_SVG_MODULE);
  window->table().setCurrentIndex(window->table().model()->index(chosen, 0));
  QTRY_VERIFY(pane.curve() != nullptr);
  QCOMPARE(pane.curve()->event.found.topocentric, !doubleEvent);
  if (doubleEvent) {
    const std::vector<plots::Mark>& marks = pane.plot().CurrentPlot().marks;
    QVERIFY(std::any_of(marks.begin(), marks.end(), [](const plots::Mark& m) { return m.other; }));
  }
  QVERIFY(pane.saveAction().isEnabled());
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("curve.") + format);
  QCOMPARE(pane.saveTo(path, static_cast<MutualCurvePane::FileFormat>(fileFormat)), QString());
  const QByteArray expected =
      QByteArray::fromStdString(Run(CurveCommand(pane.curve()->event, format.toStdString())));
  QVERIFY(expected.size() > 1000);
  const QByteArray written = ReadAll(path);
  QCOMPARE(written.size(), expected.size());
  QVERIFY(written == expected);
  // Nothing else is left in the folder (no half-written file beside it).
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
           QStringList{QStringLiteral("curve.") + format});
}

// With no curve shown (a moon's event, or while it is computed) nothing can be saved; a file
// that cannot be written, or an SVG without its module, is refused with why, in a message box
// from the dialog, and nothing is written.
void EventsWindowTest::curveSaveNeedsACurveAndSaysWhyItCannot() {
  const auto window = Open(Seoul(), 7, MutualMoment);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  MutualCurvePane& pane = window->details().curve();
  const auto* button = pane.findChild<QPushButton*>("SaveCurveButton");
  QVERIFY(button != nullptr);
  QCOMPARE(pane.findChild<plots::PlotWidget*>("MutualCurvePlot")->actions(),
           QList<QAction*>{&pane.saveAction()});
  const std::vector<int> rows = ShownMutualRows(*window);
  QVERIFY(rows.size() >= 2);
  // A moon's event: nothing to save.
  const auto selectAMoonsEvent = [&] {
    for (int row = 0; row < window->table().model()->rowCount(); ++row) {
      const int source = window->filter().mapToSource(window->table().model()->index(row, 0)).row();
      if (window->model().row(source).kind == EventsTableModel::Kind::MoonEvent) {
        window->table().setCurrentIndex(window->table().model()->index(row, 0));
        return;
      }
    }
  };
  selectAMoonsEvent();
  QVERIFY(pane.curve() == nullptr);
  QVERIFY(!button->isEnabled() && !pane.saveAction().isEnabled());
  // While the curve is computed, then once it is shown.
  window->table().setCurrentIndex(window->table().model()->index(rows[1], 0));
  QVERIFY(pane.curve() == nullptr);
  QVERIFY(!button->isEnabled() && !pane.saveAction().isEnabled());
  QString problem;
  QVERIFY(!pane.fileBytes(MutualCurvePane::FileFormat::Csv, problem));
  QVERIFY(!problem.isEmpty());
  QTRY_VERIFY(pane.curve() != nullptr);
  QVERIFY(button->isEnabled() && pane.saveAction().isEnabled());
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // A folder that is not there.
  const QString missing = dir.filePath(QStringLiteral("missing/curve.csv"));
  const QString why = pane.saveTo(missing, MutualCurvePane::FileFormat::Csv);
  QVERIFY2(why.contains(QStringLiteral("No such file or directory")), qPrintable(why));
  // An SVG without its module.
  pane.setSvgModule("/nonexistent/jovilabe-plot-svg.so");
  const QString svg = dir.filePath(QStringLiteral("curve.svg"));
  const QString noModule = pane.saveTo(svg, MutualCurvePane::FileFormat::Svg);
  QVERIFY2(noModule.contains(QStringLiteral("SVG")), qPrintable(noModule));
  QVERIFY(!QFile::exists(svg));
  // Through the dialog: the message box names the file and why.
  QString shown;
  QTimer::singleShot(0, this, [missing] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    dialog->selectFile(missing);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  AnswerMessageBox(*this, shown);
  pane.saveAction().trigger();
  QVERIFY2(shown.contains(missing) && shown.contains(QStringLiteral("No such file or directory")) &&
               shown.contains(QStringLiteral("Nothing was written")),
           qPrintable(shown));
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
           QStringList());
  // Back to a moon's event: nothing to save again.
  selectAMoonsEvent();
  QVERIFY(pane.curve() == nullptr);
  QVERIFY(!button->isEnabled() && !pane.saveAction().isEnabled());
}

void EventsWindowTest::curveSaveTakesTheTypedExtension_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<int>("written");
  using F = MutualCurvePane::FileFormat;
  QTest::newRow("typed.svg, the CSV filter") << "typed.svg" << int(F::Csv) << int(F::Svg);
  QTest::newRow("typed.PNG, the JSON filter") << "typed.PNG" << int(F::Json) << int(F::Png);
  QTest::newRow("typed.json, the SVG filter") << "typed.json" << int(F::Svg) << int(F::Json);
  QTest::newRow("typed.csv, the PNG filter") << "typed.csv" << int(F::Png) << int(F::Csv);
  QTest::newRow("notes.txt, the PNG filter") << "notes.txt" << int(F::Png) << int(F::Png);
  QTest::newRow("a name without one, the JSON filter") << "plain" << int(F::Json) << int(F::Json);
}

void EventsWindowTest::curveSaveTakesTheTypedExtension() {
  QFETCH(QString, name);
  QFETCH(int, chosen);
  QFETCH(int, written);
  QCOMPARE(
      int(MutualCurvePane::FormatForFile(name, static_cast<MutualCurvePane::FileFormat>(chosen))),
      written);
}

// The button's dialog opens in the home folder on a name made of the event's code and its
// greatest phase in the list's zone, offers the four formats, writes the format a typed
// extension names (an SVG under the CSV filter), and opens next in that file's folder.
void EventsWindowTest::curveSaveDialogNamesTheEventAndKeepsItsFolder() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("curves")));
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  const auto window = Open(Seoul(), 7, MutualMoment);
  qputenv("HOME", savedHome);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  MutualCurvePane& pane = window->details().curve();
  pane.setSvgModule(JOVILABE_TEST_PLOT_SVG_MODULE);
  const std::vector<int> rows = ShownMutualRows(*window);
  QVERIFY(!rows.empty());
  window->table().setCurrentIndex(window->table().model()->index(rows.front(), 0));
  QTRY_VERIFY(pane.curve() != nullptr);
  const events::MutualEvent& event = pane.curve()->event;
  const io::CivilTime max = io::CivilFromSeconds(
      ListZone(std::string("Asia/Seoul")).Rules().ToLocal(event.maxUtc).localSeconds);
  const std::vector<std::string> command = CurveCommand(event, "svg");
  std::array<char, 24> stamp{};
  std::snprintf(stamp.data(), stamp.size(), "-%04d-%02d-%02d-%02d%02d.csv", max.year, max.month,
                max.day, max.hour, max.minute);
  const QString suggested = QString::fromStdString(command[1] + stamp.data());
  struct Seen {
    QString folder;
    QString name;
    QStringList filters;
  };
  std::vector<Seen> seen;
  const auto answer = [&](const QString& typed) {
    QTimer::singleShot(0, this, [&seen, typed] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      const QStringList selected = dialog->selectedFiles();
      seen.push_back({dialog->directory().absolutePath(),
                      selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName(),
                      dialog->nameFilters()});
      dialog->selectNameFilter(dialog->nameFilters().first());
      dialog->selectFile(typed);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    pane.findChild<QPushButton*>("SaveCurveButton")->click();
  };
  const QString typed = QDir(home.path()).filePath(QStringLiteral("curves/typed.svg"));
  answer(typed);
  QCOMPARE(seen.size(), std::size_t{1});
  QCOMPARE(seen[0].folder, QDir(home.path()).absolutePath());
  QCOMPARE(seen[0].name, suggested);
  QCOMPARE(seen[0].filters.size(), 4);
  for (const char* suffix : {"*.csv", "*.json", "*.png", "*.svg"}) {
    QVERIFY2(seen[0].filters.join(' ').contains(QLatin1String(suffix)), suffix);
  }
  QVERIFY2(seen[0].filters.first().contains(QLatin1String("*.csv")),
           qPrintable(seen[0].filters.first()));
  QCOMPARE(ReadAll(typed), QByteArray::fromStdString(Run(command)));
  answer(QDir(home.path()).filePath(QStringLiteral("curves/again")));
  QCOMPARE(seen.size(), std::size_t{2});
  QCOMPARE(seen[1].folder, QDir(home.path()).filePath(QStringLiteral("curves")));
  // No extension typed: the chosen filter's, CSV.
  QCOMPARE(ReadAll(QDir(home.path()).filePath(QStringLiteral("curves/again.csv"))),
           QByteArray::fromStdString(Run(CurveCommand(event, "csv"))));
}

void EventsWindowTest::mutualExportWritesTheCommandLinesBytes_data() {
  QTest::addColumn<bool>("site");
  QTest::addColumn<int>("format");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("hidden");
  QTest::addColumn<bool>("observable");
  const auto Calendar = static_cast<int>(EventsWindow::Format::Calendar);
  const auto Csv = static_cast<int>(EventsWindow::Format::Csv);
  const auto Json = static_cast<int>(EventsWindow::Format::Json);
  QTest::newRow("iCalendar from Seoul") << true << Calendar << "ics" << true << false;
  QTest::newRow("CSV from Seoul") << true << Csv << "csv" << true << false;
  QTest::newRow("JSON from Seoul") << true << Json << "json" << false << false;
  QTest::newRow("JSON of the observable") << true << Json << "json" << false << true;
  QTest::newRow("iCalendar without a site") << false << Calendar << "ics" << false << false;
  QTest::newRow("CSV without a site") << false << Csv << "csv" << true << false;
}

void EventsWindowTest::mutualExportWritesTheCommandLinesBytes() {
  QFETCH(bool, site);
  QFETCH(int, format);
  QFETCH(QString, name);
  QFETCH(bool, hidden);
  QFETCH(bool, observable);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  const auto window = Open(settings, 7, MutualMoment);
  Check(*window, "MoonFilter4", false);
  Check(*window, "HiddenFilter", hidden);
  Check(*window, "ObservableFilter", observable);
  std::vector<std::string> args{"mutual", "--moon", "1,2,3", "--format", name.toStdString()};
  if (hidden) {
    args.emplace_back("--hidden");
  }
  if (observable) {
    args.emplace_back("--observable");
  }
  const std::vector<std::string> span = SpanOptions(settings, 7, "2026-12-24 00:00");
  args.insert(args.end(), span.begin(), span.end());
  const std::string expected = Run(args);
  QVERIFY(expected.size() > 200);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mutual.") + name);
  const QString failure = window->exportTo(path, EventsWindow::Rows::MutualEvents,
                                           static_cast<EventsWindow::Format>(format));
  QCOMPARE(failure, QString());
  QCOMPARE(ReadAll(path), QByteArray::fromStdString(expected));
}

void EventsWindowTest::copyOfMutualRowsGivesTheCommandLinesLines() {
  ListSettings settings = Seoul();
  settings.redSpotLongitude.reset();
  const auto window = Open(settings, 7, MutualMoment);
  Check(*window, "HiddenFilter", true);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QTableView& table = window->table();
  table.setFocus();
  table.clearSelection();
  for (const int row : ShownMutualRows(*window)) {
    table.selectionModel()->select(table.model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
  std::vector<std::string> args{"mutual", "--hidden"};
  const std::vector<std::string> span = SpanOptions(settings, 7, "2026-12-24 00:00");
  args.insert(args.end(), span.begin(), span.end());
  QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(Run(args)));
  // One of each, in the table's order: the moon's event comes first there.
  table.clearSelection();
  const std::vector<int> mutuals = ShownMutualRows(*window);
  const int mutual = mutuals.front();
  int moonEvent = 0;
  while (std::find(mutuals.begin(), mutuals.end(), moonEvent) != mutuals.end()) {
    ++moonEvent;
  }
  table.selectRow(mutual);
  table.selectionModel()->select(table.model()->index(moonEvent, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // The mutual event's line under its header, as `jovilabe mutual` writes them, and the
  // moon's event's line before or after them as the table has it.
  QCOMPARE(lines.size(), 3);
  const qsizetype header = mutual < moonEvent ? 0 : 1;
  const qsizetype moonLine = mutual < moonEvent ? 2 : 0;
  QVERIFY(lines[moonLine].contains(
      table.model()->index(moonEvent, EventsTableModel::Event).data().toString()));
  QVERIFY(lines[header].startsWith(QStringLiteral("Date ")));
  QVERIFY(lines[header + 1].contains(QStringLiteral(" max ")));
}

void EventsWindowTest::sortingByAColumnOrdersByWhatItShows_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("order");
  QTest::newRow("time") << int{EventsTableModel::Time} << int{Qt::AscendingOrder};
  // The moons by number, the Red Spot after Callisto.
  QTest::newRow("moon") << int{EventsTableModel::Moon} << int{Qt::AscendingOrder};
  QTest::newRow("moon, descending") << int{EventsTableModel::Moon} << int{Qt::DescendingOrder};
  // Altitudes by their numbers, not their texts ("-50.0°" below "-5.0°", "9.0°" below "10.0°").
  QTest::newRow("Jupiter's altitude")
      << int{EventsTableModel::JupiterAltitude} << int{Qt::AscendingOrder};
  QTest::newRow("the Sun's altitude")
      << int{EventsTableModel::SunAltitude} << int{Qt::AscendingOrder};
  QTest::newRow("the Sun's altitude, descending")
      << int{EventsTableModel::SunAltitude} << int{Qt::DescendingOrder};
}

void EventsWindowTest::sortingByAColumnOrdersByWhatItShows() {
  QFETCH(int, column);
  QFETCH(int, order);
  const auto window = Open(Seoul());
  window->table().sortByColumn(column, static_cast<Qt::SortOrder>(order));
  const QAbstractItemModel& shown = *window->table().model();
  // The value a reader takes from the cell.
  const auto value = [&](int row) -> double {
    const QModelIndex index = shown.index(row, column);
    const QString text = index.data().toString();
    switch (column) {
      case EventsTableModel::Time:
        return static_cast<double>(index.data(EventsTableModel::UtcRole).toLongLong());
      case EventsTableModel::Moon:
        return text == QStringLiteral("Red Spot") ? 5 : text.section(' ', 0, 0).toInt();
      default:
        return text.chopped(1).toDouble();  // less the degree sign
    }
  };
  QVERIFY(shown.rowCount() > 10);
  const double sign = order == Qt::AscendingOrder ? 1 : -1;
  double lowest = value(0);
  double highest = value(0);
  for (int row = 1; row < shown.rowCount(); ++row) {
    QVERIFY2(sign * value(row - 1) <= sign * value(row),
             qPrintable(QStringLiteral("row %1: %2 after %3")
                            .arg(row)
                            .arg(shown.index(row, column).data().toString(),
                                 shown.index(row - 1, column).data().toString())));
    lowest = std::min(lowest, value(row));
    highest = std::max(highest, value(row));
  }
  // The span holds what a sort by the texts would put in the wrong order.
  if (column == EventsTableModel::Moon) {
    QCOMPARE(std::max(value(0), value(shown.rowCount() - 1)), 5.0);
  } else if (column == EventsTableModel::SunAltitude) {
    QVERIFY(lowest < -10 && highest > 10);
  }
}

void EventsWindowTest::lastColumnReachesTheViewsEdge() {
  // With a site and without: the columns fill the view, leaving no grey margin, and the
  // event's column, not the last one, takes the room left.
  for (const ListSettings& settings : {Seoul(), ListSettings{}}) {
    const auto window = Open(settings);
    window->resize(1400, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QHeaderView& header = *window->table().horizontalHeader();
    int last = EventsTableModel::ColumnCount - 1;
    while (header.isSectionHidden(last)) {
      --last;
    }
    QCOMPARE(header.sectionViewportPosition(last) + header.sectionSize(last),
             window->table().viewport()->width());
    QCOMPARE(header.sectionResizeMode(EventsTableModel::Event), QHeaderView::Stretch);
    QVERIFY(header.sectionSize(last) < header.sectionSize(EventsTableModel::Event));
  }
}

void EventsWindowTest::aCommaDecimalLocaleChangesNoFigure() {
  // The rows, the night header, a copy and every export are the same bytes under a locale that
  // writes a decimal comma as under the C locale, where the command line runs.
  const auto window = Open(Seoul(), 7, MutualMoment);
  const auto everything = [&] {
    window->listFromWindowTime();
    QStringList texts{window->findChild<QLabel*>("NightText")->text()};
    const QAbstractItemModel& shown = *window->table().model();
    for (int row = 0; row < shown.rowCount(); ++row) {
      for (int column = 0; column < shown.columnCount(); ++column) {
        texts << shown.index(row, column).data().toString();
      }
    }
    window->table().selectAll();
    texts << window->selectionText();
    for (const auto rows : {EventsWindow::Rows::MoonEvents, EventsWindow::Rows::MutualEvents,
                            EventsWindow::Rows::RedSpotTransits}) {
      for (const auto format : {EventsWindow::Format::Calendar, EventsWindow::Format::Csv,
                                EventsWindow::Format::Json}) {
        texts << QString::fromStdString(window->exportText(rows, format).value_or("(none)"));
      }
    }
    return texts;
  };
  const QStringList before = everything();
  QVERIFY(before.join('\n').contains(QStringLiteral(" mag")));
  test_support::CommaDecimalLocale comma;
  if (!comma.active()) {
    QSKIP("no German locale, and localedef could not compile one");
  }
  const QStringList after = everything();
  QCOMPARE(after.size(), before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    QCOMPARE(after[i], before[i]);
  }
}

void EventsWindowTest::asAPlannerExpects() {
  const auto window = Open(Seoul());
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QTableView& table = window->table();
  // A current row, selected, from the start: Ctrl+C copies it at once.
  QVERIFY(table.currentIndex().isValid());
  QCOMPARE(table.currentIndex().row(), 0);
  QVERIFY(!window->selectionText().isEmpty());
  // The site's button is there with a site too.
  QVERIFY(window->findChild<QPushButton*>("SiteButton")->isVisible());
  // The observable rows in bold, the others not.
  int bold = 0;
  int plain = 0;
  for (int row = 0; row < window->model().rowCount(); ++row) {
    const bool observable = window->model().row(row).observable;
    const QFont font = window->model().index(row, 0).data(Qt::FontRole).value<QFont>();
    QCOMPARE(font.bold(), observable);
    ++(observable ? bold : plain);
  }
  QVERIFY(bold > 0 && plain > 0);
  // Every header says what it holds in a tooltip.
  for (int column = 0; column < EventsTableModel::ColumnCount; ++column) {
    QVERIFY(
        !window->model().headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
  }
  // The header from the keyboard: the current column sorts, again the other way round.
  table.setFocus();
  table.setCurrentIndex(table.model()->index(2, EventsTableModel::Moon));
  QTest::keyClick(&table, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), int{EventsTableModel::Moon});
  QCOMPARE(table.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
  QTest::keyClick(&table, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(table.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  // Narrower than 860 pixels, no filter's text cut short there.
  QVERIFY2(window->minimumSizeHint().width() < 860,
           qPrintable(QString::number(window->minimumSizeHint().width())));
  window->resize(window->minimumSizeHint().width(), window->height());
  QCoreApplication::processEvents();
  for (const QCheckBox* box : window->findChildren<QCheckBox*>()) {
    QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
  }
  // Escape closes it, as a dialog closes.
  QTest::keyClick(&table, Qt::Key_Escape);
  QVERIFY(!window->isVisible());
}

void EventsWindowTest::aLineStartsEachNight() {
  // Three days from 18:00: a line above the first row of each night after the first (noon to
  // noon, local), drawn in the view, while the list runs in time order only.
  const auto window = Open(Seoul(), 3);
  window->resize(1000, 2000);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QTableView& table = window->table();
  const QAbstractItemModel& shown = *table.model();
  const auto nightOf = [&](int row) {
    const qint64 utc = shown.index(row, 0).data(EventsTableModel::UtcRole).toLongLong();
    const qint64 local = utc + test_support::ZoneDatabase("Asia/Seoul").AtUtc(utc).offset;
    return static_cast<qint64>(std::floor((static_cast<double>(local) - 43200.0) / 86400.0));
  };
  const QImage shot = table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb line = table.palette().color(QPalette::Highlight).rgb();
  int lines = 0;
  for (int row = 1; row < shown.rowCount(); ++row) {
    const bool starts = nightOf(row) != nightOf(row - 1);
    QCOMPARE(window->startsANight(row), starts);
    const int y = table.rowViewportPosition(row) + 1;
    if (y < shot.height()) {
      // A pixel of the event's column, away from its text, on the row's top line.
      const int x = table.columnViewportPosition(EventsTableModel::Event) +
                    table.columnWidth(EventsTableModel::Event) - 4;
      QCOMPARE(shot.pixel(x, y) == line, starts);
    }
    lines += starts ? 1 : 0;
  }
  QVERIFY(lines >= 2);  // the nights of the 10th, 11th and 12th, and the 13th after noon
  QVERIFY(!window->startsANight(0));
  table.sortByColumn(EventsTableModel::Moon, Qt::AscendingOrder);
  for (int row = 0; row < shown.rowCount(); ++row) {
    QVERIFY(!window->startsANight(row));
  }
}

void EventsWindowTest::aDisabledRedSpotBoxShowsNoTick() {
  auto settings = std::make_shared<ListSettings>(Seoul());
  settings->redSpotLongitude.reset();
  EventsWindow window([] { return FirstMoment; }, [] { return Present; },
                      [settings] {
                        return SettingsRead{*settings, {}};
                      });
  window.listFromWindowTime();
  auto* box = window.findChild<QCheckBox*>("RedSpotFilter");
  QVERIFY(!box->isEnabled());
  QVERIFY(!box->isChecked());
  // With the longitude it applies, ticked as it was.
  settings->redSpotLongitude = 70;
  window.reloadSettings();
  QVERIFY(box->isEnabled() && box->isChecked());
  // Unticked by the user, it stays so across a spell without the longitude.
  box->setChecked(false);
  settings->redSpotLongitude.reset();
  window.reloadSettings();
  QVERIFY(!box->isEnabled() && !box->isChecked());
  settings->redSpotLongitude = 70;
  window.reloadSettings();
  QVERIFY(box->isEnabled() && !box->isChecked());
}

void EventsWindowTest::errorBarsSortByTheirMinutes() {
  // A week of mutual events with error bars from under a minute to half an hour (2098, past
  // the years the moons are corrected for): "±34.1 min" after "±5.8 min", as the numbers go,
  // not as the texts would.
  const auto window = Open(Seoul(), 7, CivilSeconds(2098, 2, 1, 0, 0, 0));
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    window->table().sortByColumn(EventsTableModel::Uncertainty, order);
    const QAbstractItemModel& shown = *window->table().model();
    QVERIFY(shown.rowCount() > 10);
    const auto minutes = [&](int row) {
      return NumberAfter(shown.index(row, EventsTableModel::Uncertainty).data().toString(),
                         QStringLiteral("±"));
    };
    const double sign = order == Qt::AscendingOrder ? 1 : -1;
    double lowest = minutes(0);
    double highest = minutes(0);
    for (int row = 1; row < shown.rowCount(); ++row) {
      QVERIFY2(sign * minutes(row - 1) <= sign * minutes(row),
               qPrintable(QStringLiteral("row %1: %2 after %3")
                              .arg(row)
                              .arg(minutes(row))
                              .arg(minutes(row - 1))));
      lowest = std::min(lowest, minutes(row));
      highest = std::max(highest, minutes(row));
    }
    // What a sort by the texts would misplace: one figure of two digits before the point, one
    // of one digit above 1.
    QVERIFY(highest >= 10);
    QVERIFY(lowest < 1);
  }
}

void EventsWindowTest::columnsStillFillTheViewAfterARelist() {
  // After a relist of any kind (more days, a site given or taken away) the columns fill the
  // view as at first, and a click on a header sorts by the column drawn there.
  auto settings = std::make_shared<ListSettings>(Seoul());
  EventsWindow window([] { return FirstMoment; }, [] { return Present; },
                      [settings] {
                        return SettingsRead{*settings, {}};
                      });
  window.listFromWindowTime();
  window.resize(1200, 500);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QHeaderView& header = *window.table().horizontalHeader();
  const auto fills = [&] {
    int last = EventsTableModel::ColumnCount - 1;
    while (header.isSectionHidden(last)) {
      --last;
    }
    return header.sectionViewportPosition(last) + header.sectionSize(last) ==
           window.table().viewport()->width();
  };
  QVERIFY(fills());
  const std::array<std::function<void()>, 4> relists{
      [&] { window.findChild<QSpinBox*>("DaysBox")->setValue(5); },
      [&] {
        *settings = ListSettings{};
        window.reloadSettings();
      },
      [&] {
        *settings = Seoul();
        window.reloadSettings();
      },
      [&] { window.listFromWindowTime(); },
  };
  for (std::size_t i = 0; i < relists.size(); ++i) {
    relists.at(i)();
    QCoreApplication::processEvents();
    QVERIFY2(fills(), qPrintable(QStringLiteral("after relist %1").arg(i)));
    QCOMPARE(header.sectionResizeMode(EventsTableModel::Event), QHeaderView::Stretch);
    for (const int column : {EventsTableModel::Moon, EventsTableModel::Uncertainty}) {
      const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                          header.height() / 2);
      QCOMPARE(header.logicalIndexAt(middle), column);
      QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
      QCOMPARE(header.sortIndicatorSection(), column);
    }
  }
}

void EventsWindowTest::withoutASiteTheSiteColumnsAndFiltersDoNotApply() {
  const auto window = Open(ListSettings{});
  const QTableView& table = window->table();
  QVERIFY(!table.isColumnHidden(EventsTableModel::Time));
  QVERIFY(table.isColumnHidden(EventsTableModel::JupiterAltitude));
  QVERIFY(table.isColumnHidden(EventsTableModel::SunAltitude));
  QVERIFY(table.isColumnHidden(EventsTableModel::Observable));
  QVERIFY(!window->findChild<QCheckBox*>("ObservableFilter")->isEnabled());
  QVERIFY(!window->findChild<QCheckBox*>("RedSpotFilter")->isEnabled());
  // A line says what a site gives, with a button that opens the site dialog.
  QVERIFY(!window->findChild<QLabel*>("SiteHint")->isHidden());
  QVERIFY(window->findChild<QLabel*>("NightText")->isHidden());
  QSignalSpy asked(window.get(), &EventsWindow::siteDialogRequested);
  window->findChild<QPushButton*>("SiteButton")->click();
  QCOMPARE(asked.count(), 1);
  // A ticked "Observable only" left over from a site does not empty the list.
  const auto seoul = Open(Seoul());
  Check(*seoul, "ObservableFilter", true);
  const int observable = seoul->table().model()->rowCount();
  QVERIFY(observable < seoul->model().rowCount());
}

void EventsWindowTest::nightHeaderIsTonightsNight() {
  const auto window = Open(Seoul());
  const QString night = window->findChild<QLabel*>("NightText")->text();
  // tonight's text up to its list: the site, dusk, dawn and Jupiter.
  const std::string tonight = Run({"tonight", "--lat", "37.57", "--lon", "126.98", "--elevation",
                                   "38", "--tz", "Asia/Seoul", "--date", "2027-01-10"});
  const std::string head = tonight.substr(0, tonight.find("\n\n"));
  QCOMPARE(night, QString::fromStdString(head));
  QVERIFY(night.startsWith(QStringLiteral("Night at 37.57° N, 126.98° E\nDusk")));
  QVERIFY(window->findChild<QLabel*>("SiteHint")->isHidden());
}

void EventsWindowTest::nightHeaderNamesTheWindowsMomentNotNow() {
  // Opened at 23:00 in Seoul, after dusk: the list starts at the window's moment, which is
  // not the present (Present), so the header calls it "From", not "Now".
  const auto window = Open(Seoul(), 3, CivilSeconds(2027, 1, 10, 14, 0, 0));
  const QString night = window->findChild<QLabel*>("NightText")->text();
  const test_support::ZoneDatabase seoul("Asia/Seoul");
  const std::string from = "\nFrom     " + seoul.MinuteLine(CivilSeconds(2027, 1, 10, 14, 0, 0)) +
                           "  (it is dark: listed from then)\n";
  QVERIFY2(night.contains(QString::fromStdString(from)), qPrintable(night));
  QVERIFY(!night.contains(QStringLiteral("Now")));
}

void EventsWindowTest::exportWritesTheCommandLinesBytes_data() {
  QTest::addColumn<bool>("site");
  QTest::addColumn<bool>("transits");
  QTest::addColumn<int>("format");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("hidden");  // the hidden events listed too
  const auto Calendar = static_cast<int>(EventsWindow::Format::Calendar);
  const auto Csv = static_cast<int>(EventsWindow::Format::Csv);
  const auto Json = static_cast<int>(EventsWindow::Format::Json);
  QTest::newRow("iCalendar from Seoul") << true << false << Calendar << "ics" << true;
  QTest::newRow("CSV from Seoul") << true << false << Csv << "csv" << true;
  QTest::newRow("JSON from Seoul") << true << false << Json << "json" << true;
  QTest::newRow("iCalendar without a site") << false << false << Calendar << "ics" << true;
  QTest::newRow("CSV without a site") << false << false << Csv << "csv" << true;
  // The calendar joins a passage's contacts across the hidden ones it does not write.
  QTest::newRow("iCalendar of the seen events") << true << false << Calendar << "ics" << false;
  QTest::newRow("CSV of the seen events") << true << false << Csv << "csv" << false;
  QTest::newRow("Red Spot iCalendar from Seoul") << true << true << Calendar << "ics" << true;
  QTest::newRow("Red Spot CSV from Seoul") << true << true << Csv << "csv" << true;
  QTest::newRow("Red Spot JSON without a site") << false << true << Json << "json" << true;
}

void EventsWindowTest::exportWritesTheCommandLinesBytes() {
  QFETCH(bool, site);
  QFETCH(bool, transits);
  QFETCH(int, format);
  QFETCH(QString, name);
  QFETCH(bool, hidden);
  ListSettings settings = Seoul();
  if (!site) {
    settings.site.reset();
  }
  const auto window = Open(settings, 2);
  Check(*window, "MoonFilter2", false);
  Check(*window, "HiddenFilter", hidden);
  std::vector<std::string> args = transits ? std::vector<std::string>{"grs", "--longitude", "70"}
                                           : std::vector<std::string>{"events", "--moon", "1,3,4"};
  if (hidden && !transits) {
    args.emplace_back("--hidden");
  }
  args.insert(args.end(), {"--format", name.toStdString()});
  const std::vector<std::string> span = SpanOptions(settings, 2);
  args.insert(args.end(), span.begin(), span.end());
  const std::string expected = Run(args);
  QVERIFY(expected.size() > 200);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.") + name);
  const QString failure = window->exportTo(
      path, transits ? EventsWindow::Rows::RedSpotTransits : EventsWindow::Rows::MoonEvents,
      static_cast<EventsWindow::Format>(format));
  QCOMPARE(failure, QString());
  QCOMPARE(ReadAll(path), QByteArray::fromStdString(expected));
}

void EventsWindowTest::exportToAnUnwritablePlaceSaysWhyAndWritesNothing() {
  const auto window = Open(Seoul(), 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("no such folder/list.ics"));
  const QString failure =
      window->exportTo(path, EventsWindow::Rows::MoonEvents, EventsWindow::Format::Calendar);
  QVERIFY(!failure.isEmpty());
  QVERIFY(!QFile::exists(path));
  QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void EventsWindowTest::aTypedExtensionNamesTheFormat_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<int>("written");
  using F = EventsWindow::Format;
  QTest::newRow("typed.csv, the calendar's filter")
      << "typed.csv" << int(F::Calendar) << int(F::Csv);
  QTest::newRow("typed.JSON, the CSV filter") << "typed.JSON" << int(F::Csv) << int(F::Json);
  QTest::newRow("typed.ics, the JSON filter") << "typed.ics" << int(F::Json) << int(F::Calendar);
  QTest::newRow("notes.txt, the CSV filter") << "notes.txt" << int(F::Csv) << int(F::Csv);
  QTest::newRow("a name without one, the JSON filter") << "plain" << int(F::Json) << int(F::Json);
}

void EventsWindowTest::aTypedExtensionNamesTheFormat() {
  QFETCH(QString, name);
  QFETCH(int, chosen);
  QFETCH(int, written);
  QCOMPARE(int(EventsWindow::FormatForFile(name, static_cast<EventsWindow::Format>(chosen))),
           written);
}

void EventsWindowTest::exportStartsAtHomeThenInTheLastFolder() {
  // Through the dialog itself: it opens in the home folder, a name typed there with the CSV
  // extension under the calendar's filter is written as CSV, and the next export opens in the
  // folder of that file.
  QTemporaryDir home;
  QVERIFY(home.isValid());
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("lists")));
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  const auto window = Open(Seoul());
  qputenv("HOME", savedHome);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QStringList opened;
  const auto answer = [&](const QString& typed) {
    QTimer::singleShot(0, this, [&opened, typed] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      opened << dialog->directory().absolutePath();
      const QString calendar = dialog->nameFilters().first();
      QVERIFY2(calendar.contains(QStringLiteral("iCalendar")), qPrintable(calendar));
      dialog->selectNameFilter(calendar);
      dialog->selectFile(typed);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    window->findChild<QPushButton*>("ExportButton")->click();
  };
  const QString typed = QDir(home.path()).filePath(QStringLiteral("lists/typed.csv"));
  answer(typed);
  QCOMPARE(opened.value(0), QDir(home.path()).absolutePath());
  std::vector<std::string> args{"events", "--format", "csv"};
  const std::vector<std::string> span = SpanOptions(Seoul(), 3);
  args.insert(args.end(), span.begin(), span.end());
  QCOMPARE(ReadAll(typed), QByteArray::fromStdString(Run(args)));
  answer(QDir(home.path()).filePath(QStringLiteral("lists/again.ics")));
  QCOMPARE(opened.value(1), QDir(home.path()).filePath(QStringLiteral("lists")));
  QVERIFY(ReadAll(QDir(home.path()).filePath(QStringLiteral("lists/again.ics")))
              .startsWith("BEGIN:VCALENDAR"));
}

void EventsWindowTest::everyKindGoesIntoOneCalendar() {
  // The moons' events, the mutual events and the Red Spot's transits shown, in one calendar:
  // the VEVENTs of the three calendars, one VCALENDAR around them.
  const auto window = Open(Seoul(), 4, MutualMoment);
  Check(*window, "HiddenFilter", true);
  const auto uids = [](const std::string& calendar) {
    QStringList found;
    for (const QString& line : QString::fromStdString(calendar).split(QStringLiteral("\r\n"))) {
      if (line.startsWith(QStringLiteral("UID:"))) {
        found << line;
      }
    }
    found.sort();
    return found;
  };
  QStringList each;
  for (const auto rows : {EventsWindow::Rows::MoonEvents, EventsWindow::Rows::MutualEvents,
                          EventsWindow::Rows::RedSpotTransits}) {
    const QStringList some = uids(*window->exportText(rows, EventsWindow::Format::Calendar));
    QVERIFY(!some.isEmpty());
    each << some;
  }
  each.sort();
  const std::string all =
      *window->exportText(EventsWindow::Rows::Everything, EventsWindow::Format::Calendar);
  QCOMPARE(uids(all), each);
  QCOMPARE(QString::fromStdString(all).count(QStringLiteral("BEGIN:VCALENDAR")), 1);
  QVERIFY(!window->exportText(EventsWindow::Rows::Everything, EventsWindow::Format::Csv));
}

void EventsWindowTest::copyGivesTheCommandLinesTextLines() {
  ListSettings settings = Seoul();
  settings.redSpotLongitude.reset();
  const auto window = Open(settings);
  Check(*window, "MutualFilter", false);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QTableView& table = window->table();
  table.setFocus();
  // Everything: the command line's whole text list.
  QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
  std::vector<std::string> args{"events"};
  const std::vector<std::string> span = SpanOptions(settings, 3);
  args.insert(args.end(), span.begin(), span.end());
  QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(Run(args)));
  // Two rows: the command line's lines of those two events.
  table.clearSelection();
  table.selectRow(2);
  table.selectionModel()->select(table.model()->index(4, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 2);
  QVERIFY(lines[0].startsWith(table.model()->index(2, 0).data().toString().section(' ', 0, 0)));
  QVERIFY(lines[1].contains(table.model()->index(4, EventsTableModel::Event).data().toString()));
}

void EventsWindowTest::copyKeepsTheTablesOrder_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("order");
  QTest::newRow("by time") << int{EventsTableModel::Time} << int{Qt::AscendingOrder};
  QTest::newRow("by moon, descending") << int{EventsTableModel::Moon} << int{Qt::DescendingOrder};
}

void EventsWindowTest::copyKeepsTheTablesOrder() {
  // The moons' events, the mutual events and the Red Spot's transits mixed: each copied line
  // stands where its row stands in the table.
  QFETCH(int, column);
  QFETCH(int, order);
  const auto window = Open(Seoul(), 4, MutualMoment);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QTableView& table = window->table();
  table.sortByColumn(column, static_cast<Qt::SortOrder>(order));
  table.setFocus();
  QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
  QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Date ")); });
  const QAbstractItemModel& shown = *table.model();
  QCOMPARE(lines.size(), shown.rowCount());
  std::set<EventsTableModel::Kind> kinds;
  int kindChanges = 0;
  for (int row = 0; row < shown.rowCount(); ++row) {
    const QModelIndex index = shown.index(row, EventsTableModel::Time);
    const EventsTableModel::Row& r = window->model().row(window->filter().mapToSource(index).row());
    kinds.insert(r.kind);
    if (row > 0 &&
        window->model().row(window->filter().mapToSource(shown.index(row - 1, 0)).row()).kind !=
            r.kind) {
      ++kindChanges;
    }
    // "2026-12-24 Thu 05:07 KST": the line has its date and its minute, a mutual event's as its
    // greatest phase to the second ("max 05:06:41") rounds to it.
    const QStringList time = index.data().toString().split(' ');
    QString minute = time[2];
    if (r.kind == EventsTableModel::Kind::Mutual) {
      const qsizetype at = lines[row].indexOf(QStringLiteral("max "));
      const QTime greatest =
          QTime::fromString(lines[row].mid(at + 4, 8), QStringLiteral("HH:mm:ss"));
      minute = greatest.addSecs(30).toString(QStringLiteral("HH:mm"));
      QVERIFY(at > 0 && greatest.isValid());
    }
    QVERIFY2(lines[row].startsWith(time[0]) && minute == time[2] &&
                 (r.kind == EventsTableModel::Kind::Mutual || lines[row].contains(time[2])),
             qPrintable(QStringLiteral("row %1 (%2) copied as %3")
                            .arg(row)
                            .arg(index.data().toString(), lines[row])));
    QCOMPARE(lines[row].contains(shown.index(row, EventsTableModel::Moon).data().toString()), true);
  }
  // The case shows the fault: every kind, interleaved.
  QCOMPARE(kinds.size(), std::size_t{3});
  QVERIFY(kindChanges > 3);
}

void EventsWindowTest::activatingARowShowsItsMomentInRealTime_data() {
  QTest::addColumn<bool>("byKey");
  QTest::addColumn<bool>("mutual");  // a mutual event's row, at its greatest phase
  QTest::newRow("double-click") << false << false;
  QTest::newRow("Enter") << true << false;
  QTest::newRow("double-click on a mutual event") << false << true;
  QTest::newRow("Enter on a mutual event") << true << true;
}

void EventsWindowTest::activatingARowShowsItsMomentInRealTime() {
  QFETCH(bool, byKey);
  QFETCH(bool, mutual);
  test_support::FakeTimeSource time;
  if (mutual) {
    time.now = *EncodeDateTime(2026, 12, 24, 0, 0, 0, 0);
  }
  MainWindow form(time);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Stepping backwards by 200 minutes a tick first.
  auto* arrows = form.findChild<StepArrows*>("UpDown1");
  for (int i = 0; i < 20; ++i) {
    arrows->click(StepArrows::Button::Prev);
  }
  QCOMPARE(form.clock().StepMinutes(), -200);
  form.contextMenu().findChild<QAction*>("EventsItem")->trigger();
  EventsWindow* window = form.eventsWindow();
  QVERIFY(window != nullptr);
  QVERIFY(window->isVisible());
  QCOMPARE(window->fromUtc(), form.shownUtcSeconds());
  QTableView& table = window->table();
  QVERIFY(table.model()->rowCount() > 5);
  int chosen = 3;
  if (mutual) {
    const std::vector<int> mutuals = ShownMutualRows(*window);
    QVERIFY(mutuals.size() > 1);
    chosen = mutuals[1];
  }
  const QModelIndex row = table.model()->index(chosen, EventsTableModel::Event);
  const qint64 utc = row.data(EventsTableModel::UtcRole).toLongLong();
  if (mutual) {
    // The greatest phase, to the second.
    const int source = window->filter().mapToSource(row).row();
    QCOMPARE(utc,
             window->model().listing().mutuals[window->model().row(source).index].event.maxUtc);
  }
  if (byKey) {
    table.setFocus();
    table.setCurrentIndex(row);
    QTest::keyClick(&table, Qt::Key_Return);
  } else {
    table.scrollTo(row);
    const QPoint centre = table.visualRect(row).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, centre);
  }
  // The event's second, as local time nine hours east of Greenwich, in real time.
  const io::CivilTime local = io::CivilFromSeconds(utc + (9 * 3600));
  const DateTimeFields fields = form.clock().Fields();
  QCOMPARE(
      fields,
      (DateTimeFields{
          static_cast<std::uint16_t>(local.year), static_cast<std::uint16_t>(local.month),
          static_cast<std::uint16_t>(local.day), static_cast<std::uint16_t>(local.hour),
          static_cast<std::uint16_t>(local.minute), static_cast<std::uint16_t>(local.second), 0}));
  QCOMPARE(form.shownUtcSeconds(), utc);
  QCOMPARE(form.clock().StepMinutes(), 0);
  QCOMPARE(arrows->position(), 0);
  QCOMPARE(form.findChild<QLabel*>("Label3")->text(), QStringLiteral("Real time"));
  // The clock runs on from the event in real time.
  time.steady += test_support::OneSecondNs;
  test_support::FireTimer(*form.findChild<QTimer*>("Timer1"));
  QCOMPARE(form.shownUtcSeconds(), utc + 1);
}

void EventsWindowTest::reopeningBringsBackTheSameWindow() {
  test_support::FakeTimeSource time;
  MainWindow form(time);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(form.eventsWindow() == nullptr);  // made on first use only
  QAction* open = form.contextMenu().findChild<QAction*>("EventsItem");
  open->trigger();
  EventsWindow* window = form.eventsWindow();
  const std::int64_t first = window->fromUtc();
  window->move(window->pos() + QPoint(13, 17));
  const QPoint place = window->pos();
  // Open: the menu brings it to the front as it is, listing from where it did.
  time.steady += 90 * test_support::OneSecondNs;
  test_support::FireTimer(*form.findChild<QTimer*>("Timer1"));
  open->trigger();
  QCOMPARE(form.eventsWindow(), window);
  QCOMPARE(window->fromUtc(), first);
  // Closed and opened again: the same window where it was, listing from the moment shown.
  window->close();
  QVERIFY(!window->isVisible());
  open->trigger();
  QCOMPARE(form.eventsWindow(), window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->pos(), place);
  QCOMPARE(window->fromUtc(), form.shownUtcSeconds());
  QVERIFY(window->fromUtc() > first);
  // "From the window's time" takes the main window's moment again.
  time.steady += 30 * test_support::OneSecondNs;
  test_support::FireTimer(*form.findChild<QTimer*>("Timer1"));
  window->findChild<QPushButton*>("FromWindowTimeButton")->click();
  QCOMPARE(window->fromUtc(), form.shownUtcSeconds());
}

void EventsWindowTest::closingTheMainWindowEndsTheProgramWithTheListOpen() {
  test_support::FakeTimeSource time;
  MainWindow form(time);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QAction* open = form.contextMenu().findChild<QAction*>("EventsItem");
  open->trigger();
  QVERIFY(QGuiApplication::quitOnLastWindowClosed());
  // In the program's loop: the list closing leaves it running, the main window closing with
  // the list open again ends it.
  QTimer stop;
  stop.setSingleShot(true);
  bool stopped = false;
  connect(&stop, &QTimer::timeout, this, [&stopped] {
    stopped = true;
    QCoreApplication::quit();
  });
  bool reopened = false;
  QTimer::singleShot(0, &form, [&form] { form.eventsWindow()->close(); });
  QTimer::singleShot(100, &form, [&] {
    open->trigger();
    reopened = form.eventsWindow()->isVisible();
  });
  QTimer::singleShot(200, &form, [&form] { form.close(); });
  stop.start(3000);
  QApplication::exec();
  QVERIFY(reopened);
  QVERIFY(!stopped);
}

void EventsWindowTest::exportNeverOverwritesTheConfiguration() {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("jovilabe.ini"));
  QFile file(config);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("lat = 37.57\nlon = 126.98\n");
  file.close();
  const EventsWindow window([] { return FirstMoment; }, [] { return Present; },
                            [] {
                              return SettingsRead{Seoul(), {}};
                            },
                            config.toStdString());
  const QString failure =
      window.exportTo(config, EventsWindow::Rows::MoonEvents, EventsWindow::Format::Csv);
  QVERIFY(failure.contains(QStringLiteral("configuration file")));
  QCOMPARE(ReadAll(config), QByteArray("lat = 37.57\nlon = 126.98\n"));
}

void EventsWindowTest::keyboardReachesEveryControlInOrder() {
  const auto window = Open(ListSettings{});
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.get()));
  // The list has the focus when the window opens; Tab then goes round every control.
  QCOMPARE(QApplication::focusWidget(), &window->table());
  QCOMPARE(window->table().accessibleName(), QStringLiteral("Events"));
  QStringList order;
  for (int i = 0; i < 15; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // A spin box's focus sits in its line edit.
    order << (focus->objectName().isEmpty() && focus->parentWidget() != nullptr
                  ? focus->parentWidget()->objectName()
                  : focus->objectName());
  }
  // Without a site the observable filter is off and left out; Red Spot too, with no longitude.
  QCOMPARE(order, (QStringList{"ExportButton", "CloseButton", "DaysBox", "FromWindowTimeButton",
                               "MoonFilter1", "MoonFilter2", "MoonFilter3", "MoonFilter4",
                               "HiddenFilter", "MutualFilter", "SlightMutualFilter", "SiteButton",
                               "EventsTable", "ExportButton", "CloseButton"}));
}

void EventsWindowTest::aMomentBeyondTheForecastSaysSo_data() {
  QTest::addColumn<qint64>("moment");
  QTest::addColumn<qint64>("listedFrom");
  QTest::addColumn<bool>("beyond");
  QTest::newRow("the year 500") << qint64{CivilSeconds(500, 6, 1, 0, 0, 0)}
                                << qint64{events::EarliestUtcSeconds} << true;
  QTest::newRow("the first second")
      << qint64{events::EarliestUtcSeconds} << qint64{events::EarliestUtcSeconds} << false;
  QTest::newRow("the last second")
      << qint64{events::LatestUtcSeconds} << qint64{events::LatestUtcSeconds} << false;
  QTest::newRow("the year 3500") << qint64{CivilSeconds(3500, 1, 1, 0, 0, 0)}
                                 << qint64{events::LatestUtcSeconds} << true;
}

void EventsWindowTest::aMomentBeyondTheForecastSaysSo() {
  QFETCH(qint64, moment);
  QFETCH(qint64, listedFrom);
  QFETCH(bool, beyond);
  EventsWindow window([moment] { return std::int64_t{moment}; }, [] { return Present; },
                      [] { return SettingsRead{}; });
  window.listFromWindowTime();
  QCOMPARE(window.fromUtc(), std::int64_t{moment});
  QCOMPARE(window.model().listing().fromUtc, std::int64_t{listedFrom});
  QVERIFY(window.model().listing().toUtc <= events::LatestUtcSeconds + 1);
  const QString status = window.findChild<QLabel*>("StatusText")->text();
  QCOMPARE(status.contains(QStringLiteral("covers 1130-04-05 to 2762-09-26")), beyond);
}

void EventsWindowTest::timesAreInTheNamedZoneElseTzs_data() {
  QTest::addColumn<QString>("name");  // the place's tz; empty: none
  QTest::addColumn<bool>("found");
  QTest::addColumn<QString>("shownIn");  // the zone the list is in: the place's, else TZ's
  QTest::newRow("named") << "Asia/Seoul" << true << "Asia/Seoul";
  QTest::newRow("none named: TZ's") << "" << true << "America/New_York";
  QTest::newRow("no such zone: TZ's") << "Mars/Olympus_Mons" << false << "America/New_York";
  QTest::newRow("not a zone's name") << "../../etc/passwd" << false << "America/New_York";
}

void EventsWindowTest::timesAreInTheNamedZoneElseTzs() {
  QFETCH(QString, name);
  QFETCH(bool, found);
  QFETCH(QString, shownIn);
  // What the tz database says of that zone at the list's first moment.
  std::int32_t offset = 0;
  QString from;
  {
    const test_support::ZoneDatabase database(shownIn.toStdString());
    offset = database.AtUtc(FirstMoment).offset;
    from = QString::fromStdString(database.LocalText(FirstMoment, "From %Y-%m-%d %H:%M:%S "));
  }
  const bool hadTz = qEnvironmentVariableIsSet("TZ");
  const QByteArray tz = qgetenv("TZ");
  const auto restore = qScopeGuard([&] {
    if (hadTz) {
      qputenv("TZ", tz);
    } else {
      qunsetenv("TZ");
    }
  });
  qputenv("TZ", "America/New_York");
  const std::optional<std::string> zone =
      name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString());
  const ListZone listZone(zone);
  QCOMPARE(listZone.Found(), found);
  QCOMPARE(listZone.Rules().OffsetAt(FirstMoment), offset);

  ListSettings settings = Seoul();
  settings.timeZone = zone;
  const auto window = Open(settings, 1);
  QCOMPARE(window->findChild<QLabel*>("FromText")->text(), from);
  const QLabel* hint = window->findChild<QLabel*>("SiteHint");
  QCOMPARE(hint->isHidden(), found);
  QCOMPARE(hint->text().startsWith(QStringLiteral("No time zone named")), !found);
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::EventsWindowTest)
#include "events_window_test.moc"
