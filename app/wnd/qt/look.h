// The fixed look of the program's windows, the same on every desktop: one font, the Fusion style
// and a fixed palette. Layer-internal (includes Qt).
#pragma once

#include <QFont>
#include <QPalette>

#include "types/wnd_types.h"

class QApplication;
class QWidget;

constexpr COLORREF kDialogColour = RGB(236, 233, 216);

// 8-point sans serif at 96 dots per inch (11 pixels), one pixel narrower a letter so that the
// texts of the templates fit their rectangles; glyphs are drawn without antialiasing.
QFont DialogFont();
QPalette DialogPalette();
// Puts style, palette and font on the application (after it exists).
void ApplyLook(QApplication& app);
// The same on one top-level window, so that no desktop setting reaches it.
void ApplyLook(QWidget& window);
