// The windows' language: under a Korean locale the events window, the observing place's dialog
// and the export dialog speak Korean, under any other English, and the main window and its
// menu keep their specified Korean texts in both.
#include <QtTest>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include "events_table_model.hpp"
#include "events_window.hpp"
#include "gui_fixture.hpp"
#include "main_window.hpp"
#include "site_dialog.hpp"
#include "translation.hpp"

namespace jovilabe {

namespace {

// Checks which texts the windows show with and without a translation installed on the application.
// WindowTexts and MainWindowTexts build new windows on every call and read their captions, so
// comparing the result before and after InstallTranslation shows what the translation changed.
// Installed translators belong to the whole process, so init and cleanup clear them around each
// test, or one row's Korean would leak into the next.
struct Texts {
  QString title;
  QString exportButton;
  QString closeButton;
  QString siteButton;
  QString errorHeader;
  QString siteTitle;
  QString saveButton;
};

Texts WindowTexts() {
  // The clock callbacks return one constant and the settings callback an empty SettingsRead, so
  // the texts do not depend on when or where the test runs.
  EventsWindow events([] { return std::int64_t{1798761600}; },
                      [] { return std::int64_t{1798761600}; }, [] { return SettingsRead{}; });
  events.listFromWindowTime();
  SiteDialog site(nullptr, {});
  // Buttons are looked up by object name because their captions change with the language.
  // findChild gives null for an unknown name, so renaming a button in the window means renaming it
  // here.
  return {events.windowTitle(),
          events.findChild<QPushButton*>("ExportButton")->text(),
          events.findChild<QPushButton*>("CloseButton")->text(),
          events.findChild<QPushButton*>("SiteButton")->text(),
          events.model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
          site.windowTitle(),
          site.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text()};
}

// The main window's title and every caption of its menu, as specified.
QStringList MainWindowTexts() {
  test_support::FakeTimeSource time;
  MainWindow window(time, [](const QUrl&) {});
  QStringList texts{window.windowTitle()};
  // findChildren searches recursively, so captions in submenus are collected too.
  for (const QAction* action : window.contextMenu().findChildren<QAction*>()) {
    texts << action->text();
  }
  return texts;
}

void RemoveTranslations() {
  // Finds just the translators parented to the application. The list is a separate copy, so
  // deleting the children while walking it is fine.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function and every data row, so each starts with its own
  // settings home and no translators.
  void init() {
    settingsHome_ = std::make_unique<test_support::SettingsHome>();
    RemoveTranslations();
  }
  void cleanup() {
    RemoveTranslations();
    settingsHome_.reset();
  }

  void aTranslationOnlyForKorean_data();
  void aTranslationOnlyForKorean();
  void koreanWindowsAndTheSameMainWindow();

 private:
  std::unique_ptr<test_support::SettingsHome> settingsHome_;
};

void TranslationTest::aTranslationOnlyForKorean_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<bool>("korean");
  QTest::newRow("ko_KR") << "ko_KR" << true;
  QTest::newRow("ko") << "ko" << true;
  QTest::newRow("C") << "C" << false;
  QTest::newRow("en_US") << "en_US" << false;
  QTest::newRow("en_GB") << "en_GB" << false;
  QTest::newRow("de_DE") << "de_DE" << false;
  QTest::newRow("ja_JP") << "ja_JP" << false;
}

void TranslationTest::aTranslationOnlyForKorean() {
  QFETCH(QString, locale);
  QFETCH(bool, korean);
  // The baseline is taken before the installation, within the same row.
  const Texts english = WindowTexts();
  QCOMPARE(InstallTranslation(*QCoreApplication::instance(), QLocale(locale)), korean);
  const Texts now = WindowTexts();
  QCOMPARE(now.title == english.title, !korean);
  if (!korean) {
    // Equality with the baseline would also hold if both were wrong, so the English is pinned
    // literally too.
    QCOMPARE(now.title, QStringLiteral("Jupiter's moons — events"));
    QCOMPARE(now.exportButton, QStringLiteral("&Export…"));
    QCOMPARE(now.closeButton, QStringLiteral("&Close"));
    QCOMPARE(now.saveButton, QStringLiteral("&Save"));
  }
}

void TranslationTest::koreanWindowsAndTheSameMainWindow() {
  const QStringList mainBefore = MainWindowTexts();
  // Shows that the list really holds the menu's captions; two lists that both lacked them would
  // compare equal below.
  QVERIFY(mainBefore.contains(QStringLiteral("목성의 위성")));
  QVERIFY(mainBefore.contains(QStringLiteral("현재시간으로 설정(&T)")));
  QVERIFY(mainBefore.contains(QStringLiteral("예보와 같은 위치(&F)")));
  QVERIFY(InstallTranslation(*QCoreApplication::instance(),
                             QLocale(QLocale::Korean, QLocale::SouthKorea)));
  const Texts korean = WindowTexts();
  QCOMPARE(korean.title, QStringLiteral("목성의 위성 — 현상"));
  QCOMPARE(korean.exportButton, QStringLiteral("내보내기(&E)…"));
  QCOMPARE(korean.closeButton, QStringLiteral("닫기(&C)"));
  QCOMPARE(korean.siteButton, QStringLiteral("관측 장소 설정(&S)…"));
  QCOMPARE(korean.errorHeader, QStringLiteral("± 분 (90 %)"));
  QCOMPARE(korean.siteTitle, QStringLiteral("관측 장소"));
  QCOMPARE(korean.saveButton, QStringLiteral("저장(&S)"));
  // The specified texts stay as they are.
  QCOMPARE(MainWindowTexts(), mainBefore);
  // Qt's own dialogs follow where the system has Qt's Korean (read from the system, not
  // assumed).
  QTranslator probe;
  // The probe is loaded but not installed: it answers for itself, and the application's own lookup
  // must give the same word.
  if (probe.load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             probe.translate("QPlatformTheme", "Cancel"));
    // Without this, two lookups that both fell back to the English source text would pass.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
  }
}

}  // namespace jovilabe

QTEST_MAIN(jovilabe::TranslationTest)
#include "translation_test.moc"
