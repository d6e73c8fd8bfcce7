/*
 * Turns the program's ARGB resources into toolkit images, icons and cursors. The conversions all
 * go through ToQImage, which copies the pixels, so a result does not depend on the resource's
 * buffer afterwards. A missing or empty resource becomes a null image there, and the callers test
 * for it: ToQIcon skips it, ToQCursor falls back to the arrow.
 */
#include "wnd/qt/images.h"

#include <QPixmap>
#include <algorithm>
#include <cstring>

QImage ToQImage(const ImageResource* image) {
  if (image == nullptr || image->argb == nullptr || image->width <= 0 || image->height <= 0) {
    return QImage();
  }
  QImage result(image->width, image->height, QImage::Format_ARGB32);
  // Null when the pixel buffer could not be allocated.
  if (result.isNull()) return result;
  const std::size_t rowBytes = static_cast<std::size_t>(image->width) * 4;
  for (int y = 0; y < image->height; ++y) {
    std::memcpy(result.scanLine(y), image->argb + static_cast<std::size_t>(y) * image->width,
                rowBytes);
  }
  return result;
}

QImage IconImage(HICON icon, int size) {
  if (icon == nullptr || icon->images == nullptr || icon->count <= 0) return QImage();
  for (int i = 0; i < icon->count; ++i) {
    if (icon->images[i].width == size && icon->images[i].height == size) {
      return ToQImage(&icon->images[i]);
    }
  }
  const QImage first = ToQImage(&icon->images[0]);
  if (first.isNull()) return first;
  return first.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon ToQIcon(HICON big, HICON small) {
  QIcon result;
  for (HICON icon : {big, small}) {
    if (icon == nullptr || icon->images == nullptr) continue;
    for (int i = 0; i < icon->count; ++i) {
      const QImage image = ToQImage(&icon->images[i]);
      if (!image.isNull()) result.addPixmap(QPixmap::fromImage(image));
    }
  }
  return result;
}

QCursor ToQCursor(HCURSOR cursor, int scale, int bufferScale) {
  if (cursor == nullptr) return QCursor(Qt::ArrowCursor);
  const QImage image = ToQImage(&cursor->image);
  if (image.isNull()) return QCursor(Qt::ArrowCursor);
  scale = std::max(scale, 1);
  // At least 1, since the hotspot is divided by it below.
  bufferScale = std::max(bufferScale, 1);
  QPixmap pixmap = QPixmap::fromImage(image.scaled(image.width() * scale, image.height() * scale,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(bufferScale);
  // Multiplied before the integer division, to lose less: with scale 3 and bufferScale 2, a
  // hotspot at 5 becomes 15 / 2 = 7.
  return QCursor(pixmap, cursor->hotspotX * scale / bufferScale,
                 cursor->hotspotY * scale / bufferScale);
}
