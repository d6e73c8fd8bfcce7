#include "wnd/qt/cursor_choice.h"

#include "wnd/qt/images.h"
#include "wnd/qt/platform.h"
#include "wnd/qt/wnd_internal.h"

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
