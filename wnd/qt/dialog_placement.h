// Where a dialog's window stands: centred on the screen or over its owner, centred again once
// the window manager has framed it, and what it covered of its owner. Layer-internal.
#pragma once

#include "wnd/cwnd.h"

class CDialog;
struct DialogState;

// Centred on the screen, or over the owner; only where the platform lets a program place its
// windows (a Wayland compositor places them itself).
void Place(DialogState& state, CDialog* owner);
// Centres the dialog again once the window manager has framed it, so that the frame is centred.
void FrameKnown(CDialog& dialog);
// Where the dialog covered its owner's client area, in the owner's client pixels.
CRect CoveredRect(DialogState& state, CDialog& owner);
