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

// Says words as a change of the focused widget's description, which a screen reader speaks as it
// stands, with nothing in front (Orca 43 and 48: their default script's description change).
// The event goes out on the accessibility bus with the text itself in its data: from Qt 6.8 on,
// the toolkit's own event carries it; older bridges put the object there, which Orca cannot
// speak, and the layer sends the event itself on the bridge's connection. A screen reader drops
// a change still waiting when a newer one comes (Orca 48 does), so that the newest is said
// first. The same words as the description holds get a space at their end (taken off at the
// next repeat), so that each is a change.
// False, and nothing changed, while no assistive technology listens on a bus of its own.
bool SayAsDescription(QWidget* focused, const QString& words);
// The description a screen reader reads of widget: the words said last, or its own.
QString DescriptionOf(const QWidget* widget);
// Its own description again; true if words said stood in its place.
bool ForgetSaidDescription(QWidget* widget);

// Whether the object is the announcer of a dialog.
bool IsAnnouncer(const QObject* object);
// The layer's interface for the announcer, or null for any other object.
class QAccessibleInterface;
QAccessibleInterface* AnnouncerInterface(QWidget* widget);
