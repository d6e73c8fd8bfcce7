/*
 * Routes messages through the class tables and carries out window operations on the toolkit widget
 * behind each CWnd. SendMessage records the message in g_current, searches the tables from the
 * most derived class to the root, and falls back to DefWindowProc, which a handler can also reach
 * through Default. The other operations look at the link's kind and pointers first, so an
 * unattached window gives an empty result or does nothing. Painting and PostMessage only queue
 * toolkit events; the work is done later, from the event loop.
 */
#include "wnd/cwnd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <string>

#include "wnd/cdc.h"
#include "wnd/qt/control_widgets.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/wnd_internal.h"
#include "res/resource.h"

namespace {

// The message being handled, for Default(); nested sends save and restore it.
struct CurrentMessage {
  // Null while no message is being handled, which makes Default() return 0.
  CWnd* window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
CurrentMessage g_current;

class CurrentMessageScope {
 public:
  // saved_ is copied before the body overwrites g_current. If a handler for message A sends B,
  // Default() acts on B inside the nested call and on A again after it returns.
  explicit CurrentMessageScope(const CurrentMessage& message) : saved_(g_current) {
    g_current = message;
  }
  ~CurrentMessageScope() { g_current = saved_; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  CurrentMessage saved_;
};

bool Matches(const MessageMapEntry& entry, UINT message, WPARAM wParam) {
  if (entry.message != message) return false;
  if (message != WM_COMMAND) return true;
  // The mask lets a negative id match its 16-bit form: -1 compares as 0xFFFF. Control 1001 with
  // code 0x300 arrives as wParam 0x030003E9.
  return static_cast<UINT>(entry.id & 0xFFFF) == LOWORD(wParam) && entry.code == HIWORD(wParam);
}

LRESULT Call(CCmdTarget& target, const MessageMapEntry& entry, WPARAM wParam, LPARAM lParam) {
  const MessageHandler& h = entry.handler;
  // The signature must agree with the union member that was set, since calling through another one
  // is undefined; the MessageEntry overloads set both together.
  switch (entry.signature) {
    case HandlerSignature::kVoid:
      (target.*h.plain)();
      return 0;
    // The position is two signed 16-bit halves, x in the low one: 0x0014000A gives (10, 20), and a
    // half of 0xFFFF gives -1.
    case HandlerSignature::kFlagsPoint:
      (target.*h.mouse)(static_cast<UINT>(wParam),
                        CPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case HandlerSignature::kSysCommand:
      (target.*h.sysCommand)(static_cast<UINT>(wParam), lParam);
      return 0;
    // The low half of lParam is the repeat count, the high half the flags: 0x00200001 gives 1 and
    // 0x20.
    case HandlerSignature::kKey:
      (target.*h.key)(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                      static_cast<UINT>((lParam >> 16) & 0xFFFF));
      return 0;
    case HandlerSignature::kIcon:
      return reinterpret_cast<LRESULT>((target.*h.icon)());
  }
  return 0;
}

QString TextOf(const WndLink& link) {
  QWidget* widget = link.widget;
  if (widget == nullptr) return QString();
  switch (link.kind) {
    case WndKind::kDialog:
      // Read from the property, not the window title, because SetCaption shows an empty caption as
      // a blank.
      return widget->property("fxCaption").toString();
    case WndKind::kEditBox:
      return static_cast<QLineEdit*>(widget)->text();
    case WndKind::kDropDownList:
      return static_cast<QComboBox*>(widget)->currentText();
    case WndKind::kPushButton:
      return static_cast<QAbstractButton*>(widget)->text();
    case WndKind::kStatic:
      if (auto* text = dynamic_cast<StaticTextWidget*>(widget)) return text->Text();
      return QString();
    case WndKind::kNone:
      break;
  }
  return QString();
}

void SetCaption(QWidget& dialog, const QString& caption) {
  dialog.setProperty("fxCaption", caption);
  // An empty title would make the toolkit show the program's name instead.
  dialog.window()->setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

}  // namespace

// ---- message tables ------------------------------------------------------------------------

CCmdTarget::~CCmdTarget() = default;

// The root table ends every search: it has no rows and no base.
const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMap map = {nullptr, nullptr, 0};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchThroughTable(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result) {
  // GetMessageMap is virtual, so the walk starts at the object's own class and a derived row hides
  // a base row for the same message. When nothing matches, *result stays untouched.
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (int i = 0; map->entries != nullptr && i < map->count; ++i) {
      if (!Matches(map->entries[i], message, wParam)) continue;
      const LRESULT value = Call(*this, map->entries[i], wParam, lParam);
      if (result != nullptr) *result = value;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- windows -------------------------------------------------------------------------------

CWnd::CWnd() : link_(std::make_unique<WndLink>()) {}

CWnd::~CWnd() = default;

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  CurrentMessageScope scope(CurrentMessage{this, message, wParam, lParam});
  LRESULT result = 0;
  if (DispatchThroughTable(message, wParam, lParam, &result)) return result;
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Also refuses when the message being handled belongs to another window. The parameters passed
  // on are those originally sent, whatever the handler did with its own copies.
  if (g_current.window != this) return 0;
  return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }

int CWnd::GetWindowText(char* buffer, int maxCount) const {
  if (buffer == nullptr || maxCount <= 0) return 0;
  const std::string text = ToLatin1(TextOf(*link_));
  // One byte is kept for the terminator: with maxCount 5, "Sample" is cut to "Samp" and 4 is
  // returned.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

void CWnd::GetWindowText(CString& text) const { text = ToLatin1(TextOf(*link_)).c_str(); }

void CWnd::SetWindowText(const char* text) {
  QWidget* widget = link_->widget;
  if (widget == nullptr) return;
  const QString string = FromLatin1(text);
  switch (link_->kind) {
    case WndKind::kDialog:
      SetCaption(*widget, string);
      break;
    case WndKind::kEditBox:
      // Goes through the layer's own method so that EN_CHANGE is sent even for unchanged text.
      static_cast<EditBoxWidget*>(widget)->SetTextAndNotify(string);
      break;
    case WndKind::kPushButton:
      static_cast<QAbstractButton*>(widget)->setText(string);
      break;
    case WndKind::kStatic:
      if (auto* label = dynamic_cast<StaticTextWidget*>(widget)) label->SetText(string);
      break;
    case WndKind::kDropDownList:  // a list without an edit field has no text of its own
    case WndKind::kNone:
      break;
  }
}

void CWnd::GetClientRect(CRect* rect) const {
  if (rect == nullptr) return;
  *rect = CRect{};
  // A dialog reports the size of its client image, not of its widget; a 300 by 200 image gives
  // right 300 and bottom 200, both exclusive.
  if (link_->kind == WndKind::kDialog && link_->dialog != nullptr) {
    const ClientImage& image = *WndAccess::State(*link_->dialog).image;
    *rect = CRect{0, 0, image.Width(), image.Height()};
  } else if (link_->widget != nullptr) {
    *rect = CRect{0, 0, link_->widget->width(), link_->widget->height()};
  }
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
  if (link_->kind != WndKind::kDialog || link_->dialog == nullptr) {
    if (link_->widget != nullptr) link_->widget->update();
    return;
  }
  DialogState& state = WndAccess::State(*link_->dialog);
  if (state.widget == nullptr) return;
  const QRect client(0, 0, state.image->Width(), state.image->Height());
  // QRect built from two points includes the second, while CRect excludes right and bottom, hence
  // the - 1: left 10 and right 20 cover pixels 10 to 19. The intersection drops whatever lies
  // outside the image.
  const QRect area = rect == nullptr ? client
                                     : QRect(QPoint(rect->left, rect->top),
                                             QPoint(rect->right - 1, rect->bottom - 1)) & client;
  // Areas add up until the paint, so a later call without erase does not cancel an earlier one
  // with it.
  if (erase) state.eraseRegion += area;
  state.paintPending = true;
  // One event at a time is queued: three calls before it runs add their areas but post once.
  // Whatever handles the event must clear this flag, or later requests would never be posted.
  if (!state.paintPosted) {
    state.paintPosted = true;
    QCoreApplication::postEvent(state.widget, new QEvent(QEvent::Type(kPaintRequestEvent)),
                                Qt::LowEventPriority);
  }
}

CWnd* CWnd::GetDlgItem(int id) const {
  if (link_->kind != WndKind::kDialog || link_->dialog == nullptr) return nullptr;
  for (const auto& control : WndAccess::State(*link_->dialog).controls) {
    // IDC_STATIC can be shared by several controls, so it never finds one. The returned window
    // stays owned by the dialog.
    if (WndAccess::Link(*control).id == id && id != IDC_STATIC) return control.get();
  }
  return nullptr;
}

// Copies the control's link, so both objects then refer to the same widget; on failure the old
// link is kept.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  CWnd* item = parent->GetDlgItem(static_cast<int>(id));
  if (item == nullptr) return FALSE;
  *link_ = *item->link_;
  return TRUE;
}

BOOL CWnd::IsAttached() const { return link_->widget != nullptr ? TRUE : FALSE; }

CDC* CWnd::GetDC() {
  if (link_->kind != WndKind::kDialog || link_->dialog == nullptr) return nullptr;
  DialogState& state = WndAccess::State(*link_->dialog);
  // The dialog's state owns the context. Growing the list moves only the owning pointers, so
  // contexts handed out earlier keep their addresses.
  state.contexts.push_back(std::make_unique<CDC>(*state.image));
  return state.contexts.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
  if (dc == nullptr || link_->kind != WndKind::kDialog || link_->dialog == nullptr) return 0;
  auto& contexts = WndAccess::State(*link_->dialog).contexts;
  const auto found = std::find_if(contexts.begin(), contexts.end(),
                                  [dc](const std::unique_ptr<CDC>& c) { return c.get() == dc; });
  // A context that is not in this dialog's list is left alone and gives 0.
  if (found == contexts.end()) return 0;
  contexts.erase(found);
  return 1;
}

CDialog* DialogOf(const CWnd& window) { return WndAccess::Link(window).dialog; }

// Takes the same lock as PostMessage, so once a call with null returns, no other thread can still
// be posting to the old target.
void SetPostTarget(DialogState& state, QObject* target) {
  std::lock_guard<std::mutex> lock(state.posts->mutex);
  state.posts->target = target;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (link_->kind != WndKind::kDialog || link_->dialog == nullptr) return FALSE;
  PostBox& box = *WndAccess::State(*link_->dialog).posts;
  std::lock_guard<std::mutex> lock(box.mutex);
  if (box.target == nullptr) return FALSE;
  // Thread-safe; the target cannot go while the lock is held, and the toolkit drops what is
  // posted to an object that goes before it is delivered.
  QCoreApplication::postEvent(box.target, new PostedMessage(message, wParam, lParam));
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& stack = ModalStack();
  if (stack.empty()) return nullptr;
  CDialog& dialog = *stack.back();
  DialogState& state = WndAccess::State(dialog);
  // Copied before the new choice is made, so that the caller can hand the result back to restore
  // it.
  const CursorChoice previous = state.choosingCursor ? state.pendingCursor : state.cursor;
  ChooseCursor(dialog, CursorChoice{cursor == nullptr, cursor});
  return previous.arrow ? nullptr : previous.cursor;
}

short GetKeyState(int virtualKey) {
  const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
  const bool down = (virtualKey == static_cast<int>(VK_SHIFT) && (held & Qt::ShiftModifier)) ||
                    (virtualKey == static_cast<int>(VK_CONTROL) && (held & Qt::ControlModifier));
  // -128 is 0xFF80 in 16 bits, so both a test for a negative value and one of the top bit see the
  // key as down.
  return down ? static_cast<short>(-128) : 0;
}
