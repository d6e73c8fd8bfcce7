// The chosen graph as one line of braille cells, for a braille display while the plot has the
// keyboard focus: read by touch, with the display's cursor on the crosshair's cell. Plain logic
// over the latest paint's trace of the graph; nothing is evaluated again.
//
// The line has kBrailleCells cells of 2 x 4 dots. Its 80 dot columns share out the trace's 464
// pixel columns left to right, and each dot column shows the pixel column in its middle. The x
// axis runs between the second and the third dot row of every cell: a value above the axis sets
// dot row 1 or 2, a value on it or below it dot row 3 or 4 (each half of the plot band shared
// out evenly between its two rows, the higher dot the higher value). The other marks of a dot
// column: no dot at all where the graph has no value, dot rows 1 and 2 both where its value lies
// above the plot band, dot rows 3 and 4 both where it lies below. A crossing of the x axis is
// where the dots step from the upper half of the cells to the lower one.
#pragma once

#include <string>

#include "plot/graph_trace.h"
#include "types/wnd_types.h"

constexpr int kBrailleCells = 40;
constexpr int kBrailleDotColumns = 2 * kBrailleCells;
constexpr int kBrailleDotRows = 4;

// What one dot column shows.
enum class BrailleMark : unsigned char {
  kNoValue,  // no dot
  kRow1,     // the value's dot row, 1 the highest
  kRow2,
  kRow3,
  kRow4,
  kAbove,  // dot rows 1 and 2: above the plot band
  kBelow,  // dot rows 3 and 4: below it
};

// The line: each cell's dots as in the Unicode braille patterns (bit 0 dot 1 ... bit 7 dot 8;
// the cell's text is U+2800 plus the bits).
struct BrailleLine {
  unsigned char cells[kBrailleCells] = {};
};

// The pixel columns of the trace that dot column dot covers, [start, end), and the one it shows.
int DotColumnStart(int dot);
int DotColumnShown(int dot);
// The cell that shows pixel column column (0 to kGraphColumns - 1), and the middle pixel column
// of cell (0 to kBrailleCells - 1): where a routing key on it puts the crosshair.
int BrailleCellOf(int column);
int CellMiddleColumn(int cell);

// The mark of one pixel column of trace, painted in client at the y scale scaleY.
BrailleMark MarkOf(const GraphTrace& trace, int column, const CRect& client, double scaleY);
// The line of trace (null: no graph is drawn, every cell blank).
BrailleLine BrailleLineOf(const GraphTrace* trace, const CRect& client, double scaleY);
// The line as text, in UTF-8 (the docs and the tests read it so).
std::string BrailleText(const BrailleLine& line);
