#include "toolkit/label.hpp"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "toolkit/accessibility.hpp"

namespace jovilabe {

TLabel::TLabel(QWidget* parent, const QString& name, const QPoint& position, const QString& caption,
               const QFont& font, const QColor& color, Justify justify)
    : TLabel(parent, name, QRect(position, QSize(0, 0)), caption, font, color, justify) {}

TLabel::TLabel(QWidget* parent, const QString& name, const QRect& bounds, const QString& caption,
               const QFont& font, const QColor& color, Justify justify)
    : QWidget(parent),
      caption_(caption),
      color_(color),
      metrics_(font),
      rawFont_(QRawFont::fromFont(font)),
      justify_(justify),
      anchorX_(justify == Justify::Left ? bounds.left() : bounds.left() + bounds.width()) {
  InstallToolkitAccessibility();
  setObjectName(name);
  setFont(font);
  move(bounds.topLeft());
  Layout();
  FitToText();
}

void TLabel::Layout() {
  left_.clear();
  QList<quint32> glyphs;
  fallback_ = !rawFont_.isValid();
  if (!fallback_) {
    glyphs = rawFont_.glyphIndexesForString(caption_);
    // One glyph per UTF-16 unit, none missing: otherwise leave it to the full layout.
    fallback_ = glyphs.size() != caption_.size() || glyphs.contains(0u);
  }
  if (fallback_) {
    run_ = QGlyphRun();
    return;
  }
  const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  left_.reserve(glyphs.size() + 1);
  const qreal baseline = metrics_.ascent();
  qreal x = 0;
  for (const QPointF& advance : advances) {
    left_.append(x);
    positions.append(QPointF(x, baseline));
    // Whole-pixel pen positions, as hinted text is laid out; they also keep the glyph cache to
    // one image per glyph.
    x += std::round(advance.x());
  }
  left_.append(x);
  run_.setRawFont(rawFont_);
  run_.setGlyphIndexes(glyphs);
  run_.setPositions(positions);
}

int TLabel::CharacterLeft(qsizetype index) const {
  if (fallback_) {
    return metrics_.horizontalAdvance(caption_.left(index));
  }
  return static_cast<int>(left_[index]);
}

void TLabel::SetCaption(const QString& caption) {
  if (caption == caption_) {
    return;
  }
  // Repaint from the first character that changed; the rest of the text stands as it was.
  qsizetype same = 0;
  const qsizetype shorter = std::min(caption.size(), caption_.size());
  while (same < shorter && caption[same] == caption_[same]) {
    ++same;
  }
  const QRect before = geometry();
  caption_ = caption;
  Layout();
  FitToText();
  // The caption is the label's accessible name. Only tell a screen reader that is listening:
  // the texts change every second.
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (geometry() != before || justify_ == Justify::Right) {
    update();
    return;
  }
  const int unchanged = std::max(0, CharacterLeft(same) - 1);
  update(QRect(unchanged, 0, width() - unchanged, height()));
}

void TLabel::FitToText() {
  const int width = fallback_ ? metrics_.horizontalAdvance(caption_)
                              : static_cast<int>(std::ceil(left_.last() - 0.001));
  const QSize size(width, metrics_.height());
  const int left = justify_ == Justify::Left ? anchorX_ : anchorX_ - size.width();
  setGeometry(QRect(QPoint(left, y()), size));
}

void TLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setPen(color_);
  if (fallback_) {
    painter.setFont(font());
    painter.drawText(QPoint(0, metrics_.ascent()), caption_);
    return;
  }
  // Only the glyphs in the damaged part: a tick usually repaints the last few digits. A glyph's
  // ink may reach a pixel or two past its advance, hence the margin.
  constexpr qreal Overhang = 2.0;
  const qreal from = event->rect().left() - Overhang;
  const qreal to = event->rect().right() + 1 + Overhang;
  qsizetype first = 0;
  while (first < caption_.size() && left_[first + 1] <= from) {
    ++first;
  }
  qsizetype last = first;
  while (last < caption_.size() && left_[last] < to) {
    ++last;
  }
  if (first == 0 && last == caption_.size()) {
    painter.drawGlyphRun(QPointF(0, 0), run_);
    return;
  }
  QGlyphRun part;
  part.setRawFont(rawFont_);
  part.setGlyphIndexes(run_.glyphIndexes().mid(first, last - first));
  part.setPositions(run_.positions().mid(first, last - first));
  painter.drawGlyphRun(QPointF(0, 0), part);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  event->ignore();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
      emit Clicked();
    }
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace jovilabe
