// The client area of a dialog: it shows the dialog's client image 1:1 (each pixel a square of
// the scale factor), and it turns the toolkit's input into the dialog's messages. It is the
// dialog's top-level window itself, or, where the layer draws the title bar, the part of a
// DialogFrame below the bar. Layer-internal (includes Qt).
#pragma once

#include <QWidget>

class CDialog;
class QSinglePointEvent;

class DialogWidget : public QWidget {
 public:
  DialogWidget(CDialog& dialog, QWidget* owner, Qt::WindowFlags flags);
  // What the top-level window reports: a close request (close box, Alt+F4, Close in the window
  // menu), and a change of its state (minimised, maximised) from oldState.
  void CloseRequested();
  void WindowStateChanged(Qt::WindowStates oldState);
  // Sends a key press to the dialog as WM_KEYDOWN (WM_SYSKEYDOWN with Alt), from the dialog's
  // surface or from a part of it that has the keyboard focus.
  void DeliverKey(QKeyEvent* event);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sends the mouse message when the pointer is over the dialog's own surface (not over a
  // control, not outside the client area).
  void DeliverMouse(unsigned message, QSinglePointEvent* event);
  // A fixed-size dialog is never maximised: the state is taken back at once.
  void RefuseMaximised();

  CDialog& dialog_;
};

// The virtual key code (WM_KEYDOWN) of a toolkit key, pressed on the keypad or not (0 for keys
// the program never names).
unsigned VirtualKeyOf(int qtKey, bool keypad);
