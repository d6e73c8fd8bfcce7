// The keyboard focus of a part of a client image: how it is taken, shown, given back and told to
// the dialog, and where its keys go.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/wnd_internal.h"

namespace {

// The focus ring stands this far inside the part's edges, clear of a frame drawn on them, and
// is this wide (the plot's graphs and axes keep 26 pixels from its left and right edges and 10
// from its top and bottom).
constexpr int kRingInset = 3;
constexpr int kRingWidth = 2;

// A focus change that stays within the window: not the window losing or regaining activation,
// nor a menu or drop-down taking the keyboard for a while.
bool WithinTheWindow(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

void AccessiblePartWidget::EnableFocus(CDialog& dialog, int id) {
  dialog_ = &dialog;
  id_ = id;
  // Focusable, so that it reports itself so; clicks never reach it (it lets the mouse through),
  // and only a tab-focus policy would put it among the controls that Tab visits.
  setFocusPolicy(Qt::ClickFocus);
}

void AccessiblePartWidget::TakeFocus() {
  if (dialog_ == nullptr || hasFocus()) return;
  QWidget* focused = QApplication::focusWidget();
  if (focused != nullptr && focused->window() == window()) cameFrom_ = focused;
  setFocus(Qt::OtherFocusReason);
}

void AccessiblePartWidget::ReturnFocus() {
  if (!hasFocus()) return;
  if (cameFrom_ != nullptr && cameFrom_->isVisible() && cameFrom_->isEnabled()) {
    cameFrom_->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
        next->window() == window()) {
      next->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// A ring in the highlight colour the controls' own focus marks use, only its outline: the picture
// inside stays as the client image has it.
void AccessiblePartWidget::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;  // otherwise only the dialog's client image shows
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Highlight), kRingWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const int middle = kRingInset + kRingWidth / 2;  // a pen's line stands across its path
  painter.drawRect(rect().adjusted(middle, middle, -middle, -middle));
}

// Tab and Shift+Tab go to the dialog as keys, not to the toolkit's move between controls.
bool AccessiblePartWidget::event(QEvent* event) {
  if (dialog_ != nullptr && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return QWidget::event(event);
}

void AccessiblePartWidget::keyPressEvent(QKeyEvent* event) {
  auto* surface = dynamic_cast<DialogWidget*>(parentWidget());
  if (dialog_ == nullptr || surface == nullptr) {
    QWidget::keyPressEvent(event);
    return;
  }
  surface->DeliverKey(event);
}

void AccessiblePartWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  if (dialog_ != nullptr && WithinTheWindow(*event)) NotifyDialog(*dialog_, id_, PN_SETFOCUS);
}

void AccessiblePartWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
  if (dialog_ != nullptr && WithinTheWindow(*event)) NotifyDialog(*dialog_, id_, PN_KILLFOCUS);
}
