#include "toolkit/popup_menu.hpp"

namespace jovilabe {

TPopupMenu::TPopupMenu(QWidget* parent, const QString& name) : QMenu(parent) {
  setObjectName(name);
}

QAction* TPopupMenu::AddItem(const QString& name, const QString& caption, bool checkable) {
  QAction* action = addAction(caption);
  action->setObjectName(name);
  action->setCheckable(checkable);
  return action;
}

QAction* TPopupMenu::AddSeparator(const QString& name) {
  QAction* action = addSeparator();
  action->setObjectName(name);
  return action;
}

QAction* TPopupMenu::Item(const QString& name) const {
  for (QAction* action : actions()) {
    if (action->objectName() == name) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace jovilabe
