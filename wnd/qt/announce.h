// Says a text to a screen reader once, unasked, whatever has the keyboard focus: the toolkit has
// no call for it, so each dialog gets an object of the notification role, which covers no pixel
// and is seen by no one; to announce, it takes the text as its description and reports that it
// is being shown, and a screen reader says a notification that shows. Layer-internal (includes
// Qt).
#pragma once

#include <QString>
#include <QWidget>

// Announces name and then text, from the dialog whose client area is dialogArea; nothing is sent
// while no assistive technology listens.
void AnnounceToScreenReaders(QWidget* dialogArea, const QString& name, const QString& text);

// The layer's interface for the announcer, or null for any other object.
class QAccessibleInterface;
QAccessibleInterface* AnnouncerInterface(QWidget* widget);
