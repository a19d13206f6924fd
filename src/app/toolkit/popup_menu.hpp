#pragma once

#include <QMenu>

namespace jovilabe {

// A context menu whose items are named actions, so that they can be found and triggered by
// name. "&" in a caption marks the item's accelerator letter.
class TPopupMenu : public QMenu {
  Q_OBJECT

 public:
  TPopupMenu(QWidget* parent, const QString& name);

  QAction* AddItem(const QString& name, const QString& caption, bool checkable = false);
  QAction* AddSeparator(const QString& name);
  [[nodiscard]] QAction* Item(const QString& name) const;
};

}  // namespace jovilabe
