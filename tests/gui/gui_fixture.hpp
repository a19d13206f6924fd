#pragma once

#include <QImage>
#include <QMetaObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "fake_time_source.hpp"
#include "sky/scene_plan.hpp"

namespace jovilabe::test_support {

// What an item of the sky view is: "Io", "Io's number", "Io's shadow", "Jupiter" or "spare".
inline QString ItemName(SceneItem item) {
  static const char* const moons[] = {"Io", "Europa", "Ganymede", "Callisto"};
  const auto n = static_cast<std::size_t>(item);
  if (item == SceneItem::Jupiter) {
    return QStringLiteral("Jupiter");
  }
  if (item == SceneItem::SparePicture) {
    return QStringLiteral("spare");
  }
  const QString moon = QString::fromLatin1(moons[n % 4]);
  return n < 4   ? moon
         : n < 8 ? moon + QStringLiteral("'s number")
                 : moon + QStringLiteral("'s shadow");
}

// A paint order by what each item is, bottom first.
inline QStringList ItemNames(const PaintOrder& order) {
  QStringList names;
  for (const SceneItem item : order) {
    names << ItemName(item);
  }
  return names;
}

inline bool IsBlack(QRgb pixel) {
  return (pixel & 0xFFFFFFu) == 0;
}

// A folder of the test's own for the window's settings while it lives: none at its start, and
// whatever the window keeps there is gone with it.
class SettingsHome {
 public:
  SettingsHome() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path()); }
  [[nodiscard]] bool isValid() const { return dir_.isValid(); }
  [[nodiscard]] QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// What the timer does when it fires, without waiting for it.
inline bool FireTimer(QTimer& timer) {
  return QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

}  // namespace jovilabe::test_support
