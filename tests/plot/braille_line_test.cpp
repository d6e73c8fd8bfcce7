// The braille line of a graph: the mark of each kind of column, how the marks pack into cells,
// which columns a cell stands for, and the lines of painted graphs as the docs show them.
#include "plot/braille_line.h"

#include <cmath>
#include <limits>

#include "plot/graph_trace.h"
#include "plot_fixture.h"

namespace {

// On the designed client at 1 cm per unit: the x axis on row 209, the band rows 61 to 378, a
// value y on row 209 - trunc(32 y). Rows 61-134 show as dot row 1, 135-208 as 2, 209-293 as 3,
// 294-378 as 4.
struct MarkCase {
  const char* name;
  double value;
  ColumnKind kind;
  BrailleMark mark;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const MarkCase kMarkCases[] = {
    {"top_of_band", 4.6, ColumnKind::kDot, BrailleMark::kRow1},      // row 62
    {"row1_lowest", 2.35, ColumnKind::kDot, BrailleMark::kRow1},     // row 134
    {"row2_highest", 2.3, ColumnKind::kDot, BrailleMark::kRow2},     // row 136
    {"just_above_axis", 0.04, ColumnKind::kDot, BrailleMark::kRow2}, // row 208
    {"on_axis", 0.0, ColumnKind::kDot, BrailleMark::kRow3},          // row 209
    {"a_hair_below", -0.01, ColumnKind::kDot, BrailleMark::kRow3},   // row 209 (truncated)
    {"row3_lowest", -2.65, ColumnKind::kDot, BrailleMark::kRow3},    // row 293
    {"row4_highest", -2.7, ColumnKind::kDot, BrailleMark::kRow4},    // row 295
    {"bottom_of_band", -5.3, ColumnKind::kDot, BrailleMark::kRow4},  // row 378
    {"above", 5.0, ColumnKind::kOffPlot, BrailleMark::kAbove},       // row 49
    {"band_top_edge", 4.66, ColumnKind::kOffPlot, BrailleMark::kAbove},  // row 60
    {"below", -6.0, ColumnKind::kOffPlot, BrailleMark::kBelow},      // row 401
    {"band_bottom_edge", -5.33, ColumnKind::kOffPlot, BrailleMark::kBelow},  // row 379
    {"far_above", 1e300, ColumnKind::kOffPlot, BrailleMark::kAbove},
    {"infinite_below", -kInf, ColumnKind::kOffPlot, BrailleMark::kBelow},
    {"no_value", 1.0, ColumnKind::kNoValue, BrailleMark::kNoValue},
    {"not_a_number", kNaN, ColumnKind::kOffPlot, BrailleMark::kNoValue},
};

GraphTrace Flat(double value, ColumnKind kind) {
  GraphTrace trace{};
  for (int c = 0; c < kGraphColumns; ++c) {
    trace.value[c] = value;
    trace.kind[c] = kind;
  }
  return trace;
}

TEST(BrailleLine, MarkOfEachKindOfColumn) {
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE(c.name);
    const GraphTrace trace = Flat(c.value, c.kind);
    EXPECT_EQ(MarkOf(trace, 100, kDesignedClient, 1.0), c.mark);
  }
}

// Each cell's left dot column carries one mark and its right one another: dots 1 2 3 7 on the
// left, 4 5 6 8 on the right, top to bottom.
TEST(BrailleLine, MarksPackIntoTheCellsDots) {
  struct Pair {
    double left, right;
    ColumnKind leftKind, rightKind;
    unsigned char cell;
  };
  const Pair pairs[] = {
      {4.0, 1.0, ColumnKind::kDot, ColumnKind::kDot, 0x01 | 0x10},           // rows 1 | 2
      {0.0, -3.0, ColumnKind::kDot, ColumnKind::kDot, 0x04 | 0x80},          // rows 3 | 4
      {5.0, -6.0, ColumnKind::kOffPlot, ColumnKind::kOffPlot, 0x03 | 0xA0},  // above | below
      {0.0, 0.0, ColumnKind::kNoValue, ColumnKind::kDot, 0x20},              // none | row 3
  };
  for (const Pair& p : pairs) {
    GraphTrace trace{};
    for (int c = 0; c < kGraphColumns; ++c) {
      const bool left = (c * kBrailleDotColumns / kGraphColumns) % 2 == 0;
      trace.value[c] = left ? p.left : p.right;
      trace.kind[c] = left ? p.leftKind : p.rightKind;
    }
    const BrailleLine line = BrailleLineOf(&trace, kDesignedClient, 1.0);
    for (unsigned char cell : line.cells) EXPECT_EQ(cell, p.cell);
  }
  std::string blank;
  for (int i = 0; i < kBrailleCells; ++i) blank += "\u2800";
  EXPECT_EQ(BrailleText(BrailleLineOf(nullptr, kDesignedClient, 1.0)), blank);  // no graph
}

// Every pixel column belongs to one cell, 11 or 12 to each, and a cell's middle column lies in
// it: a routing key on a cell and the caret of the column it leads to agree.
TEST(BrailleLine, CellsShareOutTheColumns) {
  EXPECT_EQ(DotColumnStart(0), 0);
  EXPECT_EQ(DotColumnStart(kBrailleDotColumns), kGraphColumns);
  EXPECT_EQ(BrailleCellOf(0), 0);
  EXPECT_EQ(BrailleCellOf(kGraphColumns - 1), kBrailleCells - 1);
  EXPECT_EQ(CellMiddleColumn(0), 5);
  EXPECT_EQ(CellMiddleColumn(kBrailleCells - 1), 458);
  int previous = -1;
  for (int column = 0; column < kGraphColumns; ++column) {
    const int cell = BrailleCellOf(column);
    ASSERT_TRUE(cell == previous || cell == previous + 1) << column;
    previous = cell;
  }
  for (int cell = 0; cell < kBrailleCells; ++cell) {
    const int width = DotColumnStart(2 * cell + 2) - DotColumnStart(2 * cell);
    EXPECT_TRUE(width == 11 || width == 12) << cell;
    EXPECT_EQ(BrailleCellOf(CellMiddleColumn(cell)), cell);
    for (int dot = 2 * cell; dot < 2 * cell + 2; ++dot) {
      EXPECT_EQ(BrailleCellOf(DotColumnShown(dot)), cell);
      EXPECT_GE(DotColumnShown(dot), DotColumnStart(dot));
      EXPECT_LT(DotColumnShown(dot), DotColumnStart(dot + 1));
    }
  }
}

// The lines of painted graphs at both scales 1 cm, as README.md and docs/accessibility.md show
// them.
struct PaintedCase {
  const char* name;
  const char* formula;
  const char* line;
};

const PaintedCase kPaintedCases[] = {
    {"parabola", "x^2", "⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠉⠉⠒⠒⠒⠢⠔⠒⠒⠒⠉⠉⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛"},
    {"sine", "sinx", "⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠢⠤⠤⠤⠤⠤⠤⠤⠤⠔⠒⠒"},
    {"hyperbola", "1/x", "⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⣠⠋⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒"},
    {"sign", "sgnx", "⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠤⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒⠒"},
    {"cubic", "x^3-x", "⣤⣤⣤⣤⣤⣤⣤⣤⣤⣤⣤⣤⣤⣤⣄⡠⠤⠔⠒⠒⠤⠤⠤⠒⠊⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛⠛"},
};

class PaintedLineTest : public PlotFixture, public testing::WithParamInterface<PaintedCase> {
 protected:
  void TearDown() override { ForgetTraces(); }
};

TEST_P(PaintedLineTest, ShowsTheGraph) {
  Store({GetParam().formula});
  SetScales(1.0, "1 cm", 1.0, "1 cm");
  Paint();
  ASSERT_EQ(TracedGraphCount(), 1);
  EXPECT_EQ(BrailleText(BrailleLineOf(&TraceOf(0), kDesignedClient, TracedScaleY())),
            GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Graphs, PaintedLineTest, testing::ValuesIn(kPaintedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
