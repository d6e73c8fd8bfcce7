#include "wnd/qt/dialog_widget.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "wnd/qt/client_image.h"
#include "wnd/qt/look.h"
#include "wnd/qt/platform.h"
#include "wnd/qt/wnd_internal.h"

namespace {

UINT ButtonMessage(Qt::MouseButton button, bool press) {
  switch (button) {
    case Qt::LeftButton:
      return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton:
      return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:  // no handler reads the other buttons
      return 0;
  }
}

UINT KeyFlags(Qt::MouseButtons buttons) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  return flags;
}

// True when a control that takes input lies under the position (static texts, frames and the
// icon let the mouse through to the dialog).
bool OverControl(const QWidget& dialog, const QPoint& position) {
  for (QObject* child : dialog.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || !widget->isVisible() || widget->isWindow()) continue;
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    if (widget->geometry().contains(position)) return true;
  }
  return false;
}

}  // namespace

DialogWidget::DialogWidget(CDialog& dialog, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), dialog_(dialog) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

bool DialogWidget::event(QEvent* event) {
  if (event->type() == QEvent::Type(kPaintRequestEvent)) {
    RunPendingPaint(dialog_);
    return true;
  }
  if (event->type() == QEvent::Type(kPostedMessageEvent)) {
    const auto* posted = static_cast<PostedMessage*>(event);
    dialog_.SendMessage(posted->message, posted->wParam, posted->lParam);
    return true;
  }
  return QWidget::event(event);
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  ClientImage& image = *WndAccess::State(dialog_).image;
  QPainter painter(this);
  // One image pixel to one logical pixel; at a whole scale factor each becomes a sharp square.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), image.Image(), event->rect());
  // Beyond the image (a size forced on the window where no window manager keeps it fixed):
  // the dialog's colour until the size is restored.
  const QRegion beyond = QRegion(event->rect()) - QRegion(image.Image().rect());
  for (const QRect& r : beyond) painter.fillRect(r, QColor(ToQRgb(kDialogColour)));
  image.ShowingDone();
}

void DialogWidget::DeliverMouse(unsigned message, QSinglePointEvent* event) {
  event->accept();
  const QPointF where = event->position();
  const QPoint position(static_cast<int>(std::floor(where.x())),
                        static_cast<int>(std::floor(where.y())));
  // Without capture the window system reports nothing that happens outside the dialog.
  if (message == 0 || !rect().contains(position) || OverControl(*this, position)) return;
  // As the window system does before each mouse message: the ordinary arrow, which the handler
  // may replace.
  BeginCursorChoice(dialog_);
  ChooseCursor(dialog_, CursorChoice{});
  dialog_.SendMessage(message, KeyFlags(event->buttons()), MAKELPARAM(position.x(), position.y()));
  EndCursorChoice(dialog_);
}

void DialogWidget::mousePressEvent(QMouseEvent* event) {
  DeliverMouse(ButtonMessage(event->button(), true), event);
}

// The dialog has no double-click messages: the second press is a press.
void DialogWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  DeliverMouse(ButtonMessage(event->button(), true), event);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
  DeliverMouse(ButtonMessage(event->button(), false), event);
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event) { DeliverMouse(WM_MOUSEMOVE, event); }

// The pointer coming over the dialog is a move to where it came: some platforms report the
// entry alone (Qt 6.8 on Wayland), and the dialog's cursor must show before the pointer moves on.
void DialogWidget::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  DeliverMouse(WM_MOUSEMOVE, event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) { DeliverKey(event); }

void DialogWidget::DeliverKey(QKeyEvent* event) {
  event->accept();
  const LPARAM repeatAndFlags = event->isAutoRepeat() ? 1 | (0x4000 << 16) : 1;
  const UINT message = (event->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
  dialog_.SendMessage(message, VirtualKeyOf(event->key(), keypad), repeatAndFlags);
}

// The close box, Alt+F4 and Close in the window menu all come as a close request.
void DialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  CloseRequested();
}

void DialogWidget::CloseRequested() { dialog_.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

void DialogWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isWindow()) return;
  WindowStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

// A dialog restored from its minimised state is painted anew, background first.
void DialogWidget::WindowStateChanged(Qt::WindowStates oldState) {
  const Qt::WindowStates state = window()->windowState();
  if (state & Qt::WindowMaximized) {
    RefuseMaximised();
    return;
  }
  if ((oldState & Qt::WindowMinimized) && !(state & Qt::WindowMinimized)) {
    dialog_.InvalidateRect(nullptr, TRUE);
  }
}

// The dialog keeps its size, but a compositor may maximise a window on its own (Weston does on
// a key of its own). It may hold the maximised state it has sent for the surface's next frame
// and end the connection when that frame is smaller (Weston does), so a window the user sees is
// hidden and shown anew; the compositor places it again. One not yet exposed is not: a
// compositor that maximises every new window would loop.
void DialogWidget::RefuseMaximised() {
  QWidget& top = *window();
  top.setWindowState(top.windowState() & ~Qt::WindowMaximized);
  if (!OnWayland()) return;
  if (top.windowHandle() == nullptr || !top.windowHandle()->isExposed()) return;
  top.hide();
  top.show();
}

void DialogWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FrameKnown(dialog_);
}

// The size is fixed; where no window manager enforces that, the dialog takes its size back.
void DialogWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->size() == minimumSize() || minimumSize() != maximumSize()) return;
  QTimer::singleShot(0, this, [this] {
    if (size() != minimumSize()) resize(minimumSize());
  });
}

namespace {

// A modifier pressed alone: its own code, which a dialog may pass over (0 for any other key).
unsigned ModifierKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Mode_switch:
      return VK_MENU;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return VK_LWIN;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    default:
      return 0;
  }
}

}  // namespace

// Only the keys the dialogs act on: Enter, Esc, Alt+F4, F1, F6, the keys that walk the plot, the
// letters, the digits ('0'..'9', also the keypad's), and the modifiers pressed alone. Everything
// else arrives as key code 0. Keys that a control takes (typing, Tab between the controls) never
// reach the dialog. The toolkit's key is the character the layout makes of the press (Shift+= on
// a US keyboard is +, and so is the + key of a German one), so the characters the dialogs name
// are found whatever the layout.
unsigned VirtualKeyOf(int qtKey, bool keypad) {
  if (keypad && qtKey == Qt::Key_Plus) return VK_ADD;
  if (keypad && qtKey == Qt::Key_Minus) return VK_SUBTRACT;
  if (const unsigned modifier = ModifierKeyOf(qtKey)) return modifier;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned>(qtKey);  // 'A'..'Z'
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned>(qtKey);  // '0'..'9'
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_F1:
      return VK_F1;
    case Qt::Key_F4:
      return VK_F4;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Period:
      return VK_OEM_PERIOD;
    case Qt::Key_F6:
      return VK_F6;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab; Shift is down
      return VK_TAB;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return VK_OEM_PLUS;
    case Qt::Key_Minus:
      return VK_OEM_MINUS;
    case Qt::Key_BracketLeft:
      return VK_OEM_4;
    case Qt::Key_BracketRight:
      return VK_OEM_6;
    default:
      return 0;
  }
}
