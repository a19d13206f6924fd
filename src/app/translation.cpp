#include "translation.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace jovilabe {

bool InstallTranslation(QCoreApplication& application, const QLocale& locale) {
  auto* translator = new QTranslator(&application);
  // ":/jovilabe/translations/jovilabe_ko.qm" for "ko-KR" or "ko"; no plain "jovilabe.qm" is
  // shipped, so any other locale finds none.
  if (!translator->load(locale, QStringLiteral("jovilabe"), QStringLiteral("_"),
                        QStringLiteral(":/jovilabe/translations"))) {
    delete translator;
    return false;
  }
  // Qt's own texts (the file dialog's, the message boxes' buttons) in the same language, where
  // the system has Qt's translations (Debian's qt6-translations-l10n); without them they stay
  // English.
  auto* qt = new QTranslator(&application);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace jovilabe
