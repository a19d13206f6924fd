#pragma once

#include <QPixmap>
#include <QWidget>

namespace jovilabe {

// A picture drawn at its own size, with the colour of its bottom-left pixel transparent.
// When the screen is scaled, its pixels are enlarged without smoothing.
class TImage : public QWidget {
  Q_OBJECT

 public:
  TImage(QWidget* parent, const QString& name, const QPoint& position, const QString& file);

  [[nodiscard]] const QPixmap& Picture() const noexcept { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace jovilabe
