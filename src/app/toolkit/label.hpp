#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QWidget>

namespace jovilabe {

// A text on a transparent background that sizes itself to its text. A left-justified label
// keeps its left edge when the text changes, a right-justified one its right edge. A click
// with the left button emits Clicked. Screen readers read the text as static text.
class TLabel : public QWidget {
  Q_OBJECT

 public:
  enum class Justify { Left, Right };

  TLabel(QWidget* parent, const QString& name, const QPoint& position, const QString& caption,
         const QFont& font, const QColor& color, Justify justify = Justify::Left);
  // A right-justified label laid out with a width: its right edge stays at left + width.
  TLabel(QWidget* parent, const QString& name, const QRect& bounds, const QString& caption,
         const QFont& font, const QColor& color, Justify justify);

  void SetCaption(const QString& caption);
  [[nodiscard]] const QString& Caption() const noexcept { return caption_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Layout();
  void FitToText();
  // Left edge of the character at index in the laid-out caption.
  [[nodiscard]] int CharacterLeft(qsizetype index) const;

  QString caption_;
  QColor color_;
  QFontMetrics metrics_;
  // The caption's glyphs and their positions, looked up in the font's own tables rather than
  // shaped anew for every size query and repaint. Texts with characters the font lacks fall
  // back to Qt's full text layout.
  QRawFont rawFont_;
  QGlyphRun run_;
  QList<qreal> left_;  // each character's left edge, and the caption's width last
  bool fallback_ = false;
  Justify justify_;
  int anchorX_;  // the edge that stays: left for Left, right for Right
  bool pressed_ = false;
};

}  // namespace jovilabe
