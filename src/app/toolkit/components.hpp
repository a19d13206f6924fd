#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace jovilabe {

// A window's controls by name, as the window registered them: where a look-up by a formed
// name ("Shape%d") searches, without walking the whole widget tree each time.
class TComponents {
 public:
  // Registers every named object under root (root included); a name already taken keeps its
  // first owner.
  void AddTree(QObject& root);
  [[nodiscard]] QObject* FindComponent(const QString& name) const { return byName_.value(name); }

 private:
  QHash<QString, QObject*> byName_;
};

}  // namespace jovilabe
