#pragma once

#include <QColor>
#include <array>

namespace jovilabe {

// The satellites' colours, Io first: the window's markers, number labels and legend dots and the
// chart's tracks.
inline const std::array<QColor, 4> SatelliteColors = {
    QColor(255, 128, 64),   // Io, orange
    QColor(255, 255, 128),  // Europa, pale yellow
    QColor(0, 255, 0),      // Ganymede, green
    QColor(0, 128, 192),    // Callisto, blue
};

inline const std::array<const char*, 4> SatelliteNames = {"Io", "Europa", "Ganymede", "Callisto"};

}  // namespace jovilabe
