#pragma once

#include <QImage>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "fake_time_source.hpp"

namespace jovilabe::test_support {

// The names of a widget's child widgets in their paint order, bottom first.
inline QStringList ChildOrder(const QWidget& panel) {
  QStringList names;
  for (const QObject* child : panel.children()) {
    if (child->isWidgetType()) {
      names << child->objectName();
    }
  }
  return names;
}

inline bool IsBlack(QRgb pixel) {
  return (pixel & 0xFFFFFFu) == 0;
}

// What the timer does when it fires, without waiting for it.
inline bool FireTimer(QTimer& timer) {
  return QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

}  // namespace jovilabe::test_support
