#include "wnd/cdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstddef>
#include <iterator>

#include "wnd/qt/control_widgets.h"
#include "wnd/qt/dialog_frame.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/images.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/look.h"
#include "wnd/qt/platform.h"
#include "wnd/qt/wnd_internal.h"

namespace {

template <class Control>
CWnd* NewControl() {
  return new Control;
}

// What stands for a control of each template kind: the object the program attaches to, and the
// kind of window the layer treats it as.
struct ControlClass {
  ControlKind templateKind;
  WndKind wndKind;
  CWnd* (*newObject)();
};
constexpr ControlClass kControlClasses[] = {
    {ControlKind::DefPushButton, WndKind::kPushButton, NewControl<CButton>},
    {ControlKind::PushButton, WndKind::kPushButton, NewControl<CButton>},
    {ControlKind::DropDownList, WndKind::kDropDownList, NewControl<CComboBox>},
    {ControlKind::StaticText, WndKind::kStatic, NewControl<CStatic>},
    {ControlKind::EditBox, WndKind::kEditBox, NewControl<CEdit>},
    {ControlKind::Icon, WndKind::kStatic, NewControl<CStatic>},
    {ControlKind::GroupFrame, WndKind::kStatic, NewControl<CStatic>},
};

// The table is indexed by the template kind: its rows stand in the kinds' order.
constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < std::size(kControlClasses); ++i) {
    if (static_cast<std::size_t>(kControlClasses[i].templateKind) != i) return false;
  }
  return true;
}
static_assert(RowsInKindOrder() &&
                  std::size(kControlClasses) == static_cast<std::size_t>(ControlKind::GroupFrame) + 1,
              "one row per ControlKind, the last kind last");

const ControlClass& ClassOf(ControlKind kind) {
  return kControlClasses[static_cast<std::size_t>(kind)];
}

Qt::WindowFlags FrameFlags(const DialogTemplate& t, bool owned) {
  Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (t.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

void AddListItems(DialogState& state, const DialogTemplate& t) {
  for (int i = 0; i < t.listCount; ++i) {
    const ListItems& list = t.lists[i];
    if (list.items == nullptr) continue;
    for (auto& control : state.controls) {
      if (WndAccess::Link(*control).id != list.controlId) continue;
      auto* combo = dynamic_cast<CComboBox*>(control.get());
      if (combo == nullptr) continue;
      for (int k = 0; k < list.count; ++k) combo->AddString(list.items[k]);
    }
  }
}

void BuildControls(CDialog& dialog, DialogState& state, DialogWidget& window) {
  const DialogTemplate& t = *state.dialogTemplate;
  for (int i = 0; i < t.controlCount; ++i) {
    const ControlTemplate& control = t.controls[i];
    const ControlClass& controlClass = ClassOf(control.kind);
    std::unique_ptr<CWnd> object(controlClass.newObject());
    WndLink& link = WndAccess::Link(*object);
    link.widget = CreateControlWidget(dialog, control, &window);
    link.dialog = &dialog;
    link.id = control.id;
    link.kind = controlClass.wndKind;
    state.controls.push_back(std::move(object));
  }
  AddListItems(state, t);
}

// The client area in a top-level window of its own: framed by the window manager, or on
// Wayland under a title bar that the layer draws, with exactly the template's buttons.
DialogWidget* NewClientArea(CDialog& dialog, const DialogTemplate& t, QWidget* owner) {
  if (OnWayland()) return &(new DialogFrame(dialog, t, owner))->Client();
  return new DialogWidget(dialog, owner, FrameFlags(t, owner != nullptr));
}

void BuildWindow(CDialog& dialog, DialogState& state, CDialog* owner) {
  const DialogTemplate& t = *state.dialogTemplate;
  QWidget* ownerWidget = owner != nullptr ? WndAccess::State(*owner).widget.data() : nullptr;
  if (ownerWidget != nullptr) ownerWidget = ownerWidget->window();
  auto* window = NewClientArea(dialog, t, ownerWidget);
  QWidget& top = *window->window();
  ApplyLook(top);
  window->setFixedSize(state.image->Width(), state.image->Height());
  // Modal over its owner; a dialog without one blocks nothing and is not announced as modal.
  top.setWindowModality(ownerWidget != nullptr ? Qt::ApplicationModal : Qt::NonModal);
  state.widget = window;
  WndAccess::Link(dialog).widget = window;
  dialog.SetWindowText(t.caption);
  QPointer<DialogWidget> target(window);
  state.image->SetChangeListener([target] {
    if (target != nullptr) target->update();
  });
  BuildControls(dialog, state, *window);
}

QPoint FrameMargin(const QWidget& window) {
  return window.geometry().topLeft() - window.frameGeometry().topLeft();
}

// Centred on the screen, or over the owner; only where the platform lets a program place its
// windows (a Wayland compositor places them itself).
void Place(DialogState& state, CDialog* owner) {
  if (OnWayland()) return;
  QWidget& window = *state.widget;
  QRect area;
  // A window not yet framed is assumed framed as thick as its owner.
  QPoint margin = FrameMargin(window);
  if (owner != nullptr && WndAccess::State(*owner).widget != nullptr) {
    const QWidget& ownerWindow = *WndAccess::State(*owner).widget;
    area = ownerWindow.frameGeometry();
    if (margin.isNull()) margin = FrameMargin(ownerWindow);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  // A frame not known yet: centred again once the window manager has framed the window.
  state.centrePending = margin.isNull();
  const QSize frame = window.size() + QSize(2 * margin.x(), margin.y() + margin.x());
  QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect screenArea = screen->availableGeometry();
    topLeft.setX(qBound(screenArea.left(), topLeft.x(), screenArea.right() - frame.width()));
    topLeft.setY(qBound(screenArea.top(), topLeft.y(), screenArea.bottom() - frame.height()));
  }
  window.move(topLeft);  // the position of the frame
}

void FocusFirstTabStop(DialogState& state) {
  const DialogTemplate& t = *state.dialogTemplate;
  for (int i = 0; i < t.controlCount && i < static_cast<int>(state.controls.size()); ++i) {
    QWidget* widget = WndAccess::Link(*state.controls[i]).widget;
    if (t.controls[i].tabStop && widget != nullptr && widget->isEnabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// Where the dialog covered its owner's client area, in the owner's client pixels.
CRect CoveredRect(DialogState& state, CDialog& owner) {
  QWidget* ownerWindow = WndAccess::State(owner).widget;
  if (ownerWindow == nullptr || state.widget == nullptr) return CRect{};
  const QRect frame = state.widget->window()->frameGeometry();
  const QRect local(ownerWindow->mapFromGlobal(frame.topLeft()), frame.size());
  return CRect{local.left(), local.top(), local.right() + 1, local.bottom() + 1};
}

void TearDown(CDialog& dialog, DialogState& state) {
  state.controls.clear();
  state.image->SetChangeListener(nullptr);
  if (state.widget != nullptr) delete state.widget->window();
  WndAccess::Link(dialog).widget = nullptr;
  state.eraseRegion = QRegion();
  state.paintPending = state.paintPosted = state.centrePending = false;
  state.cursor = state.pendingCursor = CursorChoice{};
}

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
    if (link.kind == WndKind::kPushButton && link.widget == focus && focus != nullptr) {
      return link.id;
    }
  }
  return DefaultButtonId(state);
}

}  // namespace

// ---- shared with the other parts of the layer ---------------------------------------------

std::vector<CDialog*>& ModalStack() {
  static std::vector<CDialog*> stack;
  return stack;
}

ClientImage& WndAccess::ImageOf(CWnd* window) {
  static ClientImage none(0, 0);
  CDialog* dialog = window != nullptr ? DialogOf(*window) : nullptr;
  if (dialog == nullptr || Link(*window).kind != WndKind::kDialog) return none;
  return *State(*dialog).image;
}

void RunPendingPaint(CDialog& dialog) {
  DialogState& state = WndAccess::State(dialog);
  state.paintPosted = false;
  if (!state.paintPending || state.widget == nullptr) return;
  state.paintPending = false;
  for (const QRect& r : state.eraseRegion) {
    state.image->FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1, kDialogColour);
  }
  state.eraseRegion = QRegion();
  dialog.SendMessage(WM_PAINT);
  if (state.widget != nullptr) state.widget->update();
}

void FrameKnown(CDialog& dialog) {
  DialogState& state = WndAccess::State(dialog);
  if (!state.centrePending || state.widget == nullptr || FrameMargin(*state.widget).isNull()) {
    return;
  }
  Place(state, state.owner);
}

void NotifyDialog(CDialog& dialog, int id, UINT code) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), code), 0);
}

void ChooseCursor(CDialog& dialog, CursorChoice choice) {
  DialogState& state = WndAccess::State(dialog);
  if (state.choosingCursor) {
    state.pendingCursor = choice;
    return;
  }
  if (state.widget == nullptr || choice == state.cursor) return;
  state.cursor = choice;
  if (choice.arrow) {
    state.widget->setCursor(Qt::ArrowCursor);
  } else {
    // Wayland shows a cursor at the compositor's scale, which lacks the toolkit's own factor;
    // elsewhere the picture is shown as enlarged.
    const int scale = qMax(1, qRound(state.widget->devicePixelRatioF()));
    const int bufferScale = OnWayland() ? CompositorScale(*state.widget) : scale;
    state.widget->setCursor(ToQCursor(choice.cursor, scale, bufferScale));
  }
}

void BeginCursorChoice(CDialog& dialog) {
  DialogState& state = WndAccess::State(dialog);
  state.pendingCursor = state.cursor;
  state.choosingCursor = true;
}

void EndCursorChoice(CDialog& dialog) {
  DialogState& state = WndAccess::State(dialog);
  state.choosingCursor = false;
  ChooseCursor(dialog, state.pendingCursor);
}

// ---- CDialog -------------------------------------------------------------------------------

CDialog::CDialog(UINT templateId, CWnd* parent)
    : CDialog(FindDialogTemplate(static_cast<int>(templateId)), parent) {}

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

INT_PTR CDialog::DoModal() {
  DialogState& state = *state_;
  if (state.dialogTemplate == nullptr || state.running || qApp == nullptr) return -1;
  CDialog* owner = state.parent != nullptr ? DialogOf(*state.parent)
                   : ModalStack().empty()  ? nullptr
                                           : ModalStack().back();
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
    if (!state.ended) {
      QEventLoop loop;
      state.loop = &loop;
      loop.exec(QEventLoop::DialogExec);
      state.loop = nullptr;
    }
    if (owner != nullptr) covered = CoveredRect(state, *owner);
  }
  ModalStack().pop_back();
  TearDown(*this, state);
  state.running = false;
  // The window system repaints the part of the owner that the dialog covered.
  if (owner != nullptr && covered.Width() > 0) owner->InvalidateRect(&covered, TRUE);
  return state.result;
}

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

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

const MessageMap* CDialog::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {
      CommandEntry(BN_CLICKED, IDOK, &CDialog::OnOK),
      CommandEntry(BN_CLICKED, IDCANCEL, &CDialog::OnCancel),
  };
  static const MessageMap map = {CWnd::GetThisMessageMap(), entries, 2};
  return &map;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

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
      if ((wParam & 0xFFF0) == SC_CLOSE) return SendMessage(WM_CLOSE);
      if ((wParam & 0xFFF0) == SC_MINIMIZE && state.widget != nullptr) {
        state.widget->window()->showMinimized();
      }
      return 0;
    case WM_CLOSE:
      NotifyDialog(*this, IDCANCEL, BN_CLICKED);
      return 0;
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
