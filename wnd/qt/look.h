// The fixed look of the program's windows, the same on every desktop: one font, the Fusion style
// and a fixed palette. Layer-internal (includes Qt).
#pragma once

#include <QFont>
#include <QPalette>

#include "wnd/cdialog.h"

class QApplication;
class QWidget;

// The controls' font: 8-point sans serif at 96 dots per inch (11 pixels) whose texts fit the
// templates' rectangles, hinted and antialiased in grey, whatever the desktop's settings.
QFont DialogFont();
// The font of text drawn into a client image: pure black glyphs without antialiasing, since the
// readout's erase tells marks from the picture by exact colours.
QFont ClientTextFont();
QPalette DialogPalette();
// Rules for drawing glyphs, added after the desktop's own font configuration so that none of its
// settings (antialiasing off, the autohinter, subpixel order, bitmap strikes) reaches the
// program's texts. Before the application object exists.
void FixGlyphRendering();
// Puts style, palette and font on the application (after it exists).
void ApplyLook(QApplication& app);
// The same on one top-level window, so that no desktop setting reaches it.
void ApplyLook(QWidget& window);
