#include "toolkit/form.hpp"

#include <QScreen>
#include <QShowEvent>

namespace jovilabe {

QPoint CentredIn(const QRect& area, const QSize& frame) {
  return area.topLeft() +
         QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
}

TForm::TForm(QWidget* owner, const QString& name, const QString& caption, const QSize& clientSize,
             Border border)
    : QWidget(owner, border == Border::Dialog ? Qt::Window : Qt::Tool) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  SetClientSize(clientSize);
}

void TForm::SetClientSize(const QSize& size) {
  setFixedSize(size);
}

void TForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    CentreOnOwnerOrScreen();
  }
  QWidget::showEvent(event);
}

void TForm::CentreOnOwnerOrScreen() {
  QRect area;
  if (const QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible()) {
    area = owner->frameGeometry();
  } else if (const QScreen* screen = this->screen(); screen != nullptr) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  move(CentredIn(area, frameGeometry().size()));
}

}  // namespace jovilabe
