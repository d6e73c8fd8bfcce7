// The layer's own event types, each given its number here so that no two share one.
// Layer-internal (includes Qt).
#pragma once

#include <QEvent>

// Posted (at low priority, like the window system's paint message) to run a pending paint.
constexpr int kPaintRequestEvent = QEvent::User + 1;
// A message posted to a dialog, delivered on the dialog's thread through its message table.
constexpr int kPostedMessageEvent = QEvent::User + 2;
