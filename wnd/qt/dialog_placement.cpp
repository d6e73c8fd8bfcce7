#include "wnd/qt/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "wnd/qt/platform.h"
#include "wnd/qt/wnd_internal.h"

namespace {

QPoint FrameMargin(const QWidget& window) {
  return window.geometry().topLeft() - window.frameGeometry().topLeft();
}

}  // namespace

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
  // On the screen where it fits; a frame larger than the screen keeps its top-left corner on it,
  // so that its title bar and its first controls can be reached.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect screenArea = screen->availableGeometry();
    topLeft.setX(qMax(screenArea.left(), qMin(topLeft.x(), screenArea.right() - frame.width())));
    topLeft.setY(qMax(screenArea.top(), qMin(topLeft.y(), screenArea.bottom() - frame.height())));
  }
  window.move(topLeft);  // the position of the frame
}

void FrameKnown(CDialog& dialog) {
  DialogState& state = WndAccess::State(dialog);
  if (!state.centrePending || state.widget == nullptr || FrameMargin(*state.widget).isNull()) {
    return;
  }
  Place(state, state.owner);
}

CRect CoveredRect(DialogState& state, CDialog& owner) {
  QWidget* ownerWindow = WndAccess::State(owner).widget;
  if (ownerWindow == nullptr || state.widget == nullptr) return CRect{};
  const QRect frame = state.widget->window()->frameGeometry();
  const QRect local(ownerWindow->mapFromGlobal(frame.topLeft()), frame.size());
  return CRect{local.left(), local.top(), local.right() + 1, local.bottom() + 1};
}

