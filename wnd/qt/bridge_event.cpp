/*
 * Writes an accessibility event by hand as a D-Bus signal. It goes out on the connection already
 * registered under the name a11y, and none is opened here. The application's root travels as a
 * structure of bus name and path, which needs the streaming operators and the metatype below.
 */
#include "wnd/qt/bridge_event.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace {

// The object that the accessibility bus names the application by: its bus name and the root.
struct BusObject {
  QString service;
  QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BusObject& object) {
  argument.beginStructure();
  argument << object.service << object.path;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, BusObject& object) {
  argument.beginStructure();
  argument >> object.service >> object.path;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(BusObject)

namespace {

constexpr char kObjectPaths[] = "/org/a11y/atspi/accessible/";

}  // namespace

bool SendBridgeObjectEvent(QWidget* widget, const QString& member, const QString& detail,
                           int detail1, int detail2, const QString& value) {
  QDBusConnection bus(QStringLiteral("a11y"));
  QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
  if (!bus.isConnected() || object == nullptr) return false;
  // Registered once, before the first send: without it the marshaller cannot write a BusObject
  // held in a QVariant.
  static const QMetaType registered = qDBusRegisterMetaType<BusObject>();
  (void)registered;
  const QString path = kObjectPaths + QString::number(QAccessible::uniqueId(object));
  QDBusMessage event =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  const BusObject root{bus.baseService(), QDBusObjectPath(kObjectPaths + QStringLiteral("root"))};
  // The QDBusVariant keeps the text a variant on the wire, so the signature is siiv(so).
  event << detail << detail1 << detail2 << QVariant::fromValue(QDBusVariant(value))
        << QVariant::fromValue(root);
  // True means queued, not heard.
  return bus.send(event);
}
