#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace jovilabe {

// The program's own PNG pictures (its resources), read by Qt's built-in PNG reader. With the
// format named and detection off, Qt does not load each of its image plugins to ask whether it
// reads the file, which would map the JPEG, GIF and ICO readers into a window that shows none.
QImage ReadPicture(const QString& path);  // a null image when the file can't be read
QSize PictureSize(const QString& path);   // an invalid size when the file can't be read

}  // namespace jovilabe
