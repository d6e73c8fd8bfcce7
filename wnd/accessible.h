// What a screen reader hears of a dialog beyond the texts its controls show: names and
// descriptions in the program's words, and the parts of a client image that are pixels only (a
// picture, a line of text drawn into it). Texts are Latin-1. Nothing here draws, and nothing is
// sent while no assistive technology listens: the toolkit's bridge to the accessibility bus
// starts only when one asks for it.
#pragma once

#include "wnd/cwnd.h"

class CDialog;

// The name said for a dialog or a control in place of what it shows; what it shows stays as it
// is (a dialog keeps its caption, a list says its name and then its selected item).
void SetAccessibleName(CWnd& window, const char* name);
// A longer word on what the dialog or control does. Listeners hear of a change (only of one).
void SetAccessibleDescription(CWnd& window, const char* description);

// All the dialog's static texts, in reading order (top to bottom, then left to right; as read, a
// line drawn of underscores a gap), become one label of the dialog that covers no pixel, and the
// texts say that they describe the dialog: a screen reader that says a dialog with the labels it
// finds in it that label nothing says them all, short ones too, once, when the dialog opens.
// more, if given, follows as a sentence of its own (words the dialog shows nowhere). Call it
// while the dialog is built (OnInitDialog).
void DescribeDialogByItsTexts(CDialog& dialog, const char* more = nullptr);

// A part of a dialog's client image that a screen reader sees as an object of its own. It covers
// no pixel and takes no input: the dialog's mouse messages over it stay the dialog's. It stands
// for nothing before Create and after its dialog has ended.
class CAccessiblePart : public CWnd {
 public:
  enum class Kind {
    kGraphic,  // a picture: its name and description (SetAccessibleName, ...Description)
    kChart,    // a picture of data, said as a chart; otherwise as a picture
    kText,     // a line of text that is read as it changes
  };
  // Places the part over rect of the dialog's client area, after the dialog's controls in the
  // order a screen reader walks them. Call it while the dialog is built (OnInitDialog).
  BOOL Create(CDialog& dialog, Kind kind, const CRect& rect);
  // A text part's text. With announce, listeners hear of a change as it happens, and a screen
  // reader says a new text that is not empty; without, the text changes silently (to be read
  // when asked for).
  void SetText(const char* text, bool announce);
  // Says the part's name and description once, now, to a screen reader, whatever has the focus
  // (a description change alone is heard only on the object that has the focus).
  void Announce();
  // Says words once, now, to a screen reader; the newest cuts off the one before, and the same
  // words twice are said twice. While the part has the keyboard focus they become its
  // description, said as a change of the part itself with nothing in front (until
  // SetAccessibleDescription sets it again); otherwise they are announced whatever has the focus.
  void Say(const char* words);

  // The keyboard focus. After EnableFocus the part takes the focus on SetFocus only (never by
  // Tab or a click), shows a focus ring inside its edges while it has it (drawn over the client
  // image, never into it), and tells its dialog WM_COMMAND with id and PN_SETFOCUS or
  // PN_KILLFOCUS when it gains or loses the focus within the dialog's window. While it has the
  // focus, every key goes to the dialog as WM_KEYDOWN (Tab and Shift+Tab too).
  void EnableFocus(int id);
  // Takes the focus, remembering the control that had it; ReturnFocus gives it back there.
  void SetFocus();
  void ReturnFocus();
  BOOL HasFocus() const;

  // A line of braille cells that a braille display shows while the part has the focus (after
  // EnableFocus): count cells, each one's dots as in the Unicode braille patterns (bit 0 dot 1
  // ... bit 7 dot 8), with the display's cursor on cell caret. A screen reader sees it as the
  // part's one child, a read-only line of text whose caret is the cursor; words said in the part
  // (Say) go out as that line's own once a screen reader was told of it. When the screen reader
  // sets the caret (a routing key pressed on a cell), the dialog is told WM_COMMAND with the
  // part's id and PN_CARETSET, and RequestedCell gives the cell (0 to count - 1); the cursor
  // moves when the dialog shows the line again.
  void ShowBrailleLine(const unsigned char* cells, int count, int caret);
  int RequestedCell() const;
};
