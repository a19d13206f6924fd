#include "translation.hpp"

#include <QCoreApplication>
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
  return QCoreApplication::installTranslator(translator);
}

}  // namespace jovilabe
