// Says a text to a screen reader once, unasked, whatever has the keyboard focus: the toolkit has
// no call for it, so each dialog gets an object of the notification role, which covers no pixel;
// to announce, it takes the name and the text and reports that it is being shown, and a screen
// reader says a notification that shows, cutting off what it was saying. The object reports the
// application as its parent and its dialog does not list it: the reader says it without the
// dialog's name and texts before it, and does not find it when it reviews the dialog.
// Layer-internal (includes Qt).
#pragma once

#include <QString>
#include <QWidget>

// Announces name and then text, from the dialog whose client area is dialogArea; nothing is sent
// while no assistive technology listens.
void AnnounceToScreenReaders(QWidget* dialogArea, const QString& name, const QString& text);

// Whether the object is the announcer of a dialog.
bool IsAnnouncer(const QObject* object);
// The layer's interface for the announcer, or null for any other object.
class QAccessibleInterface;
QAccessibleInterface* AnnouncerInterface(QWidget* widget);
