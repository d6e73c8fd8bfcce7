/*
 * Erases the invalidated rectangles, has the dialog draw through WM_PAINT, then schedules the
 * widget's repaint.
 */
#include "wnd/qt/paint_cycle.h"

#include "wnd/qt/look.h"
#include "wnd/qt/wnd_internal.h"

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
  // Cleared before WM_PAINT, so that a request made during it survives.
  state.paintPending = false;
  for (const QRect& r : state.eraseRegion) {
    // right() is inclusive: left 10 and width 5 give 14, passed as 15.
    state.image->FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1, kDialogColour);
  }
  state.eraseRegion = QRegion();
  dialog.SendMessage(WM_PAINT);
  if (state.widget != nullptr) state.widget->update();
}

