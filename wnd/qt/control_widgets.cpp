/*
 * Turns control templates into widgets, places them and sends what the user does with them back to
 * the dialog as notifications. CreateControlWidget picks the widget by kind, then gives it its
 * pixel rectangle, focus policy and cursor. Static texts are fitted to that rectangle by narrowing
 * their blanks, so they are measured again whenever size or font changes. Edit boxes and lists
 * each keep a flag that holds back a notification or a key for a short while.
 */
#include "wnd/qt/control_widgets.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "wnd/qt/images.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/wnd_internal.h"
#include "res/accessible_texts.h"
#include "res/icons.h"

namespace {

constexpr int kEditBoxHeightDu = 13;
constexpr int kIconPixels = 32;

QWidget* CreatePushButton(CDialog& dialog, const ControlTemplate& control, QWidget* parent) {
  auto* button = new QPushButton(FromLatin1(control.text), parent);
  // Enter is the dialog's business (the default button, or the focused one), not the button's.
  button->setAutoDefault(false);
  button->setDefault(control.kind == ControlKind::DefPushButton);
  const int id = control.id;
  // The button is the connection's context, so the handler goes with it; dialog is held by
  // reference and must outlive the button.
  QObject::connect(button, &QPushButton::clicked, button,
                   [&dialog, id] { NotifyDialog(dialog, id, BN_CLICKED); });
  return button;
}

QWidget* CreateWidget(CDialog& dialog, const ControlTemplate& control, QWidget* parent) {
  const PixelRect rect = ControlPixelRect(control);
  switch (control.kind) {
    case ControlKind::DefPushButton:
    case ControlKind::PushButton:
      return CreatePushButton(dialog, control, parent);
    case ControlKind::EditBox: {
      auto* edit = new EditBoxWidget(dialog, control.id, parent);
      edit->setText(FromLatin1(control.text));
      return edit;
    }
    case ControlKind::DropDownList:
      // For a list the template's height is that of the opened list; CreateControlWidget sets the
      // closed height.
      return new DropDownListWidget(rect.bottom - rect.top, parent);
    case ControlKind::StaticText:
      return new StaticTextWidget(FromLatin1(control.text), parent);
    case ControlKind::Icon: {
      auto* icon = new IconWidget(LoadIconResource(control.iconId), parent);
      icon->setAccessibleName(FromLatin1(IconName(control.iconId)));
      return icon;
    }
    case ControlKind::GroupFrame:
      return new GroupFrameWidget(parent);
  }
  // Reached only for a kind outside the cases above, so that the caller still gets a widget and
  // not null.
  return new GroupFrameWidget(parent);
}

bool TakesInput(ControlKind kind) {
  return kind == ControlKind::DefPushButton || kind == ControlKind::PushButton ||
         kind == ControlKind::EditBox || kind == ControlKind::DropDownList;
}

}  // namespace

StaticTextWidget::StaticTextWidget(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  FitText();
}

void StaticTextWidget::SetText(const QString& text) {
  text_ = text;
  FitText();
  update();
}

// Works by trial: LayOut reads the narrowings from the members, so each is set and the text
// measured again until it fits. Letter spacing from an earlier fit goes with the fresh copy of the
// font.
void StaticTextWidget::FitText() {
  fitted_ = font();
  runNarrowing_ = singleNarrowing_ = leadNarrowing_ = 0;
  const int natural = LayOut(text_, nullptr);
  if (natural <= width()) {
    // A rule line (ending in underscores) spreads its letters to reach its right edge.
    if (text_.endsWith(QLatin1Char('_')) && natural < width()) {
      // With a width of 200, a natural width of 180 and 40 characters, each gets 0.5 pixel more.
      // The final underscore guarantees a size above zero.
      fitted_.setLetterSpacing(QFont::AbsoluteSpacing,
                               static_cast<qreal>(width() - natural) / text_.size());
    }
    return;
  }
  const int blank = QFontMetrics(fitted_).horizontalAdvance(QLatin1Char(' '));
  // Runs of blanks give way first, then single blanks, then leading ones, which keeps the indent
  // longest. With a blank of 4 pixels each kind tries 1, 2 and 3; a kind that does not suffice
  // stays at 3, one pixel per blank, while the next is tried.
  for (int* narrowing : {&runNarrowing_, &singleNarrowing_, &leadNarrowing_}) {
    for (*narrowing = 1; *narrowing < blank; ++*narrowing) {
      if (LayOut(text_, nullptr) <= width()) return;
    }
    *narrowing = blank - 1;
  }
  runNarrowing_ = singleNarrowing_ = leadNarrowing_ = 0;  // does not fit: drawn as it is, clipped
}

// Words in the font, blanks at their narrowed widths.
int StaticTextWidget::LayOut(const QString& text, QPainter* painter) const {
  // Without a painter it only measures. Measuring and drawing share this loop, so a text that was
  // found to fit is drawn at exactly that width.
  const QFontMetrics metrics(fitted_);
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
  int x = 0;
  for (qsizetype i = 0; i < text.size();) {
    qsizetype end = i;
    const bool blanks = text[i] == QLatin1Char(' ');
    while (end < text.size() && (text[end] == QLatin1Char(' ')) == blanks) ++end;
    const qsizetype count = end - i;
    if (blanks) {
      // Blanks at the start count as leading, however many they are. Elsewhere three blanks of 4
      // pixels with runNarrowing_ 1 take 3 * (4 - 1) = 9.
      const int narrowing = i == 0 ? leadNarrowing_ : count > 1 ? runNarrowing_ : singleNarrowing_;
      x += static_cast<int>(count) * (blank - narrowing);
    } else {
      const QString word = text.mid(i, count);
      if (painter != nullptr) painter->drawText(x, metrics.ascent(), word);
      x += metrics.horizontalAdvance(word);
    }
    i = end;
  }
  return x;
}

QSize StaticTextWidget::TextSize() const {
  return QSize(LayOut(text_, nullptr), QFontMetrics(fitted_).height());
}

// Uses the fit made for the whole text; blanks that open the given text count as leading ones.
int StaticTextWidget::Advance(const QString& text) const { return LayOut(text, nullptr); }

void StaticTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setFont(fitted_);
  painter.setPen(palette().color(QPalette::WindowText));
  LayOut(text_, &painter);
}

void StaticTextWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitText();
}

void StaticTextWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The constructor fits before the widget has its geometry, so this fit is the one that counts.
  FitText();
}

GroupFrameWidget::GroupFrameWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupFrameWidget::paintEvent(QPaintEvent*) {
  // The top edge runs through the middle of a text line: with a font height of 16 and a widget
  // height of 50 it lies at 8, and the bottom edge at 8 + 41 = 49, the last row.
  const int top = fontMetrics().height() / 2;
  if (width() < 1 || height() <= top) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
  painter.drawRect(0, top, width() - 1, height() - 1 - top);
}

IconWidget::IconWidget(HICON icon, QWidget* parent) : QWidget(parent), icon_(icon) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconWidget::paintEvent(QPaintEvent*) {
  const QImage image = IconImage(icon_, kIconPixels);
  if (image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

EditBoxWidget::EditBoxWidget(CDialog& dialog, int id, QWidget* parent)
    : QLineEdit(parent), dialog_(dialog), id_(id) {
  // textChanged comes for setText() as well as for typing; the flag keeps SetTextAndNotify from
  // notifying twice.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!settingText_) NotifyDialog(dialog_, id_, EN_CHANGE);
  });
}

void EditBoxWidget::SetTextAndNotify(const QString& text) {
  settingText_ = true;
  // The same text again is not written: Qt would tell a screen reader that the whole text was
  // replaced, which it then reads out, although nothing a user can see has changed.
  if (text != this->text()) {
    setText(text);
  } else {
    deselect();
  }
  // The caret goes to the end, where a user goes on typing: after "OK" or "<", what is typed
  // next extends the formula instead of landing in front of the prompt.
  setCursorPosition(static_cast<int>(text.size()));
  // Cleared before the dialog is told, so that a change made while it handles the notification is
  // reported too. EN_CHANGE goes out even when the text was the same.
  settingText_ = false;
  NotifyDialog(dialog_, id_, EN_CHANGE);
}

DropDownListWidget::DropDownListWidget(int droppedHeight, QWidget* parent)
    : QComboBox(parent), droppedHeight_(droppedHeight) {
  setEditable(false);
}

void DropDownListWidget::showPopup() {
  const int row = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height();
  const int listHeight = droppedHeight_ - height() - 2;
  // Whole rows only: a dropped height of 130 and a closed height of 24 leave 104, which is 5 rows
  // of 20. The inner max keeps a row height of zero or less from being a divisor.
  setMaxVisibleItems(std::max(1, listHeight / std::max(row, 1)));
  QComboBox::showPopup();
}

void DropDownListWidget::hidePopup() {
  // Read before the base class hides the list; a call on a closed list must not set the flag, or
  // the next Enter or Escape could be lost.
  const bool wasOpen = view()->isVisible();
  QComboBox::hidePopup();
  if (!wasOpen) return;
  // The key that closed the list arrives here within the same input event, if at all.
  closingByKey_ = true;
  // Runs once control is back in the event loop, so a later key press is handled as usual.
  QTimer::singleShot(0, this, [this] { closingByKey_ = false; });
}

void DropDownListWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool closingKey = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
  // Accepting the key ends it here; passed on, the press that closed the list could also act on
  // the dialog.
  if (closingKey && closingByKey_) {
    closingByKey_ = false;
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

int ClosedListHeight(int y) {
  // Converts both edges and subtracts, so that rounding falls on the edges; the height may thus
  // differ by a pixel with y.
  return DialogUnitsToPixelsY(y + kEditBoxHeightDu) - DialogUnitsToPixelsY(y);
}

QWidget* CreateControlWidget(CDialog& dialog, const ControlTemplate& control, QWidget* parent) {
  QWidget* widget = CreateWidget(dialog, control, parent);
  const PixelRect rect = ControlPixelRect(control);
  if (control.kind == ControlKind::Icon) {
    // An icon control takes the size of its icon, whatever the template says.
    widget->setGeometry(rect.left, rect.top, kIconPixels, kIconPixels);
  } else {
    const bool list = control.kind == ControlKind::DropDownList;
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left,
                        list ? ClosedListHeight(control.y) : rect.bottom - rect.top);
  }
  if (TakesInput(control.kind)) {
    // Without a tab stop a control still takes the focus by a click, but Tab passes it by.
    widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // Mouse input over a control is the control's own; it never reaches the dialog.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // Edit boxes keep their own text cursor.
    if (control.kind != ControlKind::EditBox) widget->setCursor(Qt::ArrowCursor);
  } else {
    widget->setFocusPolicy(Qt::NoFocus);
  }
  return widget;
}
