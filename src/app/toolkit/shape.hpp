#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace jovilabe {

// A circle in its square, with a one-pixel black outline and a solid fill, an integer tag and
// an optional hint (shown as the tooltip and given to screen readers as its name).
class TShape : public QWidget {
  Q_OBJECT

 public:
  TShape(QWidget* parent, const QString& name, const QRect& bounds, const QColor& fill,
         const QString& hint = {});

  [[nodiscard]] int Tag() const noexcept { return tag_; }
  void SetTag(int tag) noexcept { tag_ = tag; }
  [[nodiscard]] QColor Fill() const noexcept { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QImage PixelCircle(const QSize& size, const QColor& fill);

  QColor fill_;
  QImage pixelCircle_;  // the circle at one device pixel per pixel, made on first paint
  int tag_ = 0;
};

}  // namespace jovilabe
