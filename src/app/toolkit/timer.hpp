#pragma once

#include <QObject>
#include <QTimer>

namespace jovilabe {

// A repeating timer, off until enabled, firing every interval (1000 ms unless set).
class TTimer : public QObject {
  Q_OBJECT

 public:
  TTimer(QObject* parent, const QString& name);

  void SetEnabled(bool enabled);
  [[nodiscard]] bool Enabled() const noexcept { return timer_.isActive(); }
  [[nodiscard]] int Interval() const noexcept { return timer_.interval(); }

 signals:
  void Timer();

 private:
  QTimer timer_;
};

}  // namespace jovilabe
