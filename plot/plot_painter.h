// The picture of the plot area: frame, axes, labels, ticks and the graphs of the stored formulas.
#pragma once

#include "wnd/cdc.h"
#include "types/wnd_types.h"

// Draws the whole picture from the stored state onto dc, whose client area is client (left and
// top 0). Resolves both scales, sets g_currentFormula while graphing, and leaves the context's
// text background at the text background colour, which the coordinate readout relies on.
void PaintPlot(CDC& dc, const CRect& client);

// How many formulas of the list a paint draws now: slots 0 to that count - 1 (none while
// plotting is off).
int DrawnFormulaCount();
