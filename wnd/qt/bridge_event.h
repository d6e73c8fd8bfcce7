// An event of the accessibility bus's Object interface, sent for a widget as the toolkit's own
// bridge sends one: from the widget's object path, on the bridge's connection to the bus, with
// the application's root as the last argument. For the events whose text the bridge does not
// put in (or, for the braille line, puts in otherwise than a screen reader must see it).
#pragma once

#include <QString>

class QWidget;

// Sends member (e.g. "TextChanged") with detail ("insert"), detail1, detail2 and value; false
// where the bridge has no connection or the widget no accessible object.
bool SendBridgeObjectEvent(QWidget* widget, const QString& member, const QString& detail,
                           int detail1, int detail2, const QString& value);
