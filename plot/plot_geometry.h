// Screen geometry and colours shared by the plot painter and the coordinate readout.
#pragma once

#include "types/wnd_types.h"
#include "wnd/cdialog.h"

constexpr int kPixelsPerCm = 32;

// The main dialog's client area at its designed size (its template's 350 x 258 dialog units).
constexpr CRect kDesignedClient{0, 0, 525, 419};

// The white plot frame spans these rows; the graphs stay strictly inside the band
// kPlotBandTop < row < bottom - kPlotBandBottomMargin.
constexpr int kFrameTop = 50;
constexpr int kFrameBottom = 400;
constexpr int kPlotBandTop = 60;
constexpr int kPlotBandBottomMargin = 40;
// The x axis starts this far from the left edge and ends this far from the right edge.
constexpr int kAxisMargin = 30;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The readout's texts stand on the dialog's own face, so that a blank text erases one.
constexpr COLORREF kTextBackground = kDialogColour;
// Guide pixels: looks black, but the erase tells it apart from the painter's black.
constexpr COLORREF kMarkerColour = RGB(1, 1, 1);
