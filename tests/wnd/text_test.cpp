// Text through the drawing context: top-left placement, the opaque box, two colours only.
#include <gtest/gtest.h>

#include <cstring>

#include "wnd/cdc.h"
#include "wnd/cdialog.h"
#include "tests/support/memory_dc.h"

namespace {

// Draws text into small in-memory images and checks the result pixel by pixel. The images start in
// the dialog colour, so a pixel that still has it was not touched, while drawn text leaves a
// filled box in the background colour with black glyphs on it. TextExtent gives the box that
// TextOut should fill, and the two must agree on how a length is cut.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

bool InBox(int x, int y, CPoint at, CSize size) {
  // The right and bottom edges are excluded: a box 13 high at y = 9 covers rows 9 to 21.
  return x >= at.x && y >= at.y && x < at.x + size.cx && y < at.y + size.cy;
}

TEST(CdcText, TopLeftAtThePointOnAnOpaqueBoxInTwoColours) {
  CMemoryDC dc(120, 40);
  const char* text = "Xy(1 , -0.5)";
  const int length = static_cast<int>(std::strlen(text));
  const CPoint at{7, 9};
  const CSize box = TextExtent(text, length);
  ASSERT_GT(box.cx, 30);
  EXPECT_EQ(box.cy, 13) << "one line of the 11-pixel font";
  ASSERT_TRUE(dc.TextOut(at.x, at.y, text, length));
  // left and top start beyond the image, so the first black pixel replaces them.
  int black = 0, left = 1000, top = 1000;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      if (!InBox(x, y, at, box)) {
        ASSERT_EQ(c, kDialogColour) << x << "," << y << " lies outside the box";
        continue;
      }
      ASSERT_TRUE(c == kWhite || c == kBlack) << x << "," << y << " is neither text nor box";
      if (c == kBlack) ++black, left = std::min(left, x), top = std::min(top, y);
    }
  }
  // Loose limits, so that the test does not depend on exact glyph shapes.
  EXPECT_GT(black, 40);
  EXPECT_LE(left - at.x, 1) << "the first glyph starts at the left edge";
  EXPECT_LE(top - at.y, 2) << "the tallest glyph starts near the top edge";
}

TEST(CdcText, BackgroundColourHoldsForLaterText) {
  CMemoryDC dc(60, 20);
  // SetBkColor returns the colour it replaces, which shows here that white is the initial one.
  EXPECT_EQ(dc.SetBkColor(kDialogColour), kWhite);
  EXPECT_EQ(dc.SetBkColor(RGB(10, 200, 30)), kDialogColour);
  // A space has no black pixels, so this shows the box alone: rows 0 to 12 filled, row 13
  // untouched.
  dc.TextOut(0, 0, " ", 1);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(10, 200, 30));
  EXPECT_EQ(dc.GetPixel(0, 12), RGB(10, 200, 30));
  EXPECT_EQ(dc.GetPixel(0, 13), kDialogColour);
}

TEST(CdcText, LengthLimitsWhatIsDrawn) {
  CMemoryDC prefix(60, 20), whole(60, 20);
  prefix.TextOut(2, 2, "XYZ", 1);
  whole.TextOut(2, 2, "X", 1);
  EXPECT_EQ(TextExtent("XYZ", 1).cx, TextExtent("X", 1).cx);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(prefix.GetPixel(x, y), whole.GetPixel(x, y));
}

TEST(CdcText, LengthNeverReadsPastTheTerminator) {
  CMemoryDC counted(60, 20), terminated(60, 20);
  const char text[] = "XY";
  // The length is an upper limit: drawing stops at the terminator after two characters, and
  // TextExtent must stop there too.
  counted.TextOut(2, 2, text, 1000);
  terminated.TextOut(2, 2, "XY", 2);
  EXPECT_EQ(TextExtent(text, 1000).cx, TextExtent("XY", 2).cx);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(counted.GetPixel(x, y), terminated.GetPixel(x, y));
}

TEST(CdcText, NothingForNoText) {
  CMemoryDC dc(20, 20);
  // Null text, a zero length and a negative length are refused, and the loop below checks that
  // they left no pixel behind.
  EXPECT_FALSE(dc.TextOut(0, 0, nullptr, 3));
  EXPECT_FALSE(dc.TextOut(0, 0, "abc", 0));
  EXPECT_FALSE(dc.TextOut(0, 0, "abc", -1));
  EXPECT_EQ(TextExtent(nullptr, 2).cx, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(dc.GetPixel(x, y), kDialogColour);
}

TEST(CdcText, TextReachingPastTheImageIsClipped) {
  CMemoryDC dc(10, 5);
  // Starts left of and above the image. Being partly or largely cut off is no failure, so TRUE is
  // still expected.
  EXPECT_TRUE(dc.TextOut(-20, -6, "(-28.87 , -21.12)", 17));
  // Just columns 8 and 9 of rows 3 and 4 are inside the image; the corner pixel read below is the
  // last of them.
  EXPECT_TRUE(dc.TextOut(8, 3, "(-28.87 , -21.12)", 17));
  const COLORREF corner = dc.GetPixel(9, 4);
  EXPECT_TRUE(corner == kWhite || corner == kBlack);
}

}  // namespace
