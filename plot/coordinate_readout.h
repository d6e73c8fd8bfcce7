// The crosshair over the plot: dotted guide lines from the aim point toward the axes, and the
// aim point's plot coordinates under the frame, drawn between paints and erased by reading
// pixels back.
#pragma once

#include "wnd/cdc.h"
#include "wnd/cstring.h"
#include "wnd/cwnd.h"
#include "types/wnd_types.h"

constexpr int kReadoutTextSize = 20;  // 19 characters and the terminator
// Blanks in the eraser text: wide enough in the layer's font to cover the widest readout that the
// designed client size can show (29 blanks are 85 pixels there, that readout 76).
constexpr int kEraserBlanks = 29;

extern bool g_crosshairActive;
extern int g_crosshairX;  // aim point whose guide lines are on the screen now
extern int g_crosshairY;
extern double g_readoutX;  // plot coordinates of the last aim point shown
extern double g_readoutY;
extern char g_readoutXText[kReadoutTextSize];
extern char g_readoutYText[kReadoutTextSize];
extern char g_readoutText[kReadoutTextSize];
extern CString g_strBlank;  // the eraser text, set at each erase

// What the handlers need of the dialog. The dialog's handlers use the CWnd overloads below;
// tests and benchmarks pass a host of their own.
class ReadoutHost {
 public:
  virtual ~ReadoutHost() = default;
  virtual CRect ClientRect() const = 0;
  virtual void ShowCrosshairCursor() = 0;
  // Invalidates the whole client area with background erase.
  virtual void InvalidateAll() = 0;
};

// The five mouse handlers. point is the pointer position in client pixels; dc is the context
// that the last paint left (null before the first paint: then no pixel or text is touched, while
// the cursor and the state change as usual). None of them passes the message on; the dialog
// does that after the call.
void ReadoutLButtonDown(ReadoutHost& host, CDC* dc, CPoint point);
void ReadoutMouseMove(ReadoutHost& host, CDC* dc, CPoint point);
void ReadoutLButtonUp(ReadoutHost& host, CDC* dc, CPoint point);
void ReadoutRButtonDown(ReadoutHost& host, CPoint point);
void ReadoutRButtonUp(ReadoutHost& host, CPoint point);

// The keyboard's crosshair, drawn by the same steps: ReadoutShowAt erases the marks and the
// readout of the remembered aim point, then shows the readout and the guide lines of aim (an
// aim point in the active region) and remembers it, as a move with the left button held does;
// the picture is then the one a press at that aim point would leave on the picture without
// marks. ReadoutHide erases them as a release does. Neither changes g_crosshairActive.
void ReadoutShowAt(ReadoutHost& host, CDC* dc, CPoint aim);
void ReadoutHide(ReadoutHost& host, CDC* dc);
// The pointer position whose aim point is aim.
CPoint PointerForAim(CPoint aim);

// The same for the dialog itself; crosshair is the cursor shown over the active region.
void ReadoutLButtonDown(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair);
void ReadoutMouseMove(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair);
void ReadoutLButtonUp(CWnd& dialog, CDC* dc, CPoint point, HCURSOR crosshair);
void ReadoutRButtonDown(CWnd& dialog, CPoint point, HCURSOR crosshair);
void ReadoutRButtonUp(CWnd& dialog, CPoint point, HCURSOR crosshair);
void ReadoutShowAt(CWnd& dialog, CDC* dc, CPoint aim);
void ReadoutHide(CWnd& dialog, CDC* dc);

// The readout line under the frame: g_readoutText from the moment it is drawn until the readout
// erases it, "" otherwise (also before the first paint, when nothing is drawn). A repaint of
// the dialog wipes it too, which the readout does not see.
const char* ReadoutOnScreen();
// Where the readout line stands: from its top-left corner to the right end of its eraser.
CRect ReadoutRect();

// Puts the readout state back to its start values.
void ResetReadoutState();
