/*
 * Turns a dialog template into a live window: a client area in its top-level window, then one
 * program object and one toolkit widget for each template control. BuildWindow drives the work
 * from the template and image already held in the dialog's state, and leaves there the window and
 * the list of controls. That list keeps the template's order, so FocusFirstTabStop, which needs
 * the controls built first, can match the two by index.
 */
#include "wnd/qt/dialog_build.h"

#include <QAbstractButton>
#include <cstddef>
#include <iterator>

#include "wnd/controls.h"
#include "wnd/qt/control_widgets.h"
#include "wnd/qt/dialog_frame.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/look.h"
#include "wnd/qt/platform.h"
#include "wnd/qt/wnd_internal.h"

namespace {

// Gives each control class a plain function that the table can point to; the caller owns the new
// object.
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
// A kind added or moved without its row stops the build here. GroupFrame, the last kind, has the
// value 6, so the table must have 7 rows.
static_assert(RowsInKindOrder() &&
                  std::size(kControlClasses) == static_cast<std::size_t>(ControlKind::GroupFrame) + 1,
              "one row per ControlKind, the last kind last");

const ControlClass& ClassOf(ControlKind kind) {
  return kControlClasses[static_cast<std::size_t>(kind)];
}

Qt::WindowFlags FrameFlags(const DialogTemplate& t, bool owned) {
  // CustomizeWindowHint drops the toolkit's default title bar hints, so only the buttons named
  // here are asked for and no maximise button is among them.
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
    // The search goes on after a match, so two drop-down lists with the same id both get the
    // items.
    for (auto& control : state.controls) {
      if (WndAccess::Link(*control).id != list.controlId) continue;
      // An id may also belong to a control of another class, which is passed over.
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
    // The link stays valid across this move, as only the pointer changes hands and not the object.
    state.controls.push_back(std::move(object));
  }
  // Lists find their control by id, so all controls must exist by now.
  AddListItems(state, t);
}

}  // namespace

// The client area in a top-level window of its own: framed by the window manager, or on
// Wayland under a title bar that the layer draws, with exactly the template's buttons.
DialogWidget* NewClientArea(CDialog& dialog, const DialogTemplate& t, QWidget* owner) {
  if (OnWayland()) return &(new DialogFrame(dialog, t, owner))->Client();
  return new DialogWidget(dialog, owner, FrameFlags(t, owner != nullptr));
}

void BuildWindow(CDialog& dialog, DialogState& state, CDialog* owner) {
  const DialogTemplate& t = *state.dialogTemplate;
  QWidget* ownerWidget = owner != nullptr ? WndAccess::State(*owner).widget.data() : nullptr;
  // On Wayland the owner's client area is a child of its frame; the new window must belong to the
  // frame.
  if (ownerWidget != nullptr) ownerWidget = ownerWidget->window();
  auto* window = NewClientArea(dialog, t, ownerWidget);
  QWidget& top = *window->window();
  ApplyLook(top);
  // Fixing the client's size is enough: a frame's layout follows it.
  window->setFixedSize(state.image->Width(), state.image->Height());
  // Modal over its owner; a dialog without one blocks nothing and is not announced as modal.
  top.setWindowModality(ownerWidget != nullptr ? Qt::ApplicationModal : Qt::NonModal);
  state.widget = window;
  SetPostTarget(state, window);
  WndAccess::Link(dialog).widget = window;
  dialog.SetWindowText(t.caption);
  // Becomes null when the window is destroyed, so a later change of the image does nothing.
  QPointer<DialogWidget> target(window);
  state.image->SetChangeListener([target] {
    if (target != nullptr) target->update();
  });
  BuildControls(dialog, state, *window);
}

void FocusFirstTabStop(DialogState& state) {
  const DialogTemplate& t = *state.dialogTemplate;
  for (int i = 0; i < t.controlCount && i < static_cast<int>(state.controls.size()); ++i) {
    QWidget* widget = WndAccess::Link(*state.controls[i]).widget;
    if (t.controls[i].tabStop && widget != nullptr && widget->isEnabled()) {
      // With the Tab reason an edit box selects its whole text, as if the user had tabbed into it.
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

