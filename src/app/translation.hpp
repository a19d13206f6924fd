#pragma once

class QCoreApplication;
class QLocale;

namespace jovilabe {

// Installs the program's translation of its windows' texts for a locale (the events window,
// the observing place's dialog and the export dialog), built into the program: Korean for a
// Korean locale; none, and so the English texts, for any other. The main window and its menu
// are never translated: their texts are the same in every locale. True when one was installed.
bool InstallTranslation(QCoreApplication& application, const QLocale& locale);

}  // namespace jovilabe
