#include "wnd/qt/accessible_interfaces.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPushButton>
#include <QRegularExpression>
#include <vector>

#include "wnd/qt/announce.h"
#include "wnd/qt/braille_line_widget.h"
#include "wnd/qt/control_widgets.h"
#include "wnd/qt/dialog_frame.h"
#include "wnd/qt/edit_box_interface.h"
#include "wnd/qt/dialog_widget.h"

namespace {

// The frame whose client area or title bar holds widget (a control or a bar's button), or null.
DialogFrame* FrameAbove(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr || parent->isWindow()) return nullptr;
  return dynamic_cast<DialogFrame*>(parent->parentWidget());
}

// A dialog window; one that blocks its owner says so. Its announcer is not one of its children.
class DialogInterface : public QAccessibleWidget {
 public:
  explicit DialogInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Dialog) {}

  int childCount() const override {
    int count = QAccessibleWidget::childCount();
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      const QAccessibleInterface* found = QAccessibleWidget::child(i);
      if (found != nullptr && IsAnnouncer(found->object())) --count;
    }
    return count;
  }
  QAccessibleInterface* child(int index) const override {
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* found = QAccessibleWidget::child(i);
      if (found != nullptr && IsAnnouncer(found->object())) continue;
      if (index-- == 0) return found;
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || IsAnnouncer(child->object())) return -1;
    int index = 0;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* found = QAccessibleWidget::child(i);
      if (found == child) return index;
      if (found != nullptr && !IsAnnouncer(found->object())) ++index;
    }
    return -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->windowModality() != Qt::NonModal) state.modal = true;
    return state;
  }
};

// The top-level window of a dialog whose title bar the layer draws, as a screen reader finds
// the dialog: the client area's children (what DialogInterface lists of a dialog framed by the
// window system) and then the bar's buttons; the dialog's name and description (set on the top
// level, see wnd/accessible.cpp), or its caption. Being the window, it is the one that reports
// the activation, and the one a screen reader names when it does.
class DialogFrameInterface : public QAccessibleWidget {
 public:
  explicit DialogFrameInterface(DialogFrame* frame)
      : QAccessibleWidget(frame, QAccessible::Dialog) {}

  int childCount() const override {
    return ClientArea()->childCount() + static_cast<int>(Frame()->CaptionButtons().size());
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    const int inClient = ClientArea()->childCount();
    if (index < inClient) return ClientArea()->child(index);
    const std::vector<QWidget*> buttons = Frame()->CaptionButtons();
    const size_t button = static_cast<size_t>(index - inClient);
    return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button])
                                   : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const int inClient = ClientArea()->indexOfChild(child);
    if (inClient >= 0) return inClient;
    const std::vector<QWidget*> buttons = Frame()->CaptionButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] == child->object()) return ClientArea()->childCount() + static_cast<int>(i);
    }
    return -1;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->windowModality() != Qt::NonModal) state.modal = true;
    return state;
  }

 private:
  DialogFrame* Frame() const { return static_cast<DialogFrame*>(widget()); }
  QAccessibleInterface* ClientArea() const {
    return QAccessible::queryAccessibleInterface(&Frame()->Client());
  }
};

// The client area below a title bar that the layer draws: its children are listed by the top
// level (DialogFrameInterface), which is their parent; it is listed by nobody.
class ClientAreaInterface : public DialogInterface {
 public:
  using DialogInterface::DialogInterface;
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(widget()->window());
  }
};

// A layer's interface for a control of a dialog whose title bar the layer draws.
template <class Interface>
class InFrame : public Interface {
 public:
  using Interface::Interface;
  QAccessibleInterface* parent() const override { return FramedParent(this->widget()); }
};

// A new description of class Interface for widget (and the further arguments of its constructor).
template <class Interface, class Widget, class... More>
QAccessibleInterface* NewInterface(Widget* widget, More... more) {
  if (FrameAbove(widget) != nullptr) return new InFrame<Interface>(widget, more...);
  return new Interface(widget, more...);
}

// A push button (of the template, or of the title bar) of a dialog whose title bar the layer
// draws, described as the toolkit describes a push button: the toolkit's own description would
// name the client area or the bar as the button's parent.
class FramedButtonInterface : public QAccessibleWidget {
 public:
  explicit FramedButtonInterface(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::PushButton) {
    addControllingSignal(QStringLiteral("clicked()"));
  }

  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  QAccessibleInterface* parent() const override { return FramedParent(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return WithoutMnemonicMarks(Button()->text());
    }
    if (t == QAccessible::Accelerator && IsDefault()) {
      return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->isDown();
    state.defaultButton = IsDefault();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
    } else if (widget()->isEnabled()) {
      Button()->animateClick();
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction()) return QStringList();
    return QStringList{Button()->shortcut().toString()};
  }

 private:
  bool IsDefault() const {
    const auto* push = qobject_cast<const QPushButton*>(Button());
    return push != nullptr && push->isDefault();
  }
  // "&" marks the next letter as the button's key; "&&" shows one "&".
  static QString WithoutMnemonicMarks(const QString& shown) {
    QString name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      if (shown[i] == u'&' && i + 1 < shown.size()) ++i;
      name += shown[i];
    }
    return name;
  }
};

// Set on a static text whose words are part of its dialog's description.
constexpr char kDescribesDialog[] = "fxDescribesDialog";

// A static text: a label whose name is the text it shows, blanks and all.
class StaticTextInterface : public QAccessibleWidget {
 public:
  explicit StaticTextInterface(StaticTextWidget* widget)
      : QAccessibleWidget(widget, QAccessible::StaticText) {}

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (widget()->property(kDescribesDialog).toBool() && (match & QAccessible::Label)) {
      found.append({parent(), QAccessible::Label});
    }
    return found;
  }

  // A run of underscores draws a line, not letters: it is read as a gap between the words.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return SpokenWordsOf(static_cast<StaticTextWidget*>(widget())->Text());
    }
    return QAccessibleWidget::text(t);
  }
};

// A picture: the icon control, or a graphic part of a client image. Its name, and its
// description as the picture's own.
class GraphicInterface : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit GraphicInterface(QWidget* widget, QAccessible::Role role = QAccessible::Graphic)
      : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Description ? DescriptionOf(widget()) : QAccessibleWidget::text(t);
  }
  QString imageDescription() const override { return text(QAccessible::Description); }
  QSize imageSize() const override { return widget()->size(); }
  QPoint imagePosition() const override { return rect().topLeft(); }
};

// The text interface of something that shows one line it does not let the user edit.
class ReadOnlyLine : public QAccessibleTextInterface {
 public:
  virtual QString Line() const = 0;

  QString text(int start, int end) const override {
    const QString line = Line();
    const int size = static_cast<int>(line.size());
    start = qBound(0, start, size);
    end = end < 0 ? size : qBound(start, end, size);  // -1: to the end
    return line.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Line().size()); }
  // Without a caret or a selection.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }
};

// Tells whether the key press being handled reached the list while it was closed: the arrow
// keys then choose another item without a word from a screen reader, which speaks of a choice
// in the open list on its own.
class ClosedListKeys : public QObject {
 public:
  explicit ClosedListKeys(QComboBox* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
  }
  bool Handling() const { return handling_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    handling_ = event->type() == QEvent::KeyPress && !list_->view()->isVisible();
    return false;
  }

 private:
  QComboBox* list_;
  bool handling_ = false;
};

// A drop-down list named by the program, not by its selected item (the toolkit's own list
// takes the item as its name on this platform); the item is its value and its text, which
// announces each new choice. The list of items is its one child, as with the toolkit's lists.
class DropDownListInterface : public QAccessibleWidget, public ReadOnlyLine {
 public:
  explicit DropDownListInterface(QComboBox* widget)
      : QAccessibleWidget(widget, QAccessible::ComboBox) {
    auto* keys = new ClosedListKeys(widget);
    QObject::connect(widget, &QComboBox::currentTextChanged, widget,
                     [widget, keys, shown = widget->currentText()](const QString& text) mutable {
                       QAccessibleTextUpdateEvent update(widget, 0, shown, text);
                       shown = text;
                       QAccessible::updateAccessibility(&update);
                       if (keys->Handling()) {
                         AnnounceToScreenReaders(widget->parentWidget(), widget->accessibleName(),
                                                 text);
                       }
                     });
  }

  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
  QString Line() const override { return List()->currentText(); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == List()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return List()->currentText();
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
    } else if (List()->view()->isVisible()) {
      List()->hidePopup();
    } else {
      List()->showPopup();
    }
  }
};

// A line of text drawn into a client image: a label whose name and text are the line.
class TextPartInterface : public QAccessibleWidget, public ReadOnlyLine {
 public:
  explicit TextPartInterface(AccessiblePartWidget* widget)
      : QAccessibleWidget(widget, QAccessible::StaticText) {}

  QString Line() const override { return static_cast<AccessiblePartWidget*>(widget())->Text(); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Line() : QAccessibleWidget::text(t);
  }
  // A line drawn into the image is read when asked for and as it changes, not with the words a
  // screen reader says of the dialog when it opens (which are the labels that label nothing): it
  // says it labels its dialog, as the static texts of the dialog's words do. The label of no
  // size that holds those words (DescribeDialogByItsTexts) labels nothing.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (!widget()->size().isEmpty() && (match & QAccessible::Label)) {
      found.append({parent(), QAccessible::Label});
    }
    return found;
  }
};

QAccessibleInterface* LayerInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (auto* frame = dynamic_cast<DialogFrame*>(widget)) return new DialogFrameInterface(frame);
  if (dynamic_cast<DialogWidget*>(widget) != nullptr) {
    if (!widget->isWindow()) return new ClientAreaInterface(widget);
    return new DialogInterface(widget);
  }
  if (auto* text = dynamic_cast<StaticTextWidget*>(widget)) {
    return NewInterface<StaticTextInterface>(text);
  }
  if (dynamic_cast<IconWidget*>(widget) != nullptr) return NewInterface<GraphicInterface>(widget);
  if (auto* list = dynamic_cast<DropDownListWidget*>(widget)) {
    return NewInterface<DropDownListInterface>(list);
  }
  if (auto* part = dynamic_cast<AccessiblePartWidget*>(widget)) {
    if (part->PartKind() == AccessiblePartWidget::Kind::kText) {
      return NewInterface<TextPartInterface>(part);
    }
    if (part->PartKind() == AccessiblePartWidget::Kind::kChart) {
      return NewInterface<GraphicInterface>(part, QAccessible::Chart);
    }
    return NewInterface<GraphicInterface>(part);
  }
  if (QAccessibleInterface* line = BrailleLineInterface(widget)) return line;
  if (QAccessibleInterface* box = EditBoxInterface(widget)) return box;
  if (FrameAbove(widget) != nullptr) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      return new FramedButtonInterface(button);
    }
    if (dynamic_cast<GroupFrameWidget*>(widget) != nullptr) {
      return new InFrame<QAccessibleWidget>(widget);
    }
  }
  return AnnouncerInterface(widget);
}

}  // namespace

AccessiblePartWidget::AccessiblePartWidget(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void AccessiblePartWidget::SetText(const QString& text, bool announce) {
  if (text == text_) return;
  const QString previous = text_;
  text_ = text;
  if (!announce || !QAccessible::isActive()) return;
  if (previous.isEmpty()) {
    QAccessibleTextInsertEvent inserted(this, 0, text);
    QAccessible::updateAccessibility(&inserted);
  } else if (text.isEmpty()) {
    QAccessibleTextRemoveEvent removed(this, 0, previous);
    QAccessible::updateAccessibility(&removed);
  } else {
    QAccessibleTextUpdateEvent updated(this, 0, previous, text);
    QAccessible::updateAccessibility(&updated);
  }
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  // A screen reader does not read a label's changes aloud: the new text is announced, each
  // announcement cutting off the one before.
  if (!text.isEmpty()) AnnounceToScreenReaders(parentWidget(), text, QString());
}

QAccessibleInterface* FramedParent(const QWidget* widget) {
  DialogFrame* frame = FrameAbove(widget);
  return frame != nullptr ? QAccessible::queryAccessibleInterface(frame) : nullptr;
}

void MarkAsDescribingItsDialog(QWidget* text) { text->setProperty(kDescribesDialog, true); }

QString SpokenWordsOf(const QString& shown) {
  if (!shown.contains(QStringLiteral("__"))) return shown;
  QString words = shown;
  words.replace(QRegularExpression(QStringLiteral("_{2,}")), QStringLiteral(" "));
  return words.trimmed();
}

void InstallAccessibleInterfaces() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&LayerInterface);
}
