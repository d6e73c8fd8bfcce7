/*
 * Turns the walk into braille cells and a cursor; a graph beyond the traced ones becomes -1 and
 * its line is made without a trace.
 */
#include "app/plot_braille.h"

#include "plot/graph_trace.h"

void PlotBraille::Show(CAccessiblePart& part, const WalkPosition& walk, const CRect& client) {
  const int graph = walk.graph < TracedGraphCount() ? walk.graph : -1;
  if (!made_ || graph != graph_) {
    line_ = BrailleLineOf(graph >= 0 ? &TraceOf(graph) : nullptr, client, TracedScaleY());
    graph_ = graph;
    made_ = true;
  }
  part.ShowBrailleLine(line_.cells, kBrailleCells, BrailleCellOf(walk.column));
}
