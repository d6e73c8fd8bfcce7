// What the layer's parts share about windows: which toolkit widget a window object stands for,
// the state of a dialog, and the functions the widgets call back. The rooms of a dialog's work
// declare their own: dialog_build.h, dialog_placement.h, paint_cycle.h, cursor_choice.h.
// Layer-internal (includes Qt).
#pragma once

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <mutex>
#include <vector>

#include "wnd/cdc.h"
#include "wnd/cdialog.h"
#include "wnd/qt/client_image.h"
#include "wnd/qt/cursor_choice.h"
#include "wnd/qt/dialog_placement.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/event_types.h"
#include "wnd/qt/paint_cycle.h"
#include "res/dialog_template.h"

class QEventLoop;

enum class WndKind { kNone, kDialog, kPushButton, kEditBox, kDropDownList, kStatic };

struct WndLink {
  QPointer<QWidget> widget;  // null while detached; cleared when the toolkit deletes the widget
  CDialog* dialog = nullptr;  // the dialog the window belongs to (itself for a dialog)
  int id = 0;
  WndKind kind = WndKind::kNone;
};

// Where messages posted to a dialog from any thread go: its client area while the dialog runs,
// nowhere before and after. Created with the dialog's state and never replaced, so that another
// thread may reach it; the target is set and cleared under the lock.
struct PostBox {
  std::mutex mutex;
  QObject* target = nullptr;
};
// A message posted to a dialog (kPostedMessageEvent), delivered on the dialog's thread through its
// message table.
struct PostedMessage : QEvent {
  PostedMessage(UINT m, WPARAM w, LPARAM l)
      : QEvent(QEvent::Type(kPostedMessageEvent)), message(m), wParam(w), lParam(l) {}
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct DialogState {
  const std::shared_ptr<PostBox> posts = std::make_shared<PostBox>();
  const DialogTemplate* dialogTemplate = nullptr;
  CWnd* parent = nullptr;
  std::unique_ptr<ClientImage> image;  // lives as long as the dialog object
  QPointer<DialogWidget> widget;       // exists while the modal run lasts
  std::vector<std::unique_ptr<CWnd>> controls;  // template order
  std::vector<std::unique_ptr<CDC>> contexts;   // handed out by GetDC
  QRegion eraseRegion;
  bool paintPending = false;
  bool paintPosted = false;
  QEventLoop* loop = nullptr;
  bool running = false;
  bool ended = false;
  int result = IDCANCEL;
  CDialog* owner = nullptr;
  HICON icons[2] = {nullptr, nullptr};  // ICON_SMALL, ICON_BIG
  CursorChoice cursor;                  // what the client area shows
  CursorChoice pendingCursor;           // chosen while a mouse message is handled
  bool choosingCursor = false;
  bool centrePending = false;  // placed before its frame was known
};

// Where messages posted to the dialog go from now on (null: nowhere).
void SetPostTarget(DialogState& state, QObject* target);

class WndAccess {
 public:
  static WndLink& Link(CWnd& window) { return *window.link_; }
  static const WndLink& Link(const CWnd& window) { return *window.link_; }
  static DialogState& State(CDialog& dialog) { return *dialog.state_; }
  static const DialogState& State(const CDialog& dialog) { return *dialog.state_; }
  // The client image of the window's dialog, or an empty image for any other window.
  static ClientImage& ImageOf(CWnd* window);
  static BOOL CallOnInitDialog(CDialog& dialog) { return dialog.OnInitDialog(); }
};

// The dialog of a window object, or null for a detached one.
CDialog* DialogOf(const CWnd& window);
// The modal dialogs that run now, outermost first.
std::vector<CDialog*>& ModalStack();
// Sends WM_COMMAND with the control's id and the notification code to its dialog.
void NotifyDialog(CDialog& dialog, int id, UINT code);
// A command that no table of a dialog took, offered to the application object's table.
void RouteCommandToApplication(WPARAM wParam, LPARAM lParam);
