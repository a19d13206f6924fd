#include "toolkit/timer.hpp"

namespace jovilabe {

TTimer::TTimer(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
  timer_.setInterval(1000);
  // A clock should tick on the second, not within Qt's default 5 % slack.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TTimer::Timer);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled && !timer_.isActive()) {
    timer_.start();
  } else if (!enabled) {
    timer_.stop();
  }
}

}  // namespace jovilabe
