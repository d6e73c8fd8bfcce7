#include "wnd/qt/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusConnection>

#include "wnd/qt/bridge_event.h"

namespace {

// An empty widget of no size: it draws nothing and takes neither input nor the focus.
class AnnouncerWidget : public QWidget {
 public:
  explicit AnnouncerWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
};

}  // namespace

void AnnounceToScreenReaders(QWidget* dialogArea, const QString& name, const QString& text) {
  if (dialogArea == nullptr || !QAccessible::isActive()) return;
  AnnouncerWidget* announcer = nullptr;
  for (QObject* child : dialogArea->children()) {
    if ((announcer = dynamic_cast<AnnouncerWidget*>(child)) != nullptr) break;
  }
  if (announcer == nullptr) {
    announcer = new AnnouncerWidget(dialogArea);
    announcer->show();
  }
  announcer->setAccessibleName(name);
  announcer->setAccessibleDescription(text);
  // Shown again (it never hid): what a screen reader takes as a notification appearing.
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

namespace {

// Whether an assistive technology listens on the accessibility bus: the toolkit's bridge has its
// own connection to it (named "a11y").
bool BridgeConnected() {
  return QAccessible::isActive() && QDBusConnection(QStringLiteral("a11y")).isConnected();
}

}  // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// The toolkit's bridge puts the description that the widget's interface gives now (the words,
// see DescriptionOf) into the event itself.
bool SendDescriptionChange(QWidget* widget, const QString&) {
  if (!BridgeConnected()) return false;
  QAccessibleEvent change(widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&change);
  return true;
}

}  // namespace

#else  // older bridges put the object into the event, which Orca cannot speak

namespace {

// As the toolkit's bridge sends an event, with the words in it.
bool SendDescriptionChange(QWidget* widget, const QString& description) {
  if (!BridgeConnected()) return false;
  return SendBridgeObjectEvent(widget, QStringLiteral("PropertyChange"),
                               QStringLiteral("accessible-description"), 0, 0, description);
}

}  // namespace

#endif

namespace {

// Set on a widget whose description was last said (SayAsDescription): what it says in place of
// its own until that is set again.
constexpr char kSaidDescription[] = "fxSaidDescription";

}  // namespace

QString DescriptionOf(const QWidget* widget) {
  const QVariant said = widget->property(kSaidDescription);
  return said.isValid() ? said.toString() : widget->accessibleDescription();
}

bool ForgetSaidDescription(QWidget* widget) {
  if (!widget->property(kSaidDescription).isValid()) return false;
  widget->setProperty(kSaidDescription, QVariant());
  return true;
}

bool SayAsDescription(QWidget* focused, const QString& words) {
  QString description = words;
  if (DescriptionOf(focused) == description) description += u' ';
  const QVariant before = focused->property(kSaidDescription);
  focused->setProperty(kSaidDescription, description);
  if (SendDescriptionChange(focused, description)) return true;
  focused->setProperty(kSaidDescription, before);
  return false;
}

bool IsAnnouncer(const QObject* object) {
  return dynamic_cast<const AnnouncerWidget*>(object) != nullptr;
}

QAccessibleInterface* AnnouncerInterface(QWidget* widget) {
  if (dynamic_cast<AnnouncerWidget*>(widget) == nullptr) return nullptr;
  return new AnnouncerAccessible(widget);
}
