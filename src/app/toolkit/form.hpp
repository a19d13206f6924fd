#pragma once

#include <QWidget>

namespace jovilabe {

// Where a window of the given frame size stands when centred in an area.
QPoint CentredIn(const QRect& area, const QSize& frame);

// A top-level window of fixed client size with a title bar and a close button only, centred
// on the screen (or over its owner) each time it is shown.
class TForm : public QWidget {
  Q_OBJECT

 public:
  enum class Border { Dialog, ToolWindow };

  TForm(QWidget* owner, const QString& name, const QString& caption, const QSize& clientSize,
        Border border);

  // Changes the fixed client size (the window cannot be resized by the user).
  void SetClientSize(const QSize& size);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CentreOnOwnerOrScreen();
};

}  // namespace jovilabe
