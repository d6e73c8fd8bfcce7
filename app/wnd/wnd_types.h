// Plain value types of the window-system layer: handles, colours, points and rectangles, and the
// message numbers that the dialogs' message tables name. No toolkit type appears here.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = unsigned char;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
// What GetPixel answers for a position outside the client area: neither black nor any RGB colour.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct CPoint {
  int x = 0;
  int y = 0;
};
struct CSize {
  int cx = 0;
  int cy = 0;
};
struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;   // excluded
  int bottom = 0;  // excluded
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Compiled-in images: 32-bit ARGB pixels, row by row (alpha 0 is transparent).
struct ImageResource {
  int width;
  int height;
  const std::uint32_t* argb;
};
struct IconResource {
  const ImageResource* images;  // largest first
  int count;
};
struct CursorResource {
  ImageResource image;
  int hotspotX;
  int hotspotY;
};
using HICON = const IconResource*;
using HCURSOR = const CursorResource*;

// Window messages and control notifications that the program's message tables use.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
