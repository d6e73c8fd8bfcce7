// The program's compiled-in images as toolkit images, icons and cursors. Layer-internal.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

#include "types/wnd_types.h"

// A copy of the pixels (ARGB32); a null image for a missing or empty resource.
QImage ToQImage(const ImageResource* image);
// The image of the icon that is size x size pixels, or else its first (largest) image scaled to
// that size without smoothing.
QImage IconImage(HICON icon, int size);
// Every image of both icons.
QIcon ToQIcon(HICON big, HICON small);
// The cursor's picture enlarged by a whole factor without smoothing (scale device pixels to one
// picture pixel), so that at any scale factor it covers the same client pixels. bufferScale is
// the ratio the window system shows the enlarged picture at (the device pixels per pixel of the
// surface the pointer lies on); the hotspot is given in those surface pixels.
QCursor ToQCursor(HCURSOR cursor, int scale, int bufferScale);
