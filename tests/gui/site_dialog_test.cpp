// The observing place's dialog: it saves what the command line reads back, keeps the file's
// comments and other keys, and refuses what the command line refuses, with its message.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <sstream>
#include <thread>

#include "cli/command_line.hpp"
#include "events_table_model.hpp"
#include "events_window.hpp"
#include "gui_fixture.hpp"
#include "io/zone.hpp"
#include "main_window.hpp"
#include "site_dialog.hpp"
#include "site_settings.hpp"
#include "zone_database.hpp"

namespace jovilabe {

namespace {

struct Result {
  int status;
  QString out;
  QString err;
};

// `jovilabe ARGS... --config FILE`, in-process.
Result Run(std::vector<std::string> args, const QString& config) {
  args.insert(args.end(), {"--config", config.toStdString()});
  std::vector<const char*> argv{"jovilabe"};
  for (const std::string& arg : args) {
    argv.push_back(arg.c_str());
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                          {0, ProgramVersion(), config.toStdString(), false, true, std::nullopt});
  return {status, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

}  // namespace

class SiteDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void savesWhatTheCommandLineReadsBackAndKeepsTheRest();
  void refusesWhatTheCommandLineRefuses_data();
  void refusesWhatTheCommandLineRefuses();
  void aRefusedZoneIsSaidUntilTheDialogOpensAgain();
  void aSiteNeedsBothLatitudeAndLongitude();
  void aRefusedFileIsShownAndLeftAlone();
  void escapeClosesWithoutWriting();
  void keepsWhatAnotherProgramSavedMeanwhile();
  void aClearedFieldLeavesTheFile_data();
  void aClearedFieldLeavesTheFile();
  void waitsForTheLockAndReadsTheFileAgainUnderIt();
  void refusesAPlaceAnotherProgramLeftIncomplete();
  void theEventsWindowFollowsTheSavedPlace();
  void refusalsAreShownWhole();
  void theMainWindowShowsTheConfiguredZone();
  void closingGivesTheFocusBackToTheWindowThatAsked();

 private:
  // Opens the dialog through its menu item and runs `inDialog` inside its modal loop.
  void RunDialog(const std::function<void(SiteDialog&)>& inDialog) {
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
      SiteDialog* dialog = form_->siteDialog();
      QVERIFY(dialog != nullptr);
      QVERIFY(dialog->isVisible());
      ran = true;
      inDialog(*dialog);
      if (dialog->isVisible()) {
        dialog->reject();  // a failed check must not leave the modal loop running
      }
    });
    form_->contextMenu().findChild<QAction*>("SiteItem")->trigger();
    QVERIFY(ran);
  }
  static QLineEdit* Field(SiteDialog& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  static QString Message(SiteDialog& dialog, const char* name) {
    const QLabel* label = dialog.findChild<QLabel*>(QString::fromLatin1(name) + "Message");
    return label->isVisible() ? label->text() : QString();
  }
  static void PressSave(SiteDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save),
                      Qt::LeftButton);
  }

  test_support::FakeTimeSource time_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString config_;
  std::unique_ptr<MainWindow> form_;
};

void SiteDialogTest::init() {
  time_ = test_support::FakeTimeSource{};
  dir_ = std::make_unique<QTemporaryDir>();
  // A folder not made yet: the dialog makes it.
  config_ = dir_->filePath(QStringLiteral("jovilabe/jovilabe.ini"));
  form_ = std::make_unique<MainWindow>(
      time_, [](const QUrl&) {}, config_.toStdString());
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void SiteDialogTest::cleanup() {
  form_.reset();
  dir_.reset();
}

void SiteDialogTest::savesWhatTheCommandLineReadsBackAndKeepsTheRest() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  Write(config_, "# the back garden\n; measured with a phone\ngrs-longitude = 70\n");
  QVERIFY(form_->siteDialog() == nullptr);  // made on first use only
  RunDialog([&](SiteDialog& dialog) {
    QCOMPARE(Field(dialog, "RedSpotField")->text(), QStringLiteral("70"));
    QVERIFY(Field(dialog, "LatitudeField")->text().isEmpty());
    Field(dialog, "LatitudeField")->setText(QStringLiteral("37.57"));
    Field(dialog, "LongitudeField")->setText(QStringLiteral(" 126.98"));
    Field(dialog, "ElevationField")->setText(QStringLiteral("+38"));
    dialog.findChild<QComboBox*>("ZoneField")->setEditText(QStringLiteral("Asia/Seoul"));
    PressSave(dialog);
    QVERIFY(!dialog.isVisible());
  });
  const QByteArray text = ReadAll(config_);
  QVERIFY(text.startsWith("# the back garden\n; measured with a phone\ngrs-longitude = 70\n"));
  const Result site = Run({"site"}, config_);
  QCOMPARE(site.err, QString());
  QCOMPARE(site.status, 0);
  QVERIFY2(site.out.contains(QStringLiteral("37.57° N, 126.98° E")), qPrintable(site.out));
  QVERIFY2(site.out.contains(QStringLiteral("38")), qPrintable(site.out));
  QVERIFY2(site.out.contains(QStringLiteral("Asia/Seoul")), qPrintable(site.out));
  QVERIFY2(site.out.contains(QStringLiteral("70")), qPrintable(site.out));

  // And the other way round: what the command line saves, the dialog shows.
  const Result saved =
      Run({"site", "--save", "--lat", "-33.87", "--lon", "151.21", "--tz", "Australia/Sydney"},
          config_);
  QCOMPARE(saved.status, 0);
  RunDialog([&](SiteDialog& dialog) {
    QCOMPARE(Field(dialog, "LatitudeField")->text(), QStringLiteral("-33.87"));
    QCOMPARE(Field(dialog, "LongitudeField")->text(), QStringLiteral("151.21"));
    QCOMPARE(Field(dialog, "ElevationField")->text(), QStringLiteral("38"));
    QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->currentText(),
             QStringLiteral("Australia/Sydney"));
  });
  QVERIFY(ReadAll(config_).startsWith("# the back garden\n; measured with a phone\n"));
}

void SiteDialogTest::refusesWhatTheCommandLineRefuses_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("option");
  QTest::newRow("latitude 91") << "LatitudeField"
                               << "91"
                               << "--lat";
  QTest::newRow("latitude -90.5") << "LatitudeField"
                                  << "-90.5"
                                  << "--lat";
  QTest::newRow("latitude with a comma") << "LatitudeField"
                                         << "37,57"
                                         << "--lat";
  QTest::newRow("longitude 180.01") << "LongitudeField"
                                    << "180.01"
                                    << "--lon";
  QTest::newRow("longitude nan") << "LongitudeField"
                                 << "nan"
                                 << "--lon";
  QTest::newRow("elevation 9001") << "ElevationField"
                                  << "9001"
                                  << "--elevation";
  QTest::newRow("elevation in feet") << "ElevationField"
                                     << "120 ft"
                                     << "--elevation";
  QTest::newRow("Red Spot 361") << "RedSpotField"
                                << "361"
                                << "--grs-longitude";
}

void SiteDialogTest::refusesWhatTheCommandLineRefuses() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, option);
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  const QByteArray before = "# kept\nlat = 10\nlon = 20\n";
  Write(config_, before);
  // The command line's complaint about the same value, after its option and value.
  std::vector<std::string> args{"site", "--lat", "10", "--lon", "20"};
  if (option == "--lat" || option == "--lon") {
    args.at(option == "--lat" ? 2 : 4) = text.toStdString();
  } else {
    args.insert(args.end(), {option.toStdString(), text.toStdString()});
  }
  const Result refused = Run(args, config_);
  QCOMPARE(refused.status, 2);
  const QString prefix = QStringLiteral("jovilabe: %1 \"%2\": ").arg(option, text);
  QVERIFY2(refused.err.startsWith(prefix), qPrintable(refused.err));
  const QString expected = refused.err.mid(prefix.size()).trimmed();

  RunDialog([&](SiteDialog& dialog) {
    dialog.findChild<QLineEdit*>(field)->setText(text);
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Message(dialog, field.toLatin1().constData()), expected);
    QCOMPARE(dialog.findChild<QLineEdit*>(field)->accessibleDescription(), expected);
  });
  QCOMPARE(ReadAll(config_), before);
}

void SiteDialogTest::aRefusedZoneIsSaidUntilTheDialogOpensAgain() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  const QByteArray before = "# kept\nlat = 10\nlon = 20\n";
  Write(config_, before);
  const QString zone = QStringLiteral("Mars/Olympus_Mons");
  // The command line's complaint about the same zone, after its option and value.
  const Result refused = Run({"site", "--save", "--tz", zone.toStdString()}, config_);
  QCOMPARE(refused.status, 2);
  const QString prefix = QStringLiteral("jovilabe: --tz \"%1\": ").arg(zone);
  QVERIFY2(refused.err.startsWith(prefix), qPrintable(refused.err));
  const QString expected = refused.err.mid(prefix.size()).trimmed();

  RunDialog([&](SiteDialog& dialog) {
    dialog.findChild<QComboBox*>("ZoneField")->setEditText(zone);
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Message(dialog, "Zone"), expected);
    QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->accessibleDescription(), expected);
  });
  QCOMPARE(ReadAll(config_), before);
  // Opened again, the dialog starts from the file, with nothing refused yet.
  RunDialog([&](SiteDialog& dialog) {
    QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->currentText(), QString());
    QCOMPARE(Message(dialog, "Zone"), QString());
    QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->accessibleDescription(), QString());
  });
}

void SiteDialogTest::aSiteNeedsBothLatitudeAndLongitude() {
  RunDialog([&](SiteDialog& dialog) {
    Field(dialog, "LatitudeField")->setText(QStringLiteral("37.57"));
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY(Message(dialog, "LongitudeField").contains(QStringLiteral("needs both")));
    Field(dialog, "LatitudeField")->clear();
    Field(dialog, "ElevationField")->setText(QStringLiteral("38"));
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY(!Message(dialog, "ElevationField").isEmpty());
    QVERIFY(Message(dialog, "LongitudeField").isEmpty());
    // A zone or the Red Spot alone is a configuration the command line takes.
    Field(dialog, "ElevationField")->clear();
    Field(dialog, "RedSpotField")->setText(QStringLiteral("70"));
    PressSave(dialog);
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(ReadAll(config_), QByteArray("grs-longitude = 70\n"));
  QCOMPARE(Run({"grs", "--days", "1"}, config_).status, 0);
}

void SiteDialogTest::aRefusedFileIsShownAndLeftAlone() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  const QByteArray before = "# mine\nlatitude = 37.57\nlon = 126.98\n";
  Write(config_, before);
  const Result refused = Run({"site"}, config_);
  QCOMPARE(refused.status, 2);
  RunDialog([&](SiteDialog& dialog) {
    const QString shown = dialog.findChild<QLabel*>("FileMessage")->text();
    // The command line's own line about the file, whole.
    QVERIFY2(shown.startsWith(refused.err.mid(QStringLiteral("jovilabe: ").size()).trimmed()),
             qPrintable(shown + " / " + refused.err));
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  QCOMPARE(ReadAll(config_), before);
  // The events window says so too, and lists without a site.
  form_->contextMenu().findChild<QAction*>("EventsItem")->trigger();
  EventsWindow* window = form_->eventsWindow();
  QCOMPARE(window->settings().problem.substr(0, 20), refused.err.mid(10, 20).toStdString());
  QVERIFY(!window->findChild<QLabel*>("SiteHint")->isHidden());
  QVERIFY(window->table().isColumnHidden(EventsTableModel::JupiterAltitude));
}

void SiteDialogTest::escapeClosesWithoutWriting() {
  RunDialog([&](SiteDialog& dialog) {
    // Screen readers name every field; the latitude has the focus first.
    QCOMPARE(Field(dialog, "LatitudeField")->accessibleName(), QStringLiteral("Latitude"));
    QCOMPARE(Field(dialog, "LongitudeField")->accessibleName(), QStringLiteral("Longitude"));
    QCOMPARE(Field(dialog, "ElevationField")->accessibleName(), QStringLiteral("Elevation"));
    QCOMPARE(Field(dialog, "RedSpotField")->accessibleName(), QStringLiteral("Red Spot longitude"));
    QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->accessibleName(),
             QStringLiteral("Time zone for lists"));
    QCOMPARE(dialog.focusWidget(), Field(dialog, "LatitudeField"));
    Field(dialog, "LatitudeField")->setText(QStringLiteral("37.57"));
    Field(dialog, "LongitudeField")->setText(QStringLiteral("126.98"));
    QTest::keyClick(Field(dialog, "LongitudeField"), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
  });
  QVERIFY(!QFile::exists(config_));
}

// Another program saves while the dialog is open: the dialog writes only the fields changed in
// it, so what the other saved stays, and every line it did not change stays byte for byte.
void SiteDialogTest::keepsWhatAnotherProgramSavedMeanwhile() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  Write(config_, "# dome\r\nlat = 48.208333333333333\r\nlon = +16.3725\r\n");
  RunDialog([&](SiteDialog& dialog) {
    const Result other =
        Run({"site", "--save", "--tz", "Europe/Vienna", "--grs-longitude", "76"}, config_);
    QCOMPARE(other.err, QString());
    Field(dialog, "ElevationField")->setText(QStringLiteral("170"));
    PressSave(dialog);
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(ReadAll(config_), QByteArray("# dome\r\nlat = 48.208333333333333\r\nlon = +16.3725\r\n"
                                        "grs-longitude = 76\r\ntz = Europe/Vienna\r\n"
                                        "elevation = 170\r\n"));
}

// A field emptied in the dialog takes its key out of the file, and only that key: the others,
// and the comments, stay byte for byte.
void SiteDialogTest::aClearedFieldLeavesTheFile_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QByteArray>("left");
  const QByteArray place = "# dome\nlat = 48.2\nlon = 16.37\n";
  QTest::newRow("elevation") << "ElevationField"
                             << place + "tz = Europe/Vienna\ngrs-longitude = 76\n";
  QTest::newRow("Red Spot") << "RedSpotField" << place + "elevation = 170\ntz = Europe/Vienna\n";
  QTest::newRow("zone") << "ZoneField" << place + "elevation = 170\ngrs-longitude = 76\n";
}

void SiteDialogTest::aClearedFieldLeavesTheFile() {
  QFETCH(QString, field);
  QFETCH(QByteArray, left);
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  Write(config_,
        "# dome\nlat = 48.2\nlon = 16.37\nelevation = 170\ntz = Europe/Vienna\n"
        "grs-longitude = 76\n");
  RunDialog([&](SiteDialog& dialog) {
    if (field == QStringLiteral("ZoneField")) {
      QCOMPARE(dialog.findChild<QComboBox*>("ZoneField")->currentText(),
               QStringLiteral("Europe/Vienna"));
      dialog.findChild<QComboBox*>("ZoneField")->setEditText(QString());
    } else {
      QVERIFY(!Field(dialog, field.toLatin1().constData())->text().isEmpty());
      Field(dialog, field.toLatin1().constData())->clear();
    }
    PressSave(dialog);
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(ReadAll(config_), left);
}

// The dialog takes the command line's lock on the file: while another holds it the dialog
// writes nothing, and once it is free the dialog reads the file again, keeping what the holder
// saved.
void SiteDialogTest::waitsForTheLockAndReadsTheFileAgainUnderIt() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  const QByteArray before = "lat = 1\nlon = 2\n";
  Write(config_, before);
  const std::string lockPath = config_.toStdString() + ".lock";
  const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  QVERIFY(lock >= 0);
  QCOMPARE(flock(lock, LOCK_EX | LOCK_NB), 0);
  QByteArray whileLocked;
  RunDialog([&](SiteDialog& dialog) {
    Field(dialog, "LatitudeField")->setText(QStringLiteral("3"));
    // The holder saves a key, then lets go, while the dialog's save waits for it.
    std::thread holder([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      whileLocked = ReadAll(config_);
      Write(config_, "lat = 1\nlon = 2\ntz = Asia/Seoul\n");
      close(lock);
    });
    PressSave(dialog);
    holder.join();
    QVERIFY(!dialog.isVisible());
  });
  QCOMPARE(whileLocked, before);
  QCOMPARE(ReadAll(config_), QByteArray("lat = 3\nlon = 2\ntz = Asia/Seoul\n"));
}

// Another program took the site out of the file while the dialog was open: an elevation alone
// is no place, so nothing is saved and the dialog says why.
void SiteDialogTest::refusesAPlaceAnotherProgramLeftIncomplete() {
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  Write(config_, "lat = 1\nlon = 2\n");
  const QByteArray meanwhile = "tz = Asia/Seoul\n";
  RunDialog([&](SiteDialog& dialog) {
    Write(config_, meanwhile);
    Field(dialog, "ElevationField")->setText(QStringLiteral("38"));
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    const QLabel* message = dialog.findChild<QLabel*>("FileMessage");
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().startsWith(QStringLiteral("Another program changed the site")),
             qPrintable(message->text()));
  });
  QCOMPARE(ReadAll(config_), meanwhile);
}

void SiteDialogTest::theEventsWindowFollowsTheSavedPlace() {
  form_->contextMenu().findChild<QAction*>("EventsItem")->trigger();
  EventsWindow* window = form_->eventsWindow();
  QVERIFY(window->table().isColumnHidden(EventsTableModel::JupiterAltitude));
  const qint64 firstUtc =
      window->table().model()->index(0, 0).data(EventsTableModel::UtcRole).toLongLong();
  // Opened from the events window's own button.
  bool ran = false;
  QTimer::singleShot(0, this, [&] {
    SiteDialog* dialog = form_->siteDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    ran = true;
    Field(*dialog, "LatitudeField")->setText(QStringLiteral("52.52"));
    Field(*dialog, "LongitudeField")->setText(QStringLiteral("13.40"));
    dialog->findChild<QComboBox*>("ZoneField")->setEditText(QStringLiteral("Europe/Berlin"));
    QTest::keyClick(Field(*dialog, "LongitudeField"), Qt::Key_Return);
    if (dialog->isVisible()) {
      dialog->reject();
    }
  });
  window->findChild<QPushButton*>("SiteButton")->click();
  QVERIFY(ran);
  QVERIFY(!window->table().isColumnHidden(EventsTableModel::JupiterAltitude));
  QVERIFY(window->findChild<QLabel*>("SiteHint")->isHidden());
  QVERIFY(window->findChild<QLabel*>("NightText")
              ->text()
              .startsWith(QStringLiteral("Night at 52.52° N, 13.40° E")));
  // The same first event, now in Berlin's time (the window shows 2010-06-29), as the tz
  // database has it.
  const QModelIndex first = window->table().model()->index(0, 0);
  QCOMPARE(first.data(EventsTableModel::UtcRole).toLongLong(), firstUtc);
  const std::string berlin =
      test_support::ZoneDatabase("Europe/Berlin").AtUtc(firstUtc).abbreviation;
  QVERIFY2(first.data().toString().endsWith(QString::fromStdString(" " + berlin)),
           qPrintable(first.data().toString()));
}

void SiteDialogTest::refusalsAreShownWhole() {
  // Messages of two lines and more under three fields at once: the dialog grows to show every
  // line of each, none cut at its top or bottom and none beyond the dialog's edge.
  RunDialog([&](SiteDialog& dialog) {
    const QSize before = dialog.size();
    Field(dialog, "LatitudeField")->setText(QStringLiteral("91"));
    Field(dialog, "LongitudeField")->setText(QStringLiteral("abc"));
    dialog.findChild<QComboBox*>("ZoneField")->setEditText(QStringLiteral("Asia/Seol"));
    PressSave(dialog);
    QVERIFY(dialog.isVisible());
    QCoreApplication::processEvents();
    int shown = 0;
    for (const char* name : {"LatitudeFieldMessage", "LongitudeFieldMessage", "ZoneMessage"}) {
      const QLabel* label = dialog.findChild<QLabel*>(QLatin1String(name));
      QVERIFY2(label->isVisible() && !label->text().isEmpty(), name);
      const int needed = label->heightForWidth(label->width());
      QVERIFY2(label->height() >= needed, qPrintable(QStringLiteral("%1: %2 of %3 pixels shown")
                                                         .arg(QLatin1String(name))
                                                         .arg(label->height())
                                                         .arg(needed)));
      QVERIFY2(dialog.rect().contains(QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size())),
               name);
      ++shown;
    }
    QCOMPARE(shown, 3);
    QVERIFY(dialog.height() > before.height());
  });
}

void SiteDialogTest::closingGivesTheFocusBackToTheWindowThatAsked() {
  // From the events window's button, back to the events window; from the menu, back to the
  // main window.
  form_->contextMenu().findChild<QAction*>("EventsItem")->trigger();
  EventsWindow* events = form_->eventsWindow();
  QVERIFY(events != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(events));
  bool ran = false;
  QTimer::singleShot(0, this, [&] {
    SiteDialog* dialog = form_->siteDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    ran = true;
    dialog->reject();
  });
  events->findChild<QPushButton*>("SiteButton")->click();
  QVERIFY(ran);
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(events));

  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  RunDialog([](SiteDialog& dialog) { dialog.reject(); });
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form_.get()));
}

void SiteDialogTest::theMainWindowShowsTheConfiguredZone() {
  // The clock's zone: the process's without a file or a zone in it, the named one with one, so
  // that the main window's date text and the lists show the same times.
  const auto sameRules = [](const io::ZoneRules& a, const io::ZoneRules& b) {
    for (const std::int64_t t : {std::int64_t{1798761600}, std::int64_t{1814400000}}) {
      const io::LocalMoment x = a.ToLocal(t);
      const io::LocalMoment y = b.ToLocal(t);
      if (x.offsetSeconds != y.offsetSeconds || x.abbreviation != y.abbreviation) {
        return false;
      }
    }
    return true;
  };
  QVERIFY(sameRules(ClockZone(config_.toStdString()), io::ZoneRules::Process()));
  QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("jovilabe"))));
  Write(config_, "lat = 37.57\nlon = 126.98\n");
  QVERIFY(sameRules(ClockZone(config_.toStdString()), io::ZoneRules::Process()));
  // A zone other than the process's, as the system's database has it.
  std::optional<io::ZoneRules> named;
  const char* zone = nullptr;
  for (const char* candidate : {"Pacific/Auckland", "America/New_York"}) {
    named = io::ZoneRules::Named(candidate);
    if (named && !sameRules(*named, io::ZoneRules::Process())) {
      zone = candidate;
      break;
    }
  }
  if (zone == nullptr) {
    QSKIP("the system's tz database has neither zone apart from the process's");
  }
  Write(config_, QByteArray("lat = 37.57\nlon = 126.98\ntz = ") + zone + "\n");
  QVERIFY(sameRules(ClockZone(config_.toStdString()), *named));

  // A zone saved in the dialog: the main window reads its zone again and shows the same moment.
  const std::int64_t shown = form_->shownUtcSeconds();
  const int reads = time_.zoneReads;
  RunDialog([&](SiteDialog& dialog) {
    dialog.findChild<QComboBox*>("ZoneField")->setEditText(QStringLiteral("Asia/Tokyo"));
    PressSave(dialog);
  });
  QCOMPARE(time_.zoneReads, reads + 1);
  QVERIFY(std::abs(form_->shownUtcSeconds() - shown) <= 1);
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::SiteDialogTest)
#include "site_dialog_test.moc"
