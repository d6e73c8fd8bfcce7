// A drawing context over a client image: 24-bit RGB pixels that are written and read back exactly.
// The painter and the coordinate readout draw only through this class.
#pragma once

#include <memory>

#include "types/wnd_types.h"

class ClientImage;  // the pixels of one client area (defined inside the layer)
class CWnd;

class CDC {
 public:
  // A context on an existing client image; the image must outlive the context.
  explicit CDC(ClientImage& image);
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // Outline with the pen (black, one pixel), inside with the brush (white); right and bottom
  // edges excluded.
  BOOL Rectangle(int left, int top, int right, int bottom);
  // Moves the current position; returns the previous one.
  CPoint MoveTo(int x, int y);
  // Draws from the current position to (x, y), leaving out (x, y) itself; (x, y) becomes current.
  BOOL LineTo(int x, int y);
  // Sets one pixel to exactly the colour given; returns that colour, or CLR_INVALID outside.
  COLORREF SetPixel(int x, int y, COLORREF colour);
  // The colour last set at (x, y), or CLR_INVALID outside the client area.
  COLORREF GetPixel(int x, int y) const;
  // Background colour of later text; returns the previous one. The default is white.
  COLORREF SetBkColor(COLORREF colour);
  // Text with its top-left corner at (x, y), black glyph pixels (no antialiasing) on an opaque
  // box of the background colour, as wide as the text's advance and as high as the font's line.
  // At most length characters, never past a terminator. Draws nothing (FALSE) while no
  // application object of the layer exists.
  BOOL TextOut(int x, int y, const char* text, int length);

 private:
  ClientImage& image_;
  CPoint position_;
  COLORREF bkColour_;
};

// The context of one paint cycle of a window. It draws on the window's client image like any
// context of that window; the layer shows the image once the paint handler has returned, so there
// is nothing to begin or end here.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};
