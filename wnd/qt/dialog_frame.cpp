#include "wnd/qt/dialog_frame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>
#include <vector>

#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/wnd_internal.h"

namespace {

constexpr int kButtonWidth = 22, kButtonHeight = 18, kButtonGap = 2, kIconSize = 16;

// A caption button: a raised face in the dialog colour with its glyph; a click sends the
// dialog the system command, as the window system does for its own caption buttons.
class CaptionButton : public QAbstractButton {
 public:
  CaptionButton(CDialog& dialog, UINT command, QWidget* parent)
      : QAbstractButton(parent), dialog_(dialog), command_(command) {
    setFixedSize(kButtonWidth, kButtonHeight);
    setFocusPolicy(Qt::NoFocus);  // outside the dialog's tab order
    setAccessibleName(command == SC_CLOSE ? QStringLiteral("Close") : QStringLiteral("Minimize"));
    connect(this, &QAbstractButton::clicked, this,
            [this] { dialog_.SendMessage(WM_SYSCOMMAND, command_, 0); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect();
    const bool down = isDown();
    painter.fillRect(r, palette().color(QPalette::Button));
    painter.setPen(down ? Qt::black : Qt::white);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? Qt::white : Qt::black);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    const QPointF c = QRectF(r).center() + (down ? QPointF(1, 1) : QPointF(0, 0));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap));
    if (command_ == SC_CLOSE) {
      painter.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
      painter.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    } else {
      painter.drawLine(c + QPointF(-4, 4), c + QPointF(3, 4));
    }
  }

 private:
  CDialog& dialog_;
  UINT command_;
};

// The bar: a press on it (off the buttons) moves the window, through the compositor; a right
// press, or a press on the icon, opens the window menu.
class TitleBar : public QWidget {
 public:
  TitleBar(CDialog& dialog, bool minimizeBox, QWidget* parent)
      : QWidget(parent), dialog_(dialog), minimizeBox_(minimizeBox) {
    setFixedHeight(kTitleBarHeight);
    setFocusPolicy(Qt::NoFocus);
    auto* close = new CaptionButton(dialog, SC_CLOSE, this);
    buttons_.push_back(close);
    if (minimizeBox) buttons_.push_back(new CaptionButton(dialog, SC_MINIMIZE, this));
  }
  // From the right edge leftward.
  const std::vector<QWidget*>& Buttons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    int right = width() - kButtonGap;
    for (QWidget* button : buttons_) {  // from the right edge leftward
      button->move(right - kButtonWidth, (height() - kButtonHeight) / 2);
      right -= kButtonWidth + kButtonGap;
    }
  }
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton &&
                                               IconRect().contains(event->position().toPoint()))) {
      OpenWindowMenu();
    } else if (event->button() == Qt::LeftButton) {
      if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
    }
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }  // no maximising

 private:
  QRect IconRect() const {
    if (!window()->testAttribute(Qt::WA_SetWindowIcon)) return QRect();
    return QRect(4, (height() - kIconSize) / 2, kIconSize, kIconSize);
  }
  void OpenWindowMenu();

  CDialog& dialog_;
  bool minimizeBox_;
  std::vector<QWidget*> buttons_;
};

// What the window system's menu of a dialog offers where the compositor has none to show for
// it: minimising (where the template has the box) and closing. The command is sent once the
// menu's own loop has ended.
void TitleBar::OpenWindowMenu() {
  QMenu menu(this);
  if (minimizeBox_) menu.addAction(QStringLiteral("Mi&nimize"));
  QAction* close = menu.addAction(QStringLiteral("&Close\tAlt+F4"));
  const QAction* chosen = menu.exec(mapToGlobal(QPoint(0, height())));
  if (chosen == nullptr) return;
  dialog_.SendMessage(WM_SYSCOMMAND, chosen == close ? SC_CLOSE : SC_MINIMIZE, 0);
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QWidget& top = *window();
  // In the dialogs' palette: the selection's colours while active, a darker face otherwise.
  const bool active = top.isActiveWindow();
  painter.fillRect(rect(), palette().color(active ? QPalette::Highlight : QPalette::Dark));
  int x = 4;
  // Only a dialog that was given an icon shows one; the others show the caption alone.
  if (!IconRect().isEmpty()) {
    top.windowIcon().paint(&painter, IconRect());
    x = IconRect().right() + 1 + 4;
  }
  QFont font = top.font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::Window));
  const int textRight = buttons_.empty() ? width() : buttons_.back()->x() - 4;
  const QRect textRect(x, 0, qMax(0, textRight - x), height());
  const QString caption = painter.fontMetrics().elidedText(top.windowTitle(), Qt::ElideRight,
                                                           textRect.width());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

}  // namespace

DialogFrame::DialogFrame(CDialog& dialog, const DialogTemplate& t, QWidget* owner)
    : QWidget(owner, (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint) {
  bar_ = new TitleBar(dialog, t.minimizeBox, this);
  client_ = new DialogWidget(dialog, this, Qt::Widget);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the bar over the client's fixed size
  layout->addWidget(bar_);
  layout->addWidget(client_);
}

std::vector<QWidget*> DialogFrame::CaptionButtons() const {
  const std::vector<QWidget*>& fromRight = static_cast<const TitleBar*>(bar_)->Buttons();
  return std::vector<QWidget*>(fromRight.rbegin(), fromRight.rend());
}

void DialogFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  client_->CloseRequested();
}

void DialogFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::WindowStateChange:
      client_->WindowStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
      break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
      bar_->update();
      break;
    default:
      break;
  }
}

// Keys reach the top level only when no control has the focus; they are the dialog's.
void DialogFrame::keyPressEvent(QKeyEvent* event) {
  QCoreApplication::sendEvent(client_, event);
}
