#pragma once

#include <QPixmap>
#include <QWidget>

namespace jovilabe {

// A picture drawn at its own size, with the colour of its bottom-left pixel transparent. On a
// scaled screen its pixels are enlarged without smoothing (a QLabel smooths them).
class PixelPicture final : public QWidget {
  Q_OBJECT

 public:
  PixelPicture(QWidget* parent, const QString& name, const QPoint& position, const QString& file);

  [[nodiscard]] const QPixmap& picture() const noexcept { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace jovilabe
