#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "eval/evaluate.h"
#include "res/dialog_template.h"
#include "res/resource.h"
#include "tests/plot/plot_fixture.h"

namespace {

// The painter's and the readout's designed size is the main dialog's template, in pixels.
TEST(PlotGeometry, DesignedClientIsTheDialogTemplate) {
  const DialogTemplate* dialog = FindDialogTemplate(IDD_PLOT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(kDesignedClient.right, DialogUnitsToPixelsX(dialog->w));
  EXPECT_EQ(kDesignedClient.bottom, DialogUnitsToPixelsY(dialog->h));
}

struct PixelCase {
  int x;
  int y;
  bool black;
};

using PlotPainterTest = PlotFixture;

// Frame outline, arrow heads and axes at the designed size, with each line's excluded end.
TEST_F(PlotPainterTest, FrameArrowsAndAxes) {
  const COLORREF dialog = dc_.GetPixel(0, 0);
  Paint();
  const PixelCase cases[] = {
      {0, 50, true},    {524, 50, true},  {0, 399, true},   {524, 399, true},  // frame corners
      {100, 50, true},  {100, 399, true}, {0, 300, true},   {524, 300, true},
      {1, 51, false},   {523, 398, false}, {100, 51, false}, {100, 398, false},
      {262, 60, true},  {258, 64, true},  {266, 64, true},  {257, 65, false},  // y arrow head
      {267, 65, false}, {262, 59, false},
      {495, 209, true}, {491, 205, true}, {491, 213, true}, {490, 204, false},  // x arrow head
      {490, 214, false}, {496, 209, false},
      {30, 209, true},  {494, 209, true}, {29, 209, false},                      // x axis
      {262, 100, true}, {262, 378, true}, {262, 379, false},                     // y axis
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(dc_.GetPixel(c.x, c.y), c.black ? kBlack : kWhite);
  }
  // Outside the frame the dialog background stays.
  EXPECT_EQ(dc_.GetPixel(100, 49), dialog);
  EXPECT_EQ(dc_.GetPixel(100, 400), dialog);
}

// "X" and "Y" stand on boxes of the text background, which stays the context's background.
TEST_F(PlotPainterTest, LabelsOnTextBackground) {
  const COLORREF dialog = dc_.GetPixel(0, 0);
  Paint();
  ASSERT_EQ(dc_.GetPixel(100, 100), kWhite);
  dc_.TextOut(100, 100, " ", 1);
  EXPECT_EQ(dc_.GetPixel(100, 100), kTextBackground) << "later text stands on the text background";
  const struct {
    const char* text;
    int left;
  } labels[] = {{"X", 336}, {"Y", 428}};
  for (const auto& label : labels) {
    SCOPED_TRACE(label.text);
    const CSize box = TextExtent(label.text, 1);
    const int right = label.left + box.cx;
    const int bottom = 7 + box.cy;
    EXPECT_GT(Count(kBlack, label.left, 7, right, bottom), 0);
    EXPECT_EQ(Count(kBlack, label.left, 7, right, bottom) +
                  Count(kTextBackground, label.left, 7, right, bottom),
              box.cx * box.cy);
    EXPECT_EQ(dc_.GetPixel(label.left - 1, 7), dialog);
    EXPECT_EQ(dc_.GetPixel(label.left, 6), dialog);
    EXPECT_EQ(dc_.GetPixel(right, 7), dialog);
  }
}

struct TickCase {
  double scale;
  const char* text;
  double resolved;
  int first;  // first tick, then every step pixels, count ticks in all
  int step;
  int count;
};

std::ostream& operator<<(std::ostream& out, const TickCase& c) { return out << c.text; }

class XTickTest : public PlotFixture, public testing::WithParamInterface<TickCase> {};
class YTickTest : public PlotFixture, public testing::WithParamInterface<TickCase> {};

// Every tick is three pixels across the axis; nothing else is black beside the axis.
TEST_P(XTickTest, TicksEveryWholeUnitWithinSevenCentimetres) {
  const TickCase& c = GetParam();
  SetScales(c.scale, c.text, 1.0, "1 cm");
  Paint();
  EXPECT_EQ(g_scaleX, c.resolved);
  for (int k = 0; k < c.count; ++k) {
    const int x = c.first + k * c.step;
    SCOPED_TRACE(x);
    EXPECT_EQ(dc_.GetPixel(x, 208), kBlack);
    EXPECT_EQ(dc_.GetPixel(x, 210), kBlack);
    EXPECT_EQ(dc_.GetPixel(x, 207), x == 262 ? kBlack : kWhite);  // the y axis
  }
  // Left of the arrow head, row 210 holds only the ticks (the y axis is the tick at 0).
  EXPECT_EQ(Count(kBlack, 1, 210, 490, 211), c.count);
}

TEST_P(YTickTest, TicksEveryWholeUnitWithinFourCentimetres) {
  const TickCase& c = GetParam();
  SetScales(1.0, "1 cm", c.scale, c.text);
  Paint();
  EXPECT_EQ(g_scaleY, c.resolved);
  for (int k = 0; k < c.count; ++k) {
    const int y = c.first + k * c.step;
    SCOPED_TRACE(y);
    EXPECT_EQ(dc_.GetPixel(261, y), kBlack);
    EXPECT_EQ(dc_.GetPixel(263, y), kBlack);
    EXPECT_EQ(dc_.GetPixel(264, y), y == 209 ? kBlack : kWhite);
  }
  // Below the arrow head, column 261 holds only the ticks (the x axis is the tick at 0).
  EXPECT_EQ(Count(kBlack, 261, 66, 262, 399), c.count);
}

INSTANTIATE_TEST_SUITE_P(Scales, XTickTest,
                         testing::Values(TickCase{1, "1 cm", 1, 38, 32, 15},
                                         TickCase{2, "2 cm", 2, 70, 64, 7},
                                         TickCase{0, "0.25", 0.25, 38, 8, 57},
                                         TickCase{0, "0.5 ", 0.5, 38, 16, 29},
                                         TickCase{7, "7 cm", 7, 38, 224, 3}));
INSTANTIATE_TEST_SUITE_P(Scales, YTickTest,
                         testing::Values(TickCase{1, "1 cm", 1, 81, 32, 9},
                                         TickCase{3, "3 cm", 3, 113, 96, 3},
                                         TickCase{2, "2 cm", 2, 81, 64, 5},
                                         TickCase{0, "0.25", 0.25, 81, 8, 33},
                                         TickCase{4, "4 cm", 4, 81, 128, 3}));

struct BandCase {
  const char* formula;
  int row;
  bool drawn;
};

std::ostream& operator<<(std::ostream& out, const BandCase& c) { return out << c.formula; }

class PlotBandTest : public PlotFixture, public testing::WithParamInterface<BandCase> {};

// Rows strictly between 60 and bottom - 40 only; -F(x) * 32 is truncated toward zero.
TEST_P(PlotBandTest, ConstantLandsOnRowOrNowhere) {
  const BandCase& c = GetParam();
  Store({c.formula});
  Paint();
  for (int x : {30, 100, 300, 493}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(dc_.GetPixel(x, c.row), c.drawn ? kBlack : kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, PlotBandTest,
                         testing::Values(BandCase{"4.65", 61, true}, BandCase{"4.66", 60, false},
                                         BandCase{"-5.3", 378, true},
                                         BandCase{"-5.3125", 379, false},
                                         BandCase{"0.04", 208, true},
                                         BandCase{"-0.04", 210, true}));

// Values that land on the axis row, or far outside any int, leave the picture of no graph.
TEST_F(PlotPainterTest, AxisRowAndHugeValuesShowNothing) {
  Paint();
  const std::vector<COLORREF> empty = Picture();
  for (const char* formula : {"0.01", "-0.01", "10^15", "67108865", "-10^15", "1/0"}) {
    SCOPED_TRACE(formula);
    Store({formula});
    Paint();
    EXPECT_EQ(Picture(), empty);
  }
}

// The first sample is at column cx - 232 (x = -7.25), the last at cx + 231 (x = 7.21875).
TEST_F(PlotPainterTest, FirstAndLastSampleColumns) {
  Store({"x/4"});
  Paint();
  EXPECT_EQ(dc_.GetPixel(30, 267), kBlack);   // -7.25 / 4 = -1.8125: 58 rows below
  EXPECT_EQ(dc_.GetPixel(29, 267), kWhite);   // no sample at x = -7.28125
  EXPECT_EQ(dc_.GetPixel(493, 152), kBlack);  // 1.80468 * 32 = 57.7: 57 rows above
  EXPECT_EQ(dc_.GetPixel(494, 151), kWhite);  // no sample at x = 7.25
  EXPECT_EQ(Count(kBlack, 1, 61, 30, 379), 0);
}

// Every stored slot is drawn in order and adds its dots; plotting off or no slot draws none.
TEST_F(PlotPainterTest, EveryStoredFormulaOnlyWhilePlottingEnabled) {
  Store({"1", "2", "x"});
  Paint();
  EXPECT_EQ(Count(kBlack, 30, 177, 494, 178), 464);
  EXPECT_EQ(Count(kBlack, 30, 145, 494, 146), 464);
  EXPECT_EQ(dc_.GetPixel(166, 305), kBlack);  // x = -3 of the third
  EXPECT_EQ(g_currentFormula, 2);

  // Rows 177 and 145 hold a y tick each: three pixels.
  g_plotEnabled = 0;
  Paint();
  EXPECT_EQ(Count(kBlack, 30, 177, 494, 178), 3);
  EXPECT_EQ(Count(kBlack, 30, 145, 494, 146), 3);
  EXPECT_EQ(dc_.GetPixel(166, 305), kWhite);

  g_plotEnabled = 1;
  g_lastFormula = -1;
  Paint();
  EXPECT_EQ(Count(kBlack, 30, 177, 494, 178), 3);
}

// The scales shape the graph: x^2 at x scale 2 cm and y scale 0.5 cm.
TEST_F(PlotPainterTest, GraphFollowsBothScales) {
  SetScales(2, "2 cm", 0, "0.5 ");
  Store({"x^2"});
  Paint();
  EXPECT_EQ(g_scaleY, 0.5);
  EXPECT_EQ(dc_.GetPixel(262 + 128, 209 - 64), kBlack);  // x = 2: F = 4, 4 * 16 rows
  EXPECT_EQ(dc_.GetPixel(262 - 64, 209 - 16), kBlack);   // x = -1: F = 1
}

// A paint redraws everything from the stored state and wipes whatever was drawn inside.
TEST_F(PlotPainterTest, RepaintIsStatelessAndWipesTheInside) {
  Store({"x^2", "sin(x)*x"});
  Paint();
  const std::vector<COLORREF> first = Picture();
  dc_.SetPixel(100, 100, kMarkerColour);
  dc_.SetPixel(400, 300, kBlack);
  Paint();
  EXPECT_EQ(Picture(), first);
}

}  // namespace
