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
using INT_PTR = std::intptr_t;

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
inline bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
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
inline bool operator==(const CRect& a, const CRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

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
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed together with Alt
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_APP = 0x8000;  // the first of the messages a program defines for itself
constexpr UINT CN_COMMAND = 0;  // a plain command (menu item, accelerator)
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;
// A part of a client image that takes the keyboard focus (CAccessiblePart::EnableFocus) tells
// its dialog when it gains and loses it.
constexpr UINT PN_SETFOCUS = 0x0100;
constexpr UINT PN_KILLFOCUS = 0x0200;
// A screen reader set the caret of the part's braille line (CAccessiblePart::ShowBrailleLine).
constexpr UINT PN_CARETSET = 0x0400;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
// Key-state flags of the mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
// System commands (WM_SYSCOMMAND wParam).
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_CLOSE = 0xF060;
// Virtual key codes of WM_KEYDOWN: the keys the dialogs act on. Letters are their capitals'
// character codes ('A' to 'Z').
constexpr UINT VK_BACK = 0x08;  // Backspace
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;  // Alt, and AltGr
constexpr UINT VK_CAPITAL = 0x14;  // Caps Lock
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;  // Page Up
constexpr UINT VK_NEXT = 0x22;   // Page Down
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_LWIN = 0x5B;      // Super (the logo key), Meta, Hyper
constexpr UINT VK_ADD = 0x6B;       // the keypad's +
constexpr UINT VK_SUBTRACT = 0x6D;  // the keypad's -
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_NUMLOCK = 0x90;
// By the character typed, whatever the keyboard's layout: + with or without Shift, and =.
constexpr UINT VK_OEM_PLUS = 0xBB;   // + or =
constexpr UINT VK_OEM_MINUS = 0xBD;  // -
constexpr UINT VK_OEM_PERIOD = 0xBE;  // ., and the keypad's decimal point
constexpr UINT VK_OEM_4 = 0xDB;  // [
constexpr UINT VK_OEM_6 = 0xDD;  // ]
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int ID_HELP = 0xE146;  // the standard help command

// WM_COMMAND packs the control id in the low word and the notification code in the high word.
constexpr WPARAM MAKEWPARAM(UINT low, UINT high) {
  return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr UINT LOWORD(WPARAM value) { return static_cast<UINT>(value & 0xFFFF); }
constexpr UINT HIWORD(WPARAM value) { return static_cast<UINT>((value >> 16) & 0xFFFF); }
// Mouse messages pack the client position in lParam (signed 16-bit x low, y high).
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                             ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<std::int16_t>(value & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }
