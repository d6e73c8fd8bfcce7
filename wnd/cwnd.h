// Windows of the layer and their message tables: the operations the program calls, nothing more.
// Plain C++; the toolkit objects behind a window stay inside the layer.
#pragma once

#include <memory>

#include "wnd/cstring.h"
#include "types/wnd_types.h"

class CCmdTarget;
class CDC;
class WndAccess;
struct WndLink;

// One row of a message table. Rows are looked up in their declared order; the first row whose
// message (and, for WM_COMMAND, control id and notification code) matches gets the message.
enum class HandlerSignature : unsigned char {
  kVoid,        // void ()
  kFlagsPoint,  // void (UINT keyFlags, CPoint clientPosition): mouse messages
  kSysCommand,  // void (UINT command, LPARAM parameter)
  kKey,         // void (UINT keyCode, UINT repeatCount, UINT flags)
  kIcon,        // HICON (): the result is the message's result
};
// The handler of a row, as a pointer to a member of the class that declares the table; which
// member of the union is set follows from the row's signature.
union MessageHandler {
  constexpr MessageHandler(void (CCmdTarget::*h)()) : plain(h) {}  // NOLINT
  constexpr MessageHandler(void (CCmdTarget::*h)(UINT, CPoint)) : mouse(h) {}  // NOLINT
  constexpr MessageHandler(void (CCmdTarget::*h)(UINT, LPARAM)) : sysCommand(h) {}  // NOLINT
  constexpr MessageHandler(void (CCmdTarget::*h)(UINT, UINT, UINT)) : key(h) {}  // NOLINT
  constexpr MessageHandler(HICON (CCmdTarget::*h)()) : icon(h) {}  // NOLINT
  void (CCmdTarget::*plain)();
  void (CCmdTarget::*mouse)(UINT, CPoint);
  void (CCmdTarget::*sysCommand)(UINT, LPARAM);
  void (CCmdTarget::*key)(UINT, UINT, UINT);
  HICON (CCmdTarget::*icon)();
};
struct MessageMapEntry {
  UINT message;
  UINT code;  // WM_COMMAND only: the notification code
  int id;     // WM_COMMAND only: the control id
  HandlerSignature signature;
  MessageHandler handler;
};
struct MessageMap {
  const MessageMap* base;  // null for the root
  const MessageMapEntry* entries;
  int count;
};

// Rows for a class T's handlers; the handler's type decides how the message is unpacked.
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*handler)()) {
  using Base = void (CCmdTarget::*)();
  return {message, 0, 0, HandlerSignature::kVoid, static_cast<Base>(handler)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*handler)(UINT, CPoint)) {
  using Base = void (CCmdTarget::*)(UINT, CPoint);
  return {message, 0, 0, HandlerSignature::kFlagsPoint, static_cast<Base>(handler)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*handler)(UINT, LPARAM)) {
  using Base = void (CCmdTarget::*)(UINT, LPARAM);
  return {message, 0, 0, HandlerSignature::kSysCommand, static_cast<Base>(handler)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, void (T::*handler)(UINT, UINT, UINT)) {
  using Base = void (CCmdTarget::*)(UINT, UINT, UINT);
  return {message, 0, 0, HandlerSignature::kKey, static_cast<Base>(handler)};
}
template <class T>
MessageMapEntry MessageEntry(UINT message, HICON (T::*handler)()) {
  using Base = HICON (CCmdTarget::*)();
  return {message, 0, 0, HandlerSignature::kIcon, static_cast<Base>(handler)};
}
// A WM_COMMAND row: notification code from the control id (BN_CLICKED, EN_CHANGE, ...).
template <class T>
MessageMapEntry CommandEntry(UINT code, int id, void (T::*handler)()) {
  using Base = void (CCmdTarget::*)();
  return {WM_COMMAND, code, id, HandlerSignature::kVoid, static_cast<Base>(handler)};
}

// Anything with a message table.
class CCmdTarget {
 public:
  virtual ~CCmdTarget();
  // Hands the message to the first matching row of this class's table, then of its bases'
  // tables; FALSE when no row matches.
  BOOL DispatchThroughTable(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 protected:
  virtual const MessageMap* GetMessageMap() const;
  static const MessageMap* GetThisMessageMap();
};

class CWnd : public CCmdTarget {
 public:
  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  ~CWnd() override;

  // Copies at most maxCount - 1 characters and a terminator (Latin-1, one byte a character);
  // a drop-down list gives its selected item's text. Returns the number of characters copied.
  int GetWindowText(char* buffer, int maxCount) const;
  void GetWindowText(CString& text) const;
  // Replaces the text; an edit box sends EN_CHANGE before this returns, also when the text is
  // the same as before. A drop-down list keeps its selection.
  void SetWindowText(const char* text);
  // Client rectangle; left and top are 0.
  void GetClientRect(CRect* rect) const;
  // With no rectangle: the whole client area. With erase: the next paint first fills that part
  // of the client image with the dialog colour. The paint runs from the event loop, not inside
  // this call; requests made before it runs are served by one paint.
  void InvalidateRect(const CRect* rect, BOOL erase = TRUE);

  // Runs the message through the message table now (default processing when no row matches).
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A dialog's message, run through its table later, from its event loop. Safe from any thread
  // while this object exists; FALSE (the message dropped) while the dialog does not run.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // The window of a dialog's control, or null.
  CWnd* GetDlgItem(int id) const;
  // Makes this object stand for control id of the dialog parent.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // FALSE while this object stands for no window (before attaching, after its dialog ended).
  BOOL IsAttached() const;

  // A context of the whole client area that stays usable until ReleaseDC (or until the window's
  // object is destroyed); null for a window without a client image.
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

 protected:
  // Default processing of the message being handled.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend class WndAccess;
  std::unique_ptr<WndLink> link_;
};

// Shows the cursor until the window system sets another (on the next pointer move over the
// dialog it sets the ordinary arrow again). Returns the previous cursor (null: the arrow).
HCURSOR SetCursor(HCURSOR cursor);
// Whether a modifier key (VK_SHIFT, VK_CONTROL) was down for the input being handled: negative
// when it was, 0 otherwise (also for any other key).
short GetKeyState(int virtualKey);
