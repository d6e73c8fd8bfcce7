/*
 * Draws lines, boxes, pixels and text into a client image that the context refers to but does not
 * own. Pen, brush and text colour are fixed; only the current position and the background colour
 * are kept between calls. Shapes and pixels go through the image's own methods, while text is
 * painted by Qt straight onto the image, which is then told of the change.
 */
#include "wnd/cdc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "wnd/qt/client_image.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/look.h"
#include "wnd/qt/text_box.h"
#include "wnd/qt/wnd_internal.h"

namespace {

constexpr COLORREF kPen = RGB(0, 0, 0);
constexpr COLORREF kBrush = RGB(255, 255, 255);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

}  // namespace

// Qt needs its application object before fonts can be used, hence the last test.
bool TextUsable(const char* text, int length) {
  return text != nullptr && length > 0 && QGuiApplication::instance() != nullptr;
}

// Stops at length or at the terminator, whichever comes first: "ab\0cd" with length 5 gives "ab".
QString TextOf(const char* text, int length) {
  int count = 0;
  while (count < length && text[count] != '\0') ++count;
  return FromLatin1(text, count);
}

QSize BoxOf(const QFontMetrics& metrics, const QString& text) {
  return QSize(metrics.horizontalAdvance(text), metrics.height());
}

CDC::CDC(ClientImage& image) : image_(image), bkColour_(RGB(255, 255, 255)) {}

CDC::~CDC() = default;

// Corners may come in either order, and an empty box draws nothing yet succeeds. For (0, 0, 4, 3)
// the outline runs over columns 0 to 3 and rows 0 to 2, and the brush fills (1,1) and (2,1).
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return TRUE;
  image_.FillRect(left + 1, top + 1, right - 1, bottom - 1, kBrush);
  image_.FillRect(left, top, right, top + 1, kPen);
  image_.FillRect(left, bottom - 1, right, bottom, kPen);
  image_.FillRect(left, top, left + 1, bottom, kPen);
  image_.FillRect(right - 1, top, right, bottom, kPen);
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint previous = position_;
  position_ = CPoint{x, y};
  return previous;
}

// Bresenham from the current position, every pixel but the end point; exact for horizontal,
// vertical and 45-degree lines.
BOOL CDC::LineTo(int x, int y) {
  // The wider type keeps differences and the doubled error from overflowing for far-apart int
  // coordinates.
  long long cx = position_.x;
  long long cy = position_.y;
  const long long dx = std::llabs(x - cx);
  const long long dy = -std::llabs(y - cy);
  const int sx = cx < x ? 1 : -1;
  const int sy = cy < y ? 1 : -1;
  // From (0,0) to (3,1) the error starts at 3 - 1 = 2 and the pixels set are (0,0), (1,0) and
  // (2,1). Both tests below use the same doubled value, so one pass can step in x and y together.
  long long error = dx + dy;
  while (cx != x || cy != y) {
    image_.Set(static_cast<int>(cx), static_cast<int>(cy), kPen);
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      cx += sx;
    }
    if (twice <= dx) {
      error += dx;
      cy += sy;
    }
  }
  position_ = CPoint{x, y};
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  // Clearing the top byte keeps a valid colour distinct from CLR_INVALID.
  return image_.Set(x, y, colour) ? (colour & 0x00FFFFFF) : CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const { return image_.Get(x, y); }

COLORREF CDC::SetBkColor(COLORREF colour) {
  const COLORREF previous = bkColour_;
  bkColour_ = colour & 0x00FFFFFF;
  return previous;
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
  if (!TextUsable(text, length) || image_.Image().isNull()) return FALSE;
  const QString string = TextOf(text, length);
  const QFont font = ClientTextFont();
  const QFontMetrics metrics(font);
  QPainter painter(&image_.Image());
  painter.fillRect(QRect(QPoint(x, y), BoxOf(metrics, string)), QColor(ToQRgb(bkColour_)));
  painter.setFont(font);
  painter.setPen(QColor(ToQRgb(kTextColour)));
  // drawText takes the baseline, not the top: with y 10 and an ascent of 12 it is drawn at 22.
  painter.drawText(x, y + metrics.ascent(), string);
  // The painter is finished before the image reports its change, so listeners never meet an image
  // still being painted.
  painter.end();
  image_.Changed();
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) : CDC(WndAccess::ImageOf(window)) {}
