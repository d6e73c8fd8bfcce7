#include "wnd/qt/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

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

bool IsAnnouncer(const QObject* object) {
  return dynamic_cast<const AnnouncerWidget*>(object) != nullptr;
}

QAccessibleInterface* AnnouncerInterface(QWidget* widget) {
  if (dynamic_cast<AnnouncerWidget*>(widget) == nullptr) return nullptr;
  return new AnnouncerAccessible(widget);
}
