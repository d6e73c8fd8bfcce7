// The plot on a braille display while it has the keyboard focus: the walk's graph as a line of
// braille cells (plot/braille_line.h), its cursor on the crosshair's cell, kept from one step
// to the next until a paint or another graph makes it anew.
#pragma once

#include "plot/braille_line.h"
#include "plot/graph_walk.h"
#include "wnd/accessible.h"

class PlotBraille {
 public:
  // The latest paint drew anew: the next Show makes the line again.
  void Forget() { made_ = false; }
  // Shows the line of the walk's graph, with the cursor on the walk's column, on part.
  void Show(CAccessiblePart& part, const WalkPosition& walk, const CRect& client);
  // The column a routing key on cell leads to: the cell's middle column.
  static int ColumnOfCell(int cell) { return CellMiddleColumn(cell); }

 private:
  bool made_ = false;
  int graph_ = -1;  // the graph the line shows (-1: none drawn)
  BrailleLine line_;
};
