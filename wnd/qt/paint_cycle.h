// The paint cycle of a dialog: what was invalidated is erased, WM_PAINT goes through the message
// table into the client image, and the image is shown. Layer-internal (includes Qt).
#pragma once

#include "wnd/qt/event_types.h"

class CDialog;

// Paint cycle: erase what was invalidated with erase, WM_PAINT through the table, show.
void RunPendingPaint(CDialog& dialog);
