#include "pictures.hpp"

#include <QImageReader>

namespace jovilabe {

namespace {

void ReadAsPng(QImageReader& reader) {
  reader.setFormat(QByteArrayLiteral("png"));
  reader.setAutoDetectImageFormat(false);
}

}  // namespace

QImage ReadPicture(const QString& path) {
  QImageReader reader(path);
  ReadAsPng(reader);
  return reader.read();
}

QSize PictureSize(const QString& path) {
  QImageReader reader(path);
  ReadAsPng(reader);
  return reader.size();
}

}  // namespace jovilabe
