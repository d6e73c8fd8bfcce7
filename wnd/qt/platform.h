// What differs between the window systems the layer runs on. Layer-internal (includes Qt).
#pragma once

class QWidget;

// True when the program is a native Wayland client (its windows placed by the compositor, its
// title bars drawn by the program itself).
bool OnWayland();
// The factor by which the compositor scales the window's surfaces (its output's buffer scale):
// the window's device pixel ratio without the part that the toolkit adds on its own
// (QT_SCALE_FACTOR). 1 on every window system but Wayland.
int CompositorScale(const QWidget& window);
