// The pixels of one client area: a QImage in RGB32 at device pixel ratio 1, written and read
// back exactly. Layer-internal (includes Qt).
#pragma once

#include <QImage>
#include <functional>

#include "types/wnd_types.h"

class ClientImage {
 public:
  ClientImage(int width, int height);
  ClientImage(const ClientImage&) = delete;
  ClientImage& operator=(const ClientImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  COLORREF Get(int x, int y) const;  // CLR_INVALID outside
  bool Set(int x, int y, COLORREF colour);
  void Fill(COLORREF colour);
  // Fills the part of the rectangle (right and bottom excluded) that lies inside the image.
  void FillRect(int left, int top, int right, int bottom, COLORREF colour);

  // For drawing text with a QPainter; call Changed() afterwards.
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // Called once after the first change since the last ShowingDone(): the window copies the
  // image to the screen then.
  void SetChangeListener(std::function<void()> listener);
  void Changed();
  void ShowingDone() { changeReported_ = false; }

 private:
  QImage image_;
  int width_;
  int height_;
  std::function<void()> listener_;
  bool changeReported_ = false;
};

// RGB32 pixel values of COLORREF colours and back.
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }
