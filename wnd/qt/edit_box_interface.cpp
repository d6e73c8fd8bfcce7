#include "wnd/qt/edit_box_interface.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/control_widgets.h"

namespace {

// The box selects all its text when the keyboard moves the focus to it, and the toolkit reports
// the selection before the focus: a screen reader would say the selection before it names the
// box. While one listens, the box takes such a focus as a plain one and selects all just after
// the focus has been reported.
class SelectAfterFocus : public QObject {
 public:
  explicit SelectAfterFocus(QLineEdit* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || forwarding_ || !QAccessible::isActive()) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
      return false;
    }
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    forwarding_ = true;
    QCoreApplication::sendEvent(box_, &plain);
    forwarding_ = false;
    QMetaObject::invokeMethod(
        box_, [box = box_] { if (box->hasFocus() && !box->hasSelectedText()) box->selectAll(); },
        Qt::QueuedConnection);
    return true;
  }

 private:
  QLineEdit* box_;
  bool forwarding_ = false;
};

class EditBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit EditBoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    new SelectAfterFocus(box);  // once: the toolkit keeps the interface while the box lives
  }

  QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
  QAccessibleInterface* parent() const override {
    QAccessibleInterface* framed = FramedParent(widget());
    return framed != nullptr ? framed : QAccessibleWidget::parent();
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // The text interface, over the box's one line.
  QString text(int start, int end) const override {
    const QString line = Box()->text();
    const int size = static_cast<int>(line.size());
    start = qBound(0, start, size);
    end = end < 0 ? size : qBound(start, end, size);  // -1: to the end
    return line.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start = Box()->selectionStart();
    *end = *start + static_cast<int>(Box()->selectedText().size());
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Box()->deselect(); }
  void setSelection(int, int start, int end) override { Box()->setSelection(start, end - start); }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  // Where a character stands on the screen: the box shows its text from the left, unscrolled
  // while it fits (a formula longer than the box is placed as if it were not scrolled).
  QRect characterRect(int offset) const override {
    const QString line = Box()->text();
    if (offset < 0 || offset >= line.size()) return QRect();
    const QFontMetrics metrics = Box()->fontMetrics();
    const QRect inside = Box()->contentsRect().marginsRemoved(Box()->textMargins());
    const int left = inside.left() + 2 + metrics.horizontalAdvance(line.left(offset));
    const QRect local(left, inside.top(), metrics.horizontalAdvance(line.at(offset)),
                      inside.height());
    return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Box()->mapFromGlobal(point);
    return Box()->rect().contains(local) ? Box()->cursorPositionAt(local) : -1;
  }
  void scrollToSubstring(int start, int end) override {
    Box()->setCursorPosition(end);
    Box()->setCursorPosition(start);
  }
  // One run without attributes over the whole text.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

  // The editable text interface: each change as if typed, so the dialog hears of it.
  void deleteText(int start, int end) override {
    Box()->setText(Box()->text().remove(start, end - start));
  }
  void insertText(int offset, const QString& text) override {
    Box()->setText(Box()->text().insert(offset, text));
    Box()->setCursorPosition(offset + static_cast<int>(text.size()));
  }
  void replaceText(int start, int end, const QString& text) override {
    Box()->setText(Box()->text().replace(start, end - start, text));
  }
};

}  // namespace

QAccessibleInterface* EditBoxInterface(QWidget* widget) {
  auto* box = dynamic_cast<EditBoxWidget*>(widget);
  return box == nullptr ? nullptr : new EditBoxAccessible(box);
}
