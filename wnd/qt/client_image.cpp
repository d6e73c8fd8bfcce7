#include "wnd/qt/client_image.h"

#include <algorithm>
#include <utility>

ClientImage::ClientImage(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {
  image_.setDevicePixelRatio(1.0);
  // A null image (0 x 0, or one too large to allocate) has no pixels; every access is outside.
  if (image_.isNull()) width_ = height_ = 0;
}

COLORREF ClientImage::Get(int x, int y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  return FromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

bool ClientImage::Set(int x, int y, COLORREF colour) {
  if (!Contains(x, y)) return false;
  // scanLine() (not a cached pointer) so that a shared copy of the image is detached first.
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(colour);
  Changed();
  return true;
}

void ClientImage::Fill(COLORREF colour) {
  if (image_.isNull()) return;
  image_.fill(ToQRgb(colour));
  Changed();
}

void ClientImage::FillRect(int left, int top, int right, int bottom, COLORREF colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  const QRgb pixel = ToQRgb(colour);
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + left, row + right, pixel);
  }
  Changed();
}

void ClientImage::SetChangeListener(std::function<void()> listener) {
  listener_ = std::move(listener);
  changeReported_ = false;
}

void ClientImage::Changed() {
  if (changeReported_ || !listener_) return;
  changeReported_ = true;
  listener_();
}
