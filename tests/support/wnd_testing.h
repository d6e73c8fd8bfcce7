// Driving the layer's dialogs in tests as a person would. Input goes through the window system's
// path of the toolkit (so modal blocking, focus and the controls' own handling all apply), on the
// offscreen platform. Plain C++ for the tests; a library of its own (fx_wnd_testing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wnd/cdialog.h"
#include "types/wnd_types.h"

namespace wndtest {

// The layer's application object on the offscreen platform; first thing in a test's main.
void StartApplication();
void StopApplication();
// Handles everything pending, posted paints included.
void ProcessEvents();
// Runs task from the event loop (inside whatever modal loop runs then).
void Post(std::function<void()> task);
// Runs task from the event loop of the next modal dialog opened over current (the task waits,
// from loop to loop, until one runs).
void WhenOpenedOver(const CDialog& current, std::function<void(CDialog&)> task);
// Runs dialog.DoModal() with script running inside its modal loop. A script that leaves the
// dialog open has it ended with -2. Returns DoModal's result.
INT_PTR RunModal(CDialog& dialog, std::function<void()> script);
// The innermost modal dialog that runs now, or null.
CDialog* ActiveDialog();
bool IsRunning(const CDialog& dialog);

enum class Button { kLeft, kRight };
// Mouse input at a position in the dialog's client pixels (it may lie outside the client area).
void MousePress(CDialog& dialog, Button button, CPoint position);
void MouseRelease(CDialog& dialog, Button button, CPoint position);
// Releases, where the pointer was last, every button a test left pressed (a fixture's end).
void ReleaseHeldButtons(CDialog& dialog);
void MouseMove(CDialog& dialog, CPoint position);
// The pointer coming over the client area at a position, reported alone (no move with it), as
// some platforms report it.
void PointerEnters(CDialog& dialog, CPoint position);
void Click(CDialog& dialog, CPoint position);
// Left click at the centre of the control.
void ClickControl(CDialog& dialog, int id);
// Left click into the control at a position in its own pixels.
void ClickControlAt(CDialog& dialog, int id, CPoint position);

// Keys as the toolkit names them: the character a press makes with the layout's help (+ is kPlus
// whether it took Shift or not), or the key's own name.
enum class Key {
  kEnter, kEscape, kTab, kBacktab, kDown, kUp, kSpace, kBackspace, kEnd, kHome, kF1, kF4,
  kF6, kLeft, kRight, kPageUp, kPageDown, kBracketLeft, kBracketRight,
  kPlus, kMinus, kEqual, kH, kS,
  // modifiers, pressed alone
  kShift, kControl, kAlt, kAltGr, kMeta, kSuper, kCapsLock, kNumLock,
};
// To the focused control (or to the dialog when none has the focus).
void PressKey(CDialog& dialog, Key key, bool alt = false, bool ctrl = false);
// The modifiers held for a key, and whether it is the keypad's.
struct Held {
  bool shift = false;
  bool ctrl = false;
  bool keypad = false;
};
// A key as a keyboard sends it: each modifier held first as a press of its own, then the key
// with the character it types (text), then the releases.
void PressKeyWith(CDialog& dialog, Key key, Held held, const char* text);
// Handles events, waiting for them, until ready() holds; false when it did not within 20 s.
bool ProcessEventsUntil(const std::function<bool()>& ready);
// Each character as a key press (ASCII).
void TypeText(CDialog& dialog, const char* text);
// Puts a text (UTF-8) into an edit box as a paste by the user would.
void PasteText(CDialog& dialog, int id, const char* utf8);
// Opens the drop-down list with a click and clicks the item.
void ChooseListItem(CDialog& dialog, int id, int index);
bool ListDroppedDown(const CDialog& dialog, int id);
// A close request as the window manager sends it (close box, Alt+F4, Close in the window menu).
void RequestClose(CDialog& dialog);

// Id of the control with the keyboard focus; 0 when no control has it.
int FocusedControlId(const CDialog& dialog);
// A window's text as the program reads it (GetWindowText; Latin-1).
std::string TextOf(const CWnd& window);

struct ControlInfo {
  int id;
  std::string text;  // Latin-1; a drop-down list: the selected item
  CRect rect;        // in client pixels
  CSize textSize;    // of the text in the control's font (static texts and buttons)
  bool enabled;
  std::vector<std::string> items;  // drop-down lists
  bool isDefault;                  // the default push button
};
// Every control in template order.
std::vector<ControlInfo> Controls(const CDialog& dialog);
// Width of a text (Latin-1) drawn as the static text at index (template order) draws its own;
// -1 when that control is no static text.
int StaticTextAdvance(const CDialog& dialog, std::size_t index, const std::string& text);

struct FrameInfo {
  std::string title;  // as given to the window system
  CSize client;
  bool fixedSize;
  bool minimizeButton;
  bool maximizeButton;
  bool closeButton;
  bool hasIcon;
  CRect clientOnScreen;
  CRect screenArea;  // available area of the primary screen
};
FrameInfo Frame(const CDialog& dialog);
// True while the window system delivers no input to the dialog (a modal dialog runs over it).
bool IsBlocked(const CDialog& dialog);

// The client area as the window shows it, in device pixels (scale x scale per client pixel).
struct Shown {
  int width = 0;
  int height = 0;
  int scale = 1;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Shown ShownClient(const CDialog& dialog);

// The cursor the client area shows now.
struct ShownCursorInfo {
  bool arrow = true;
  int width = 0;  // of the cursor's image in device pixels
  int height = 0;
  double ratio = 1;  // device pixels per logical pixel
  CPoint hotspot;
  std::vector<std::uint32_t> argb;
};
ShownCursorInfo ShownCursor(const CDialog& dialog);

// The braille line of a part (CAccessiblePart::ShowBrailleLine) as a screen reader reads it
// through the part's child: its text in UTF-8 and its caret (empty and -1 without a line).
struct BrailleShown {
  std::string text;
  int caret = -1;
};
BrailleShown BrailleOf(const CWnd& part);
// Sets the line's caret as a screen reader does at a routing key.
void SetBrailleCaret(const CWnd& part, int offset);

// What a screen reader is told while an Ear exists: the toolkit's accessibility is switched on
// and its events are kept here instead of going to a bus. Heard in order: every description
// change, with the description as it stands when the event goes out, every announcement
// (CAccessiblePart::Announce, Say, a readout's text), with its name and text, and every change
// of a control's text (which a screen reader reads out). One at a time; the toolkit's
// accessibility is off again after it.
class Ear {
 public:
  struct Heard {
    enum class Kind { kDescription, kAnnouncement, kText } kind;
    const void* about;  // the widget whose description or text changed; null for an announcement
    std::string words;  // Latin-1: the new description, or the name and text, one space between
  };
  Ear();
  ~Ear();
  Ear(const Ear&) = delete;
  Ear& operator=(const Ear&) = delete;
  // The descriptions that window's changes brought, in order.
  std::vector<std::string> DescriptionsOf(const CWnd& window) const;
  // Every announcement's words, in order.
  std::vector<std::string> Announcements() const;
  // How many times window's text was said to change.
  int TextChangesOf(const CWnd& window) const;
};

}  // namespace wndtest
