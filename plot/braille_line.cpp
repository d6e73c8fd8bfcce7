#include "plot/braille_line.h"

#include <cmath>

#include "plot/plot_band.h"
#include "plot/plot_geometry.h"

namespace {

// The dots of dot row r (0 the highest) in a cell's left and right dot column.
constexpr unsigned char kLeftDots[kBrailleDotRows] = {0x01, 0x02, 0x04, 0x40};
constexpr unsigned char kRightDots[kBrailleDotRows] = {0x08, 0x10, 0x20, 0x80};

// The dot rows a mark sets, one bit per row (bit 0 the highest).
unsigned RowsOf(BrailleMark mark) {
  switch (mark) {
    case BrailleMark::kNoValue:
      return 0;
    case BrailleMark::kRow1:
      return 1;
    case BrailleMark::kRow2:
      return 2;
    case BrailleMark::kRow3:
      return 4;
    case BrailleMark::kRow4:
      return 8;
    case BrailleMark::kAbove:
      return 1 | 2;
    case BrailleMark::kBelow:
      return 4 | 8;
  }
  return 0;
}

// The dot row of a row inside the band: the rows above the axis row share rows 1 and 2, the axis
// row and those below it rows 3 and 4.
BrailleMark RowMark(long long row, int axisRow, int bottomEdge) {
  constexpr int firstRow = kPlotBandTop + 1;
  if (row < axisRow) {
    const long long share = (row - firstRow) * 2 / (axisRow - firstRow);
    return share == 0 ? BrailleMark::kRow1 : BrailleMark::kRow2;
  }
  const long long share = (row - axisRow) * 2 / (bottomEdge - axisRow);
  return share == 0 ? BrailleMark::kRow3 : BrailleMark::kRow4;
}

}  // namespace

int DotColumnStart(int dot) {
  return (dot * kGraphColumns + kBrailleDotColumns - 1) / kBrailleDotColumns;
}

int DotColumnShown(int dot) { return (DotColumnStart(dot) + DotColumnStart(dot + 1) - 1) / 2; }

int BrailleCellOf(int column) { return column * kBrailleCells / kGraphColumns; }

int CellMiddleColumn(int cell) {
  return (DotColumnStart(2 * cell) + DotColumnStart(2 * cell + 2) - 1) / 2;
}

BrailleMark MarkOf(const GraphTrace& trace, int column, const CRect& client, double scaleY) {
  const double value = trace.value[column];
  if (trace.kind[column] == ColumnKind::kNoValue || std::isnan(value)) {
    return BrailleMark::kNoValue;
  }
  const PlotBand band(client, scaleY);
  long long row = 0;
  if (!band.RowOf(value, row)) return value > 0 ? BrailleMark::kAbove : BrailleMark::kBelow;
  if (!band.Holds(row)) {
    return row <= kPlotBandTop ? BrailleMark::kAbove : BrailleMark::kBelow;
  }
  return RowMark(row, band.AxisRow(), client.bottom - kPlotBandBottomMargin);
}

BrailleLine BrailleLineOf(const GraphTrace* trace, const CRect& client, double scaleY) {
  BrailleLine line;
  if (trace == nullptr) return line;
  for (int dot = 0; dot < kBrailleDotColumns; ++dot) {
    const unsigned rows = RowsOf(MarkOf(*trace, DotColumnShown(dot), client, scaleY));
    const unsigned char* dots = dot % 2 == 0 ? kLeftDots : kRightDots;
    for (int r = 0; r < kBrailleDotRows; ++r) {
      if ((rows & (1u << r)) != 0) line.cells[dot / 2] |= dots[r];
    }
  }
  return line;
}

std::string BrailleText(const BrailleLine& line) {
  std::string text;
  for (unsigned char cell : line.cells) {
    // U+2800 + cell in UTF-8: 0xE2, 0xA0 + the top two bits, 0x80 + the low six.
    text += static_cast<char>(0xE2);
    text += static_cast<char>(0xA0 | (cell >> 6));
    text += static_cast<char>(0x80 | (cell & 0x3F));
  }
  return text;
}
