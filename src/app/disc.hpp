#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

namespace jovilabe {

// A circle filling its square, with a one-pixel black outline and a solid fill: pixel-exact on
// a plain screen, where no stock Qt drawing gives the same pixels at 4 and 6 pixels, smooth on a
// scaled one. A hint, when given, is its tooltip and its name for screen readers.
class Disc final : public QWidget {
  Q_OBJECT

 public:
  Disc(QWidget* parent, const QString& name, const QRect& bounds, const QColor& fill,
       const QString& hint = {});

  [[nodiscard]] QColor fill() const noexcept { return fill_; }

  // The circle at one device pixel per pixel: a pixel is inside when its centre lies a little
  // within the radius, and belongs to the outline when a side neighbour is outside.
  static QImage pixelCircle(const QSize& size, const QColor& fill);
  // Paints a circle in its square: its pixelCircle() on a plain screen, a smooth circle with a
  // one-pixel outline on a scaled one.
  static void paintCircle(QPainter& painter, const QRect& square, const QColor& fill,
                          const QImage& pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QImage pixels_;  // pixelCircle() of the disc, made on its first paint
};

}  // namespace jovilabe
