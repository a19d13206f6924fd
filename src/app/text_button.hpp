#pragma once

#include <QAbstractButton>

namespace jovilabe {

// A button that looks like a plain text: its text drawn as a label draws it, in the window
// text colour, with no frame. A click, a press of Space while it has the focus, and screen
// readers treat it as the button it is.
class TextButton final : public QAbstractButton {
  Q_OBJECT

 public:
  TextButton(QWidget* parent, const QString& name, const QString& text);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace jovilabe
