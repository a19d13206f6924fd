#pragma once

#include <QColor>
#include <QWidget>

class QMenu;

namespace jovilabe {

// A flat, captionless panel in one colour. Its child controls paint over it in their stacking
// order; a right-click anywhere on it, or on a child that does not take the click, opens its
// context menu.
class TPanel : public QWidget {
  Q_OBJECT

 public:
  TPanel(QWidget* parent, const QString& name, const QRect& bounds, const QColor& color);

  void SetColor(const QColor& color);
  [[nodiscard]] QColor Color() const noexcept { return color_; }
  void SetPopupMenu(QMenu* menu) noexcept { popupMenu_ = menu; }
  [[nodiscard]] QMenu* PopupMenu() const noexcept { return popupMenu_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QColor color_;
  QMenu* popupMenu_ = nullptr;
};

}  // namespace jovilabe
