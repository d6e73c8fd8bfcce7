// Windows and controls of the layer: the operations the program calls, nothing more.
// (Declared here first so that the painter and the commands can be written against them; the
// layer's owner completes this header and implements it on Qt.)
#pragma once

#include <memory>

#include "app/wnd/wnd_types.h"

class CWnd {
 public:
  virtual ~CWnd();
  // Copies at most maxCount - 1 characters and a terminator (Latin-1, one byte a character);
  // a drop-down list gives its selected item's text. Returns the number of characters copied.
  int GetWindowText(char* buffer, int maxCount) const;
  // Replaces the text; an edit box sends EN_CHANGE before this returns, also when the text is
  // the same as before.
  void SetWindowText(const char* text);
  // Client rectangle; left and top are 0.
  void GetClientRect(CRect* rect) const;
  // With no rectangle: the whole client area. With erase: the next paint first fills the client
  // image with the dialog colour. The paint runs from the event loop, not inside this call.
  void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
};

// Shows the cursor until the window system sets another (on the next pointer move over the
// dialog it sets the ordinary arrow again). Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
