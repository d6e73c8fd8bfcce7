// The dialog object: its modal run (DoModal), its end, and the keys and system commands it takes
// itself. Building its window, placing it, its paint cycle and its cursor have rooms of their
// own in wnd/qt/ (dialog_build, dialog_placement, paint_cycle, cursor_choice).
#include "wnd/cdialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>
#include <iterator>

#include "wnd/qt/dialog_build.h"
#include "wnd/qt/dialog_placement.h"
#include "wnd/qt/images.h"
#include "wnd/qt/look.h"
#include "wnd/qt/paint_cycle.h"
#include "wnd/qt/wnd_internal.h"

namespace {

// Undoes what a modal run set up; both DoModal and the destructor call it. The image belongs to
// the state and outlives the window, so its listener is taken off before the widgets go. Deleting
// the top-level window deletes its child widgets too, and the flags and cursor choices are reset
// so that a later run starts afresh.
void TearDown(CDialog& dialog, DialogState& state) {
  state.controls.clear();
  state.image->SetChangeListener(nullptr);
  SetPostTarget(state, nullptr);  // messages posted from now on are dropped
  if (state.widget != nullptr) delete state.widget->window();
  WndAccess::Link(dialog).widget = nullptr;
  state.eraseRegion = QRegion();
  state.paintPending = state.paintPosted = state.centrePending = false;
  state.cursor = state.pendingCursor = CursorChoice{};
}

// The first default push button in template order wins; without a template or such a button, Enter
// means IDOK.
int DefaultButtonId(const DialogState& state) {
  if (state.dialogTemplate == nullptr) return IDOK;
  const DialogTemplate& t = *state.dialogTemplate;
  for (int i = 0; i < t.controlCount; ++i) {
    if (t.controls[i].kind == ControlKind::DefPushButton) return t.controls[i].id;
  }
  return IDOK;
}

// Enter: the push button with the focus, else the default push button.
int EnterButtonId(const DialogState& state) {
  QWidget* focus = state.widget != nullptr ? state.widget->focusWidget() : nullptr;
  for (const auto& control : state.controls) {
    const WndLink& link = WndAccess::Link(*control);
    // The null test on focus matters: a control without a widget would otherwise equal "no focus"
    // and be taken for the focused button.
    if (link.kind == WndKind::kPushButton && link.widget == focus && focus != nullptr) {
      return link.id;
    }
  }
  return DefaultButtonId(state);
}

}  // namespace

// ---- shared with the other parts of the layer ---------------------------------------------

std::vector<CDialog*>& ModalStack() {
  // Innermost dialog last; DoModal pushes and pops, and reads the last entry to find an owner.
  static std::vector<CDialog*> stack;
  return stack;
}

// Sent, not posted: the handler has run by the time this returns.
void NotifyDialog(CDialog& dialog, int id, UINT code) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), code), 0);
}

// ---- CDialog -------------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent)
    : CDialog(FindDialogTemplate(static_cast<int>(templateId)), parent) {}

// The client image exists from here on, sized from the template's dialog units, so it can be drawn
// on before there is a window. A null template gives an empty image, and DoModal then returns -1.
CDialog::CDialog(const DialogTemplate* dialogTemplate, CWnd* parent)
    : state_(std::make_unique<DialogState>()) {
  state_->dialogTemplate = dialogTemplate;
  state_->parent = parent;
  const int width = dialogTemplate != nullptr ? DialogUnitsToPixelsX(dialogTemplate->w) : 0;
  const int height = dialogTemplate != nullptr ? DialogUnitsToPixelsY(dialogTemplate->h) : 0;
  state_->image = std::make_unique<ClientImage>(width, height);
  state_->image->Fill(kDialogColour);
  WndLink& link = WndAccess::Link(*this);
  link.dialog = this;
  link.kind = WndKind::kDialog;
}

CDialog::~CDialog() {
  if (state_->loop != nullptr) state_->loop->exit();
  TearDown(*this, *state_);
}

// Runs the dialog from building its window to tearing it down, and can be called again after it
// returns. It gives -1 without a template, without a Qt application, or while this dialog is
// already running.
INT_PTR CDialog::DoModal() {
  DialogState& state = *state_;
  if (state.dialogTemplate == nullptr || state.running || qApp == nullptr) return -1;
  // Chosen before this dialog is pushed, since the top of the stack would otherwise be the dialog
  // itself.
  CDialog* owner = state.parent != nullptr ? DialogOf(*state.parent)
                   : ModalStack().empty()  ? nullptr
                                           : ModalStack().back();
  // Reset before OnInitDialog, which may already call EndDialog; the window is then never shown
  // and that result is returned. IDCANCEL stands if nothing sets another result.
  state.ended = false;
  state.result = IDCANCEL;
  state.owner = owner;
  state.running = true;
  state.image->Fill(kDialogColour);
  BuildWindow(*this, state, owner);
  ModalStack().push_back(this);
  if (OnInitDialog()) FocusFirstTabStop(state);
  CRect covered{};
  if (!state.ended && state.widget != nullptr) {
    Place(state, owner);
    InvalidateRect(nullptr, TRUE);
    RunPendingPaint(*this);  // the first showing is already painted
    state.widget->window()->show();
    state.widget->window()->activateWindow();
    // Painting and showing can run handlers that end the dialog. No loop existed for EndDialog to
    // exit then, so entering one now would wait for an end that has already come.
    if (!state.ended) {
      QEventLoop loop;
      state.loop = &loop;
      loop.exec(QEventLoop::DialogExec);
      // The loop is a local object; the pointer must not outlast it, as EndDialog and the
      // destructor use it.
      state.loop = nullptr;
    }
    // Measured while the window still exists, for the repaint after TearDown.
    if (owner != nullptr) covered = CoveredRect(state, *owner);
  }
  ModalStack().pop_back();
  TearDown(*this, state);
  state.running = false;
  // The window system repaints the part of the owner that the dialog covered.
  if (owner != nullptr && covered.Width() > 0) owner->InvalidateRect(&covered, TRUE);
  return state.result;
}

// Only records the result and asks the loop to exit; the window is taken down later, in DoModal.
void CDialog::EndDialog(int result) {
  state_->ended = true;
  state_->result = result;
  if (state_->loop != nullptr) state_->loop->exit();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// An override that does not call this keeps the dialog open.
void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

// The entries point to virtual methods, so a derived class that overrides OnOK or OnCancel is
// reached without an entry of its own. Codes not listed here are looked up in the base map.
const MessageMap* CDialog::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {
      CommandEntry(BN_CLICKED, IDOK, &CDialog::OnOK),
      CommandEntry(BN_CLICKED, IDCANCEL, &CDialog::OnCancel),
  };
  static const MessageMap map = {CWnd::GetThisMessageMap(), entries,
                                 static_cast<int>(std::size(entries))};
  return &map;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

// Esc, the frame's close command and Alt+F4 all end up as a click on IDCANCEL, so OnCancel is the
// one place to handle leaving. Each step is sent as a message of its own, which lets a derived
// class step in at any of them.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& state = *state_;
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) NotifyDialog(*this, IDCANCEL, BN_CLICKED);
      if (wParam == VK_RETURN) NotifyDialog(*this, EnterButtonId(state), BN_CLICKED);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window where no window manager takes the key first.
      if (wParam == VK_F4) return SendMessage(WM_SYSCOMMAND, SC_CLOSE);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 is treated as 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) return SendMessage(WM_CLOSE);
      if ((wParam & 0xFFF0) == SC_MINIMIZE && state.widget != nullptr) {
        state.widget->window()->showMinimized();
      }
      return 0;
    case WM_CLOSE:
      NotifyDialog(*this, IDCANCEL, BN_CLICKED);
      return 0;
    // Slot 1 holds the big icon, slot 0 the small one. The handle is stored even without a window,
    // and both slots go into the window's icon each time.
    case WM_SETICON: {
      const int slot = wParam == ICON_BIG ? 1 : 0;
      const HICON previous = state.icons[slot];
      state.icons[slot] = reinterpret_cast<HICON>(lParam);
      if (state.widget != nullptr) {
        state.widget->window()->setWindowIcon(ToQIcon(state.icons[1], state.icons[0]));
      }
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_COMMAND:
      // Commands no table of the dialog takes go on to the application object.
      RouteCommandToApplication(wParam, lParam);
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
