// The top-level window of a dialog where the program draws its own title bar (Wayland, where
// the toolkit's own bar offers buttons the dialog does not have): the bar, with the small icon,
// the caption and exactly the caption buttons of the template, above the client area.
// Layer-internal (includes Qt).
#pragma once

#include <QWidget>
#include <vector>

class CDialog;
class DialogWidget;
struct DialogTemplate;

// Height of the title bar in the toolkit's pixels, so that it follows the scale factor.
constexpr int kTitleBarHeight = 24;

class DialogFrame : public QWidget {
 public:
  // Creates the client area (a DialogWidget) below the bar; owner is the owner's top level.
  DialogFrame(CDialog& dialog, const DialogTemplate& t, QWidget* owner);
  DialogWidget& Client() { return *client_; }
  // The bar's buttons from left to right, the order in which a screen reader meets them.
  std::vector<QWidget*> CaptionButtons() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* bar_;
  DialogWidget* client_;
};
