// Pixels, lines and rectangles of the drawing context, on an image of its own.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "wnd/cdc.h"
#include "wnd/cdialog.h"
#include "tests/support/memory_dc.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// One step from black in each channel, so it stays distinct only if the image keeps the full depth
// of every channel.
constexpr COLORREF kMarker = RGB(1, 1, 1);

using Pixels = std::set<std::pair<int, int>>;

// Scans the whole image, so comparing with an expected set also catches stray pixels; the order of
// drawing does not matter.
Pixels PixelsOf(const CMemoryDC& dc, COLORREF colour) {
  Pixels found;
  const CRect r = dc.ClientRect();
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (dc.GetPixel(x, y) == colour) found.insert({x, y});
  return found;
}

TEST(CdcPixels, ReadBackExactlyAsSet) {
  CMemoryDC dc(20, 10);
  // Colours with unequal channels, such as RGB(3, 2, 1), would come back changed if red and blue
  // were swapped.
  const COLORREF colours[] = {kBlack, kWhite, kMarker, kDialogColour, RGB(255, 0, 128), RGB(3, 2, 1)};
  int x = 0;
  for (COLORREF colour : colours) {
    SCOPED_TRACE(colour);
    EXPECT_EQ(dc.SetPixel(x, 9, colour), colour);
    EXPECT_EQ(dc.GetPixel(x, 9), colour);
    // Each colour gets its own column, so black is still in column 0 and the marker in column 2
    // for the last check.
    ++x;
  }
  EXPECT_NE(dc.GetPixel(2, 9), dc.GetPixel(0, 9)) << "the marker colour must differ from black";
}

TEST(CdcPixels, OutsideTheImageIsInvalidAndUntouched) {
  CMemoryDC dc(20, 10);
  // The first coordinate past each edge, then extreme values that would expose overflow in a
  // bounds check.
  const CPoint outside[] = {{-1, 0}, {0, -1}, {20, 0}, {0, 10}, {INT_MIN, INT_MAX}, {INT_MAX, 5}};
  for (CPoint p : outside) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(dc.GetPixel(p.x, p.y), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(p.x, p.y, kBlack), CLR_INVALID);
  }
  // All 20 x 10 pixels keep the starting colour, so no rejected write landed elsewhere.
  EXPECT_EQ(PixelsOf(dc, kDialogColour).size(), 200u) << "a memory context starts in the dialog colour";
}

struct LineCase {
  const char* name;
  CPoint from;
  CPoint to;
  Pixels expected;
};

// Each case draws on a fresh image, so no pixels carry over. In the clipped case the line runs
// from -5 to 15 on a width of 10, which leaves columns 0 to 9.
TEST(CdcLines, EveryPixelButTheEndPoint) {
  const LineCase cases[] = {
      {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {"left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
      {"up", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
      {"down right", {2, 2}, {6, 6}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"down left", {6, 2}, {2, 6}, {{6, 2}, {5, 3}, {4, 4}, {3, 5}}},
      {"up right", {2, 6}, {6, 2}, {{2, 6}, {3, 5}, {4, 4}, {5, 3}}},
      {"up left", {6, 6}, {2, 2}, {{6, 6}, {5, 5}, {4, 4}, {3, 3}}},
      {"nothing", {3, 3}, {3, 3}, {}},
      {"clipped", {-5, 1}, {15, 1}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
                                     {7, 1}, {8, 1}, {9, 1}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryDC dc(10, 8);
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(PixelsOf(dc, kBlack), c.expected);
  }
}

// MoveTo returns the position it replaces. The corner (5, 1) is left out by the first line and
// drawn by the second; (5, 5) stays undrawn but becomes the current position.
TEST(CdcLines, NextLineStartsWhereTheLastEnded) {
  CMemoryDC dc(10, 10);
  EXPECT_EQ(dc.MoveTo(1, 1), (CPoint{0, 0}));
  dc.LineTo(5, 1);
  dc.LineTo(5, 5);
  EXPECT_EQ(PixelsOf(dc, kBlack), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3},
                                          {5, 4}}));
  EXPECT_EQ(dc.MoveTo(0, 0), (CPoint{5, 5}));
}

// Corners (2, 3) and (8, 7) cover columns 2 to 7 and rows 3 to 6: 6 x 4 = 24 pixels, 16 of them
// outline and 8 inside. The other 120 of 144 keep the dialog colour.
TEST(CdcRectangle, BlackOutlineWhiteInsideRightAndBottomExcluded) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "corners given reversed" : "corners in order");
    CMemoryDC dc(12, 12);
    if (reversed) {
      dc.Rectangle(8, 7, 2, 3);
    } else {
      dc.Rectangle(2, 3, 8, 7);
    }
    Pixels outline, inside;
    for (int x = 2; x <= 7; ++x) outline.insert({x, 3}), outline.insert({x, 6});
    for (int y = 4; y <= 5; ++y) outline.insert({2, y}), outline.insert({7, y});
    for (int x = 3; x <= 6; ++x) inside.insert({x, 4}), inside.insert({x, 5});
    EXPECT_EQ(PixelsOf(dc, kBlack), outline);
    EXPECT_EQ(PixelsOf(dc, kWhite), inside);
    EXPECT_EQ(PixelsOf(dc, kDialogColour).size(), 144u - 24u);
  }
}

TEST(CdcRectangle, PartlyOutsideIsClipped) {
  CMemoryDC dc(525, 419);
  dc.Rectangle(0, 50, 525, 400);
  EXPECT_EQ(dc.GetPixel(0, 50), kBlack);
  EXPECT_EQ(dc.GetPixel(524, 399), kBlack);
  EXPECT_EQ(dc.GetPixel(1, 51), kWhite);
  EXPECT_EQ(dc.GetPixel(523, 398), kWhite);
  EXPECT_EQ(dc.GetPixel(0, 400), kDialogColour);
  EXPECT_EQ(dc.GetPixel(0, 49), kDialogColour);
  CMemoryDC small(4, 4);
  // Only columns and rows 0 and 1 are visible. The right edge falls on x = 1 and the bottom edge
  // on y = 1, so (0, 0) is inside and not black.
  small.Rectangle(-10, -10, 2, 2);
  EXPECT_EQ(PixelsOf(small, kBlack), (Pixels{{1, 0}, {1, 1}, {0, 1}}));
}

}  // namespace
