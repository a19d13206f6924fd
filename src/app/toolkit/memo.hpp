#pragma once

#include <QStringList>
#include <QWidget>

namespace jovilabe {

// A multi-line text store laid out as a disabled text box. It reports every change of its
// text through Changed, after the change.
class TMemo : public QWidget {
  Q_OBJECT

 public:
  TMemo(QWidget* parent, const QString& name, const QRect& bounds);

  [[nodiscard]] const QStringList& Lines() const noexcept { return lines_; }
  void AppendLine(const QString& line);
  void Clear();

 signals:
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_;
};

}  // namespace jovilabe
