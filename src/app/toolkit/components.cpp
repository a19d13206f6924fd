#include "toolkit/components.hpp"

namespace jovilabe {

void TComponents::AddTree(QObject& root) {
  if (!root.objectName().isEmpty() && !byName_.contains(root.objectName())) {
    byName_.insert(root.objectName(), &root);
  }
  for (QObject* child : root.children()) {
    AddTree(*child);
  }
}

}  // namespace jovilabe
