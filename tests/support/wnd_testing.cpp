/*
 * Drives dialogs of the window layer with the toolkit's test input and reads back what they show,
 * say to assistive technology included. Input goes from a dialog to its native window and in
 * through QTest, while a control id is resolved by walking the dialog's control list. DoModal
 * blocks its caller, so a script is posted first and then runs inside the dialog's own event loop.
 * StartApplication must come before any of this and StopApplication after it. Globals hold the
 * application, the mouse buttons still pressed, and the accessibility events recorded while an Ear
 * exists.
 */
#include "tests/support/wnd_testing.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAbstractButton>
#include <QComboBox>
#include <QEnterEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "wnd/qt/announce.h"
#include "wnd/qt/application.h"
#include "wnd/qt/control_widgets.h"
#include "wnd/qt/dialog_widget.h"
#include "wnd/qt/latin1.h"
#include "wnd/qt/wnd_internal.h"

// The toolkit switches its accessibility on only from its platform's side (the offscreen
// platform never does): the platform's accessibility object, from the toolkit's private API
// (Qt 6.4, exported without a public header), is switched on and off by Ear.
class QPlatformAccessibility {
 public:
  // Declared without a body: the toolkit's library supplies it, so class name and signature must
  // match the exported symbol or the link fails.
  void setActive(bool active);
};
class QPlatformIntegration {
 public:
  // Not virtual here, so the call binds directly to the exported function and needs no knowledge
  // of the real class's layout.
  QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
 public:
  // Null until the application object has been constructed, hence the check in
  // SetAccessibilityActive.
  static QPlatformIntegration* platform_integration;
};

namespace wndtest {
namespace {

std::unique_ptr<QApplication> g_app;
// Receives what QuietHandler lets through; while it is null such messages are dropped.
QtMessageHandler g_previousHandler = nullptr;

QWidget* WindowOf(const CDialog& dialog) { return WndAccess::State(dialog).widget.data(); }

// A widget has no window handle until its native window is created, so the result can be null even
// when the widget exists.
QWindow* HandleOf(const CDialog& dialog) {
  QWidget* window = WindowOf(dialog);
  return window != nullptr ? window->windowHandle() : nullptr;
}

// The first control with the id wins, so a later one sharing it cannot be reached this way. Null
// means no such id or a control without a widget.
QWidget* ControlWidget(const CDialog& dialog, int id) {
  for (const auto& control : WndAccess::State(dialog).controls) {
    const WndLink& link = WndAccess::Link(*control);
    if (link.id == id) return link.widget.data();
  }
  return nullptr;
}

Qt::MouseButton ToQt(Button button) {
  return button == Button::kLeft ? Qt::LeftButton : Qt::RightButton;
}

Qt::Key ToQt(Key key) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when Key grows. Key_unknown is left for values outside the list.
  switch (key) {
    case Key::kEnter: return Qt::Key_Return;
    case Key::kEscape: return Qt::Key_Escape;
    case Key::kTab: return Qt::Key_Tab;
    case Key::kBacktab: return Qt::Key_Backtab;
    case Key::kDown: return Qt::Key_Down;
    case Key::kUp: return Qt::Key_Up;
    case Key::kSpace: return Qt::Key_Space;
    case Key::kBackspace: return Qt::Key_Backspace;
    case Key::kEnd: return Qt::Key_End;
    case Key::kHome: return Qt::Key_Home;
    case Key::kF1: return Qt::Key_F1;
    case Key::kF4: return Qt::Key_F4;
    case Key::kF6: return Qt::Key_F6;
    case Key::kLeft: return Qt::Key_Left;
    case Key::kRight: return Qt::Key_Right;
    case Key::kPageUp: return Qt::Key_PageUp;
    case Key::kPageDown: return Qt::Key_PageDown;
    case Key::kBracketLeft: return Qt::Key_BracketLeft;
    case Key::kBracketRight: return Qt::Key_BracketRight;
    case Key::kPlus: return Qt::Key_Plus;
    case Key::kMinus: return Qt::Key_Minus;
    case Key::kEqual: return Qt::Key_Equal;
    case Key::kH: return Qt::Key_H;
    case Key::kS: return Qt::Key_S;
    case Key::kShift: return Qt::Key_Shift;
    case Key::kControl: return Qt::Key_Control;
    case Key::kAlt: return Qt::Key_Alt;
    case Key::kAltGr: return Qt::Key_AltGr;
    case Key::kMeta: return Qt::Key_Meta;
    // The toolkit tells left and right Super apart; the left one is sent.
    case Key::kSuper: return Qt::Key_Super_L;
    case Key::kCapsLock: return Qt::Key_CapsLock;
    case Key::kNumLock: return Qt::Key_NumLock;
  }
  return Qt::Key_unknown;
}

// Mouse input into a window at a position in that window's pixels.
// The buttons a test pressed and has not released, and where: the toolkit's test functions
// keep them pressed for the whole process, so that a dialog left with one held would hand the
// next dialog a press it never saw.
Qt::MouseButtons g_heldButtons = Qt::NoButton;
// In window pixels, as last sent by MouseAt. ReleaseHeldButtons lets go here, so the release does
// not also move the pointer.
QPoint g_lastPosition;

// Keeps g_heldButtons in step with what QTest believes is pressed. Without a window it returns
// before recording anything, so a press that was never sent does not count as held.
void MouseAt(QWindow* window, QEvent::Type type, Qt::MouseButton button, QPoint position) {
  if (window == nullptr) return;
  g_lastPosition = position;
  switch (type) {
    case QEvent::MouseButtonPress:
      QTest::mousePress(window, button, Qt::NoModifier, position);
      g_heldButtons |= button;
      break;
    case QEvent::MouseButtonRelease:
      QTest::mouseRelease(window, button, Qt::NoModifier, position);
      // Clears just this button: with left (1) and right (2) held the value is 3, and releasing
      // left leaves 2.
      g_heldButtons &= ~Qt::MouseButtons(button);
      break;
    default:
      QTest::mouseMove(window, position);
      break;
  }
}

std::vector<std::string> ItemsOf(QWidget* widget) {
  std::vector<std::string> items;
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    for (int i = 0; i < list->count(); ++i) items.push_back(ToLatin1(list->itemText(i)));
  }
  return items;
}

ControlInfo InfoOf(const CWnd& control) {
  const WndLink& link = WndAccess::Link(control);
  QWidget* widget = link.widget;
  // The id is set before the widget is looked at, so a control without a widget still gives an
  // entry. The values are positional and must follow the order of ControlInfo's fields.
  ControlInfo info{link.id, {}, {}, {}, false, {}, false};
  if (widget == nullptr) return info;
  CString text;
  control.GetWindowText(text);
  info.text = text.GetString();
  const QRect g = widget->geometry();
  // QRect's right and bottom are the last pixels inside, CRect's here are one past them: a control
  // at x 10 and 80 wide has right() 89 and ends at 90.
  info.rect = CRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  // A label reports the size of its own text; a button's is measured as one line in its font.
  // Other kinds of control keep a size of zero.
  if (auto* label = dynamic_cast<StaticTextWidget*>(widget)) {
    info.textSize = CSize{label->TextSize().width(), label->TextSize().height()};
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    info.textSize = CSize{button->fontMetrics().horizontalAdvance(button->text()),
                          button->fontMetrics().height()};
  }
  info.enabled = widget->isEnabled();
  info.items = ItemsOf(widget);
  if (auto* button = qobject_cast<QPushButton*>(widget)) info.isDefault = button->isDefault();
  return info;
}

// The offscreen platform reports what it cannot do (raise, keyboard grab) on every popup.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

}  // namespace

void StartApplication() {
  // The offscreen platform, with the options a test may give it (a screen of its own).
  if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application is created, so that messages from its start-up are filtered
  // too.
  g_previousHandler = qInstallMessageHandler(QuietHandler);
  if (!g_app) g_app = CreateApplication({"fxplot-tests"});
}

// Destroyed while main is still running, rather than with the static objects at exit, when toolkit
// statics it relies on may already be gone.
void StopApplication() { g_app.reset(); }

void ProcessEvents() {
  // Handling one event may post another, so the queue is worked through more than once. The number
  // of rounds is fixed; for something that takes longer, use ProcessEventsUntil.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// A zero timer fires once control is back in an event loop, also a nested one such as DoModal's.
// With qApp as its context, the task is dropped if the application goes first.
void Post(std::function<void()> task) { QTimer::singleShot(0, qApp, std::move(task)); }

namespace {
// Polls by timer instead of looping, so the event loop stays free to open the dialog being waited
// for. When the tries run out it stops without running the task.
void WaitForDialogOver(const CDialog* current, std::function<void(CDialog&)> task, int tries) {
  CDialog* active = ActiveDialog();
  // Compares addresses only: any top dialog other than current will do, including one that lay
  // beneath it and surfaced when current closed.
  if (active != nullptr && active != current) {
    task(*active);
  } else if (tries > 0) {
    // The lambda is mutable so that the task can be moved on to the next try; a const capture
    // would be copied each time.
    QTimer::singleShot(1, qApp, [current, task = std::move(task), tries]() mutable {
      WaitForDialogOver(current, std::move(task), tries - 1);
    });
  }
}
}  // namespace

void WhenOpenedOver(const CDialog& current, std::function<void(CDialog&)> task) {
  // 2000 tries at least 1 ms apart give the dialog two seconds or more. Nothing reports a timeout,
  // so a test should check that its task ran.
  WaitForDialogOver(&current, std::move(task), 2000);
}

// The script is queued before DoModal, which returns only when the dialog ends. The dialog is
// captured by reference and stays alive because the caller is held in DoModal meanwhile.
INT_PTR RunModal(CDialog& dialog, std::function<void()> script) {
  Post([&dialog, script = std::move(script)] {
    script();
    // A script that leaves the dialog open would hang the test, so it is ended with -2. If the
    // script ended it, that result stands.
    if (IsRunning(dialog)) dialog.EndDialog(-2);
  });
  return dialog.DoModal();
}

CDialog* ActiveDialog() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

bool IsRunning(const CDialog& dialog) {
  const DialogState& state = WndAccess::State(dialog);
  // A dialog already marked as ended does not count as running even if its running flag is still
  // set, so RunModal does not end it again.
  return state.running && !state.ended;
}

void MousePress(CDialog& dialog, Button button, CPoint position) {
  MouseAt(HandleOf(dialog), QEvent::MouseButtonPress, ToQt(button), {position.x, position.y});
}

void MouseRelease(CDialog& dialog, Button button, CPoint position) {
  MouseAt(HandleOf(dialog), QEvent::MouseButtonRelease, ToQt(button), {position.x, position.y});
}

// Call this while the dialog still has its window: without one nothing is sent and the buttons
// stay recorded as held.
void ReleaseHeldButtons(CDialog& dialog) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    if (g_heldButtons & button) {
      MouseAt(HandleOf(dialog), QEvent::MouseButtonRelease, button, g_lastPosition);
    }
  }
}

void MouseMove(CDialog& dialog, CPoint position) {
  MouseAt(HandleOf(dialog), QEvent::MouseMove, Qt::NoButton, {position.x, position.y});
}

void PointerEnters(CDialog& dialog, CPoint position) {
  QWidget* client = WindowOf(dialog);
  if (client == nullptr) return;
  const QPointF local(position.x, position.y);
  // Sent straight to the widget, not through the window system. The same point serves as widget
  // and window position because the client is itself the window.
  QEnterEvent enter(local, local, client->mapToGlobal(local));
  QCoreApplication::sendEvent(client, &enter);
}

void Click(CDialog& dialog, CPoint position) {
  MousePress(dialog, Button::kLeft, position);
  MouseRelease(dialog, Button::kLeft, position);
}

void ClickControlAt(CDialog& dialog, int id, CPoint position) {
  QWidget* control = ControlWidget(dialog, id);
  if (control == nullptr) return;
  // The position is relative to the control, while mouse input needs window pixels: (5, 6) in a
  // control at (30, 40) becomes (35, 46).
  const QPoint at = control->mapTo(control->window(), QPoint(position.x, position.y));
  Click(dialog, CPoint{at.x(), at.y()});
}

void ClickControl(CDialog& dialog, int id) {
  QWidget* control = ControlWidget(dialog, id);
  if (control == nullptr) return;
  // Aims at the middle, rounded down: a control of 75 by 23 is clicked at (37, 11).
  ClickControlAt(dialog, id, CPoint{control->width() / 2, control->height() / 2});
}

void PressKey(CDialog& dialog, Key key, bool alt, bool ctrl) {
  Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
  if (ctrl) modifiers |= Qt::ControlModifier;
  // Relies on Key declaring its modifiers last, from kShift on; an ordinary key added after kShift
  // would be sent without its character.
  if (key >= Key::kShift) {  // a modifier types no character
    if (QWindow* window = HandleOf(dialog)) {
      QTest::sendKeyEvent(QTest::Click, window, ToQt(key), QString(), modifiers);
    }
    return;
  }
  QTest::keyClick(HandleOf(dialog), ToQt(key), modifiers);
}

// The text is given apart from the key, so a test can send a character that the key alone would
// not produce, as some keyboard layouts do.
void PressKeyWith(CDialog& dialog, Key key, Held held, const char* text) {
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  if (held.shift) modifiers |= Qt::ShiftModifier;
  if (held.ctrl) modifiers |= Qt::ControlModifier;
  if (held.keypad) modifiers |= Qt::KeypadModifier;
  QWindow* window = HandleOf(dialog);
  if (window == nullptr) return;
  QTest::sendKeyEvent(QTest::Click, window, ToQt(key), QString::fromUtf8(text), modifiers);
}

// Events are handled before each check, so ready sees their effects. It gives up after 20000 ms
// and returns false.
bool ProcessEventsUntil(const std::function<bool()>& ready) {
  return QTest::qWaitFor([&] {
    ProcessEvents();
    return ready();
  }, 20000);
}

void TypeText(CDialog& dialog, const char* text) {
  QWindow* window = HandleOf(dialog);
  if (window == nullptr || text == nullptr) return;
  // One click per byte, so a UTF-8 character of two bytes would arrive as two clicks; PasteText
  // takes such text.
  for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(window, *c);
}

void PasteText(CDialog& dialog, int id, const char* utf8) {
  if (auto* edit = qobject_cast<QLineEdit*>(ControlWidget(dialog, id))) {
    edit->selectAll();
    // Inserting over the selection replaces the old text and is validated like a user's edit,
    // which setText would bypass.
    edit->insert(QString::fromUtf8(utf8));
  }
}

void ChooseListItem(CDialog& dialog, int id, int index) {
  auto* list = qobject_cast<QComboBox*>(ControlWidget(dialog, id));
  if (list == nullptr) return;
  ClickControl(dialog, id);
  // Lets the popup open before its view is asked for positions; if it stays closed, nothing is
  // chosen.
  ProcessEvents();
  QAbstractItemView* view = list->view();
  if (!view->isVisible()) return;
  const QRect item = view->visualRect(list->model()->index(index, 0));
  QWidget* popup = view->window();
  // The item's rectangle is in viewport coordinates, but the click goes to the popup, a window of
  // its own, so the point is mapped across.
  const QPoint at = view->viewport()->mapTo(popup, item.center());
  QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  ProcessEvents();
}

bool ListDroppedDown(const CDialog& dialog, int id) {
  auto* list = qobject_cast<QComboBox*>(ControlWidget(dialog, id));
  return list != nullptr && list->view()->isVisible();
}

void RequestClose(CDialog& dialog) {
  // Takes the route of the title bar's close button: the dialog gets a close event and can answer
  // it, unlike with EndDialog.
  if (QWindow* window = HandleOf(dialog)) window->close();
}

int FocusedControlId(const CDialog& dialog) {
  QWidget* window = WindowOf(dialog);
  // This is the widget that has or would have the focus within this window, so it works even when
  // the window is not the active one.
  QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
  if (focus == nullptr) return 0;
  for (const auto& control : WndAccess::State(dialog).controls) {
    if (WndAccess::Link(*control).widget == focus) return WndAccess::Link(*control).id;
  }
  return 0;
}

// Keeps the order of the control list and leaves none out, so an index into the result is also
// valid for StaticTextAdvance.
std::vector<ControlInfo> Controls(const CDialog& dialog) {
  std::vector<ControlInfo> result;
  for (const auto& control : WndAccess::State(dialog).controls) result.push_back(InfoOf(*control));
  return result;
}

// Gives -1 when the index is past the end or the control there is not static text.
int StaticTextAdvance(const CDialog& dialog, std::size_t index, const std::string& text) {
  const auto& controls = WndAccess::State(dialog).controls;
  if (index >= controls.size()) return -1;
  auto* label = dynamic_cast<StaticTextWidget*>(WndAccess::Link(*controls[index]).widget.data());
  return label != nullptr ? label->Advance(FromLatin1(text.c_str())) : -1;
}

FrameInfo Frame(const CDialog& dialog) {
  FrameInfo info{};
  QWidget* window = WindowOf(dialog);
  if (window == nullptr) return info;
  const Qt::WindowFlags flags = window->windowFlags();
  info.title = ToLatin1(window->windowTitle());
  info.client = CSize{window->width(), window->height()};
  // Equal minimum and maximum sizes leave the user nothing to resize.
  info.fixedSize = window->minimumSize() == window->maximumSize();
  info.minimizeButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
  info.maximizeButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
  info.closeButton = flags.testFlag(Qt::WindowCloseButtonHint);
  // An icon can be non-null and still hold no image, so its sizes are checked as well.
  info.hasIcon = !window->windowIcon().isNull() &&
                 !window->windowIcon().availableSizes().isEmpty();
  // geometry() leaves out the window frame, so this is the client area; the edges become exclusive
  // as in InfoOf.
  const QRect g = window->geometry();
  info.clientOnScreen = CRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  if (QScreen* screen = window->screen()) {
    const QRect a = screen->availableGeometry();
    info.screenArea = CRect{a.left(), a.top(), a.right() + 1, a.bottom() + 1};
  }
  return info;
}

// Blocked means that some other window is modal. Both the widget's and the native window's view of
// that must agree, and with no modal window at all the answer is false.
bool IsBlocked(const CDialog& dialog) {
  QWidget* window = WindowOf(dialog);
  return window != nullptr && QApplication::activeModalWidget() != window &&
         window->windowHandle() != nullptr &&
         QGuiApplication::modalWindow() != window->windowHandle() &&
         QGuiApplication::modalWindow() != nullptr;
}

Shown ShownClient(const CDialog& dialog) {
  Shown shown;
  QWidget* window = WindowOf(dialog);
  if (window == nullptr) return shown;
  // RGB32 stores each pixel as one 32-bit value, which is what allows the rows below to be read as
  // QRgb.
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shown.width = image.width();
  shown.height = image.height();
  // The grabbed image is in device pixels: a client 200 wide at ratio 2 gives width 400 and scale
  // 2. Fractional ratios are rounded, so 1.25 gives 1.
  shown.scale = qMax(1, qRound(window->devicePixelRatioF()));
  shown.pixels.reserve(static_cast<std::size_t>(shown.width) * shown.height);
  for (int y = 0; y < shown.height; ++y) {
    // Fetched row by row because an image may pad its lines; the const access also avoids a copy
    // of the pixels.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < shown.width; ++x) shown.pixels.push_back(FromQRgb(row[x]));
  }
  return shown;
}

ShownCursorInfo ShownCursor(const CDialog& dialog) {
  ShownCursorInfo info;
  QWidget* window = WindowOf(dialog);
  if (window == nullptr) return info;
  const QCursor cursor = window->cursor();
  info.arrow = cursor.shape() == Qt::ArrowCursor;
  // Only a bitmap cursor carries pixels; for other shapes just the arrow flag is filled in.
  if (cursor.shape() != Qt::BitmapCursor) return info;
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  info.width = image.width();
  info.height = image.height();
  // Width and height count image pixels, so the size on screen is found by dividing: 64 at ratio 2
  // shows as 32.
  info.ratio = cursor.pixmap().devicePixelRatio();
  info.hotspot = CPoint{cursor.hotSpot().x(), cursor.hotSpot().y()};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    info.argb.insert(info.argb.end(), row, row + image.width());
  }
  return info;
}

std::string TextOf(const CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text.GetString();
}

namespace {

// Global because the toolkit takes a plain function as handler, which cannot carry state. There is
// one record and one saved handler, so only one Ear may exist at a time.
std::vector<Ear::Heard>* g_heard = nullptr;  // while an Ear exists

void Hear(QAccessibleEvent* event) {
  QObject* object = event->object();
  if (g_heard == nullptr || object == nullptr) return;
  auto* widget = qobject_cast<QWidget*>(object);
  const QAccessible::Event type = event->type();
  if (type == QAccessible::DescriptionChanged && widget != nullptr) {
    // The words are copied as the event arrives, since the description may have changed by the
    // time a test asks.
    g_heard->push_back(
        {Ear::Heard::Kind::kDescription, widget, ToLatin1(widget->accessibleDescription())});
  } else if ((type == QAccessible::TextUpdated || type == QAccessible::TextInserted ||
              type == QAccessible::TextRemoved) && widget != nullptr) {
    g_heard->push_back({Ear::Heard::Kind::kText, widget, ""});
  } else if (event->type() == QAccessible::ObjectShow && IsAnnouncer(object)) {
    // Name and description are joined by a space into one announcement, recorded with no widget
    // because it is looked up by kind alone.
    QString words = widget->accessibleName();
    if (!widget->accessibleDescription().isEmpty()) words += u' ' + widget->accessibleDescription();
    // The announcer also shows once as it is made, before it has words: nothing to hear.
    if (!words.isEmpty()) {
      g_heard->push_back({Ear::Heard::Kind::kAnnouncement, nullptr, ToLatin1(words)});
    }
  }
}

QAccessible::UpdateHandler g_previousUpdateHandler = nullptr;

void SetAccessibilityActive(bool active) {
  QPlatformIntegration* platform = QGuiApplicationPrivate::platform_integration;
  QPlatformAccessibility* accessibility = platform != nullptr ? platform->accessibility() : nullptr;
  if (accessibility != nullptr) accessibility->setActive(active);
}

}  // namespace

Ear::Ear() {
  // The record must exist before the handler is installed, and accessibility goes on last, so that
  // events raised by switching it on are already heard.
  g_heard = new std::vector<Heard>;
  g_previousUpdateHandler = QAccessible::installUpdateHandler(&Hear);
  SetAccessibilityActive(true);
}

Ear::~Ear() {
  // Undone in reverse: the events stop and the old handler returns before the record is freed.
  SetAccessibilityActive(false);
  QAccessible::installUpdateHandler(g_previousUpdateHandler);
  delete g_heard;
  g_heard = nullptr;
}

std::vector<std::string> Ear::DescriptionsOf(const CWnd& window) const {
  std::vector<std::string> found;
  const QWidget* widget = WndAccess::Link(window).widget.data();
  for (const Heard& one : *g_heard) {
    // Widgets are only compared by address, never used, so a record may outlast its widget. A
    // window without a widget finds nothing, as descriptions are recorded with a non-null one.
    if (one.kind == Heard::Kind::kDescription && one.about == widget) found.push_back(one.words);
  }
  return found;
}

std::vector<std::string> Ear::Announcements() const {
  std::vector<std::string> found;
  for (const Heard& one : *g_heard) {
    if (one.kind == Heard::Kind::kAnnouncement) found.push_back(one.words);
  }
  return found;
}

int Ear::TextChangesOf(const CWnd& window) const {
  const QWidget* widget = WndAccess::Link(window).widget.data();
  int changes = 0;
  for (const Heard& one : *g_heard) {
    // Counts events, not edits: replacing a selection may raise a removal and an insertion.
    if (one.kind == Heard::Kind::kText && one.about == widget) ++changes;
  }
  return changes;
}

namespace {

// The text interface of the part's braille line, or null.
QAccessibleTextInterface* BrailleTextOf(const CWnd& part) {
  QWidget* widget = WndAccess::Link(part).widget.data();
  QAccessibleInterface* object =
      widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  if (object == nullptr) return nullptr;
  for (int i = 0; i < object->childCount(); ++i) {
    QAccessibleInterface* child = object->child(i);
    // The braille line is recognised by its Paragraph role. The search ends at the first such
    // child, even if that has no text interface.
    if (child != nullptr && child->role() == QAccessible::Paragraph) return child->textInterface();
  }
  return nullptr;
}

}  // namespace

BrailleShown BrailleOf(const CWnd& part) {
  BrailleShown shown;
  if (QAccessibleTextInterface* text = BrailleTextOf(part)) {
    // The text becomes UTF-8 while the caret counts characters: braille patterns take three bytes
    // each, so caret 2 after two cells is byte 6.
    shown.text = text->text(0, text->characterCount()).toStdString();
    shown.caret = text->cursorPosition();
  }
  return shown;
}

void SetBrailleCaret(const CWnd& part, int offset) {
  if (QAccessibleTextInterface* text = BrailleTextOf(part)) text->setCursorPosition(offset);
}

}  // namespace wndtest
