// A designed-size client image with the stored state reset, shared by the painter and readout tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "wnd/cdc.h"
#include "formulas/formula_list.h"
#include "plot/coordinate_readout.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "tests/support/memory_dc.h"


// Stores the formulas as "OK" would and enables plotting.
inline void Store(std::initializer_list<const char*> formulas) {
  int slot = 0;
  for (const char* text : formulas) std::strcpy(g_formulas[slot++], text);
  g_lastFormula = slot - 1;
  g_plotEnabled = 1;
}

// Scales and scale texts as the last "OK" left them.
inline void SetScales(double sx, const char* textX, double sy, const char* textY) {
  g_scaleX = sx;
  g_scaleY = sy;
  std::strcpy(g_scaleTextX, textX);
  std::strcpy(g_scaleTextY, textY);
}

class PlotFixture : public ::testing::Test {
 protected:
  PlotFixture() : dc_(kDesignedClient.right, kDesignedClient.bottom) {
    ResetFormulaListState();
    ResetReadoutState();
  }

  void Paint() { PaintPlot(dc_, kDesignedClient); }

  // Every pixel of rows top to bottom - 1, row by row.
  std::vector<COLORREF> Rows(int top, int bottom) const {
    std::vector<COLORREF> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kDesignedClient.right; ++x) pixels.push_back(dc_.GetPixel(x, y));
    return pixels;
  }
  std::vector<COLORREF> Picture() const { return Rows(0, kDesignedClient.bottom); }

  // Pixels of exactly this colour in the box [left, right) x [top, bottom).
  int Count(COLORREF colour, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += dc_.GetPixel(x, y) == colour;
    return n;
  }

  CMemoryDC dc_;
};
