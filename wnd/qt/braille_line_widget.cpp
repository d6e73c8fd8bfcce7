#include "wnd/qt/braille_line_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

#include "wnd/qt/announce.h"
#include "wnd/qt/bridge_event.h"
#include "wnd/qt/wnd_internal.h"

namespace {

// The first of the Unicode braille patterns: U+2800 plus a cell's dots is its character.
constexpr char16_t kBlankCell = 0x2800;

// A change of widget's text ("delete" or "insert", the whole of text), sent as the toolkit's
// bridge sends one.
bool SendTextChange(QWidget* widget, const char* change, const QString& text) {
  return SendBridgeObjectEvent(widget, QStringLiteral("TextChanged"), QString::fromLatin1(change),
                               0, static_cast<int>(text.size()), text);
}

// The line as a screen reader reads it: a read-only paragraph without a name (a braille display
// shows a name in front of the text), whose caret is the display's cursor and which says the
// words said in its part as its description.
class BrailleLineAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit BrailleLineAccessible(BrailleLineWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Paragraph) {}

  BrailleLineWidget* Line() const { return static_cast<BrailleLineWidget*>(widget()); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString();
    if (t == QAccessible::Description) return DescriptionOf(widget());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = true;
    state.focusable = true;
    state.focused = widget()->parentWidget() != nullptr && widget()->parentWidget()->hasFocus();
    return state;
  }

  QString text(int start, int end) const override {
    const QString line = Line()->Line();
    const int size = static_cast<int>(line.size());
    start = qBound(0, start, size);
    end = end < 0 ? size : qBound(start, end, size);  // -1: to the end
    return line.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Line()->Line().size()); }
  int cursorPosition() const override { return Line()->Caret(); }
  void setCursorPosition(int position) override { Line()->RequestCaret(position); }
  // Without a selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }
};

}  // namespace

BrailleLineWidget::BrailleLineWidget(QWidget* part, CDialog& dialog, int id)
    : QWidget(part), dialog_(&dialog), id_(id) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(part->rect());
  part->installEventFilter(this);
  show();
}

BrailleLineWidget* BrailleLineWidget::Of(const QWidget* part) {
  for (QObject* child : part->children()) {
    if (auto* line = dynamic_cast<BrailleLineWidget*>(child)) return line;
  }
  return nullptr;
}

void BrailleLineWidget::Show(const unsigned char* cells, int count, int caret) {
  QString line(count, QChar(kBlankCell));
  for (int i = 0; i < count; ++i) line[i] = QChar(static_cast<char16_t>(kBlankCell + cells[i]));
  line_ = line;
  caret_ = count > 0 ? qBound(0, caret, count - 1) : 0;
  SchedulePresent();
}

void BrailleLineWidget::RequestCaret(int caret) {
  const int count = static_cast<int>(line_.size());
  if (count == 0) return;
  // The cells past the last (a reader's end-of-line mark) stand for the last.
  requested_ = qBound(0, caret, count - 1);
  NotifyDialog(*dialog_, id_, PN_CARETSET);
}

bool BrailleLineWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    presented_ = false;
  } else if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return false;
}

// Once the key or message being handled is done: its words are out first, and the line and its
// caret follow, once however often it changed.
void BrailleLineWidget::SchedulePresent() {
  if (scheduled_ || !QAccessible::isActive() || parentWidget() == nullptr ||
      !parentWidget()->hasFocus()) {
    return;
  }
  scheduled_ = true;
  QMetaObject::invokeMethod(this, [this] { Present(); }, Qt::QueuedConnection);
}

// Told first as the line's text written, then each change (a caret move, a new line) as the
// text last told deleted: a screen reader then shows the object's text as it is now, with its
// cursor on the caret, and speaks nothing of it unless the key was Delete or Backspace, which
// the plot does not answer with a step (Orca 43: onTextDeleted; Orca 48 takes text changes only
// from an editable text, hence the line's editable state). A caret event would have the
// character under the caret or the whole line read out after an arrow key, and an insertion
// is read out by Orca 43 after Enter and by Orca 48 after Up or Down in an editable text,
// either of which would talk over the step's words.
void BrailleLineWidget::Present() {
  scheduled_ = false;
  if (!QAccessible::isActive() || !parentWidget()->hasFocus()) return;
  if (presented_ ? SendTextChange(this, "delete", presentedLine_)
                 : SendTextChange(this, "insert", line_)) {
    presented_ = true;
    presentedLine_ = line_;
  }
}

QAccessibleInterface* BrailleLineInterface(QWidget* widget) {
  auto* line = dynamic_cast<BrailleLineWidget*>(widget);
  return line != nullptr ? new BrailleLineAccessible(line) : nullptr;
}
