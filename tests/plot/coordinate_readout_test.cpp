#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/plot/plot_fixture.h"

namespace {

class FakeHost : public ReadoutHost {
 public:
  explicit FakeHost(CRect client = kDesignedClient) : client_(client) {}
  CRect ClientRect() const override { return client_; }
  void ShowCrosshairCursor() override { ++cursorShown; }
  void InvalidateAll() override { ++invalidated; }
  int cursorShown = 0;
  int invalidated = 0;

 private:
  CRect client_;
};

using Pixels = std::set<std::pair<int, int>>;

// Pointer position whose aim point (+15, +15) is (ax, ay).
CPoint PointerFor(int ax, int ay) { return CPoint{ax - 15, ay - 15}; }

// Every second pixel from (x, y) in direction (dx, dy), count of them.
void AddRun(Pixels& pixels, int x, int y, int dx, int dy, int count) {
  for (int k = 0; k < count; ++k) pixels.insert({x + k * dx, y + k * dy});
}

class ReadoutTest : public PlotFixture {
 protected:
  void Press(int ax, int ay) { ReadoutLButtonDown(host_, &dc_, PointerFor(ax, ay)); }
  void Move(int ax, int ay) { ReadoutMouseMove(host_, &dc_, PointerFor(ax, ay)); }
  void Release(int ax, int ay) { ReadoutLButtonUp(host_, &dc_, PointerFor(ax, ay)); }

  Pixels Markers() const {
    Pixels found;
    for (int y = 0; y < kDesignedClient.bottom; ++y)
      for (int x = 0; x < kDesignedClient.right; ++x)
        if (dc_.GetPixel(x, y) == kMarkerColour) found.insert({x, y});
    return found;
  }

  // Black glyph pixels in the readout box under the frame.
  int ReadoutInk() const { return Count(kBlack, 5, 400, 5 + 300, kDesignedClient.bottom); }

  FakeHost host_;
};

struct AimCase {
  int ax;
  int ay;
  double sx;
  const char* textX;
  double sy;
  const char* textY;
  const char* readout;
  // Marks: up to two runs {x, y, dx, dy, count}.
  int runs[2][5];
};

std::ostream& operator<<(std::ostream& out, const AimCase& c) {
  return out << "(" << c.ax << ", " << c.ay << ")";
}

class AimPointTest : public ReadoutTest, public testing::WithParamInterface<AimCase> {};

// A press in the active region shows the readout and exactly the expected dotted runs.
TEST_P(AimPointTest, PressShowsReadoutAndGuides) {
  const AimCase& c = GetParam();
  SetScales(c.sx, c.textX, c.sy, c.textY);
  Paint();
  Press(c.ax, c.ay);
  EXPECT_STREQ(g_readoutText, c.readout);
  Pixels expected;
  for (const auto& r : c.runs) AddRun(expected, r[0], r[1], r[2], r[3], r[4]);
  EXPECT_EQ(Markers(), expected);
  EXPECT_GT(ReadoutInk(), 0);
  EXPECT_EQ(host_.cursorShown, 1);
  EXPECT_TRUE(g_crosshairActive);
  EXPECT_EQ(g_crosshairX, c.ax);
  EXPECT_EQ(g_crosshairY, c.ay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimPointTest,
    testing::Values(
        AimCase{294, 177, 1, "1 cm", 1, "1 cm", "(1 , 1)",
                {{294, 177, -2, 0, 16}, {294, 177, 0, 2, 16}}},
        AimCase{250, 250, 1, "1 cm", 1, "1 cm", "(-0.37 , -1.28)",
                {{250, 250, 2, 0, 6}, {250, 250, 0, -2, 21}}},
        // On the y axis: the vertical run only visits black axis pixels.
        AimCase{262, 150, 1, "1 cm", 1, "1 cm", "(0 , 1.84)", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        // On the x axis: likewise the horizontal run.
        AimCase{100, 209, 1, "1 cm", 1, "1 cm", "(-5.06 , 0)", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        AimCase{262, 209, 1, "1 cm", 1, "1 cm", "(0 , 0)", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        AimCase{261, 209, 7, "7 cm", 1, "1 cm", "(-0 , 0)", {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        // Scales still 0 from "OK" are resolved before the division.
        AimCase{30, 378, 0, "0.25", 0, "0.25", "(-29 , -21.12)",
                {{30, 378, 2, 0, 116}, {30, 378, 0, -2, 85}}},
        AimCase{494, 61, 0, "0.5 ", 3, "3 cm", "(14.5 , 1.54)",
                {{494, 61, -2, 0, 116}, {494, 61, 0, 2, 74}}}));

// The active region: 30 <= ax < right - 30 and 60 < ay < bottom - 40, seen by the cursor.
TEST_F(ReadoutTest, CursorOnlyOverTheActiveRegion) {
  const struct {
    int ax;
    int ay;
    bool active;
  } cases[] = {{30, 61, true},   {494, 378, true}, {29, 100, false}, {495, 100, false},
               {100, 60, false}, {100, 379, false}, {262, 209, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.ax << ", " << c.ay << ")");
    host_.cursorShown = 0;
    ReadoutRButtonUp(host_, PointerFor(c.ax, c.ay));
    EXPECT_EQ(host_.cursorShown, c.active ? 1 : 0);
  }
}

// A run crossing a graph point skips it; after release the picture inside the frame is as before
// and the readout is covered by the eraser.
TEST_F(ReadoutTest, GraphPointsSurviveAndReleaseRestoresThePicture) {
  Store({"1", "x^2"});
  Paint();
  const std::vector<COLORREF> before = Rows(50, 400);
  Press(300, 151);
  EXPECT_EQ(dc_.GetPixel(300, 177), kBlack);  // on the run, graph point of "1"
  EXPECT_EQ(dc_.GetPixel(300, 175), kMarkerColour);
  EXPECT_EQ(dc_.GetPixel(300, 179), kMarkerColour);
  Move(120, 351);
  Move(400, 71);
  EXPECT_EQ(Markers().count({300, 175}), 0u);
  Release(400, 71);
  EXPECT_FALSE(g_crosshairActive);
  EXPECT_EQ(Rows(50, 400), before);
  EXPECT_EQ(ReadoutInk(), 0);
  EXPECT_STREQ(g_strBlank, std::string(kEraserBlanks, ' ').c_str());
}

// Out of the active region with the button held: marks and readout go, the aim point stays;
// back in, they come again.
TEST_F(ReadoutTest, LeavingAndReenteringTheActiveRegion) {
  Paint();
  Press(300, 300);
  Move(10, 100);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(ReadoutInk(), 0);
  EXPECT_EQ(g_crosshairX, 300);
  EXPECT_EQ(g_crosshairY, 300);
  Move(200, 120);
  EXPECT_EQ(Markers().count({200, 120}), 1u);
  EXPECT_STREQ(g_readoutText, "(-1.93 , 2.78)");
  EXPECT_GT(ReadoutInk(), 0);
}

// A press outside the region draws nothing but arms the crosshair; a move inside then draws.
TEST_F(ReadoutTest, PressOutsideArmsTheCrosshair) {
  Paint();
  const std::vector<COLORREF> before = Picture();
  Press(20, 200);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(host_.cursorShown, 0);
  EXPECT_TRUE(g_crosshairActive);
  EXPECT_EQ(g_crosshairX, 20);
  Move(300, 300);
  EXPECT_EQ(Markers().count({300, 300}), 1u);
}

// Moves without a press only set the cursor.
TEST_F(ReadoutTest, MoveWithoutPressDrawsNothing) {
  Paint();
  const std::vector<COLORREF> before = Picture();
  Move(300, 300);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(host_.cursorShown, 1);
}

// A right press while the left is held asks for a repaint and keeps the state; the repaint
// wipes the marks and the next move draws only at the new point.
TEST_F(ReadoutTest, RightPressWhileLeftHeld) {
  Paint();
  Press(300, 300);
  ReadoutRButtonDown(host_, PointerFor(300, 300));
  EXPECT_EQ(host_.invalidated, 1);
  EXPECT_EQ(host_.cursorShown, 2);
  EXPECT_TRUE(g_crosshairActive);
  EXPECT_EQ(g_crosshairX, 300);
  Paint();
  EXPECT_TRUE(Markers().empty());
  Move(200, 150);
  Pixels expected;
  AddRun(expected, 200, 150, 2, 0, 31);
  AddRun(expected, 200, 150, 0, 2, 30);
  EXPECT_EQ(Markers(), expected);
}

// A press while still active (a release elsewhere was not seen) erases nothing first: the old
// marks stay until a paint.
TEST_F(ReadoutTest, SecondPressKeepsOldMarks) {
  Paint();
  Press(300, 300);
  Press(200, 150);
  EXPECT_EQ(Markers().count({300, 300}), 1u);
  Release(200, 150);
  EXPECT_EQ(Markers().count({300, 300}), 1u);
  EXPECT_EQ(Markers().count({200, 150}), 0u);
}

// Before the first paint there is no context: no pixel or text, but cursor and state as usual.
TEST_F(ReadoutTest, HandlersBeforeTheFirstPaint) {
  ReadoutLButtonDown(host_, nullptr, PointerFor(294, 177));
  EXPECT_TRUE(g_crosshairActive);
  EXPECT_EQ(g_crosshairX, 294);
  EXPECT_STREQ(g_readoutText, "(1 , 1)");
  ReadoutMouseMove(host_, nullptr, PointerFor(250, 250));
  EXPECT_EQ(g_crosshairY, 250);
  EXPECT_STREQ(g_readoutText, "(-0.37 , -1.28)");
  ReadoutLButtonUp(host_, nullptr, PointerFor(250, 250));
  ReadoutRButtonDown(host_, PointerFor(250, 250));
  EXPECT_FALSE(g_crosshairActive);
  EXPECT_EQ(host_.cursorShown, 4);
  EXPECT_EQ(host_.invalidated, 1);
}

// What the readout line says is what stands under the frame: the line from its drawing to its
// erase, nothing while the aim point is outside the region, after the release or before the
// first paint (no context, nothing drawn).
TEST_F(ReadoutTest, ReadoutOnScreenIsWhatIsDrawn) {
  Paint();
  EXPECT_STREQ(ReadoutOnScreen(), "");
  Press(294, 177);
  EXPECT_STREQ(ReadoutOnScreen(), "(1 , 1)");
  Move(10, 100);
  EXPECT_STREQ(ReadoutOnScreen(), "");
  Move(250, 250);
  EXPECT_STREQ(ReadoutOnScreen(), "(-0.37 , -1.28)");
  Release(250, 250);
  EXPECT_STREQ(ReadoutOnScreen(), "");
  ReadoutLButtonDown(host_, nullptr, PointerFor(294, 177));
  EXPECT_STREQ(g_readoutText, "(1 , 1)");
  EXPECT_STREQ(ReadoutOnScreen(), "");
}

// With another client size the readout follows the client's centre, while the guide runs still
// end at column 262 and row 209.
TEST_F(ReadoutTest, OtherClientSizeKeepsTheFixedGuideEnds) {
  const CRect client{0, 0, 600, 480};
  CMemoryDC dc(client.right, client.bottom);
  FakeHost host(client);
  PaintPlot(dc, client);
  ReadoutLButtonDown(host, &dc, PointerFor(400, 300));
  EXPECT_STREQ(g_readoutText, "(3.12 , -1.87)");
  Pixels expected;
  AddRun(expected, 400, 300, -2, 0, 69);
  AddRun(expected, 400, 300, 0, -2, 46);
  expected.erase({300, 300});  // the y axis, now at column 300
  expected.erase({400, 240});  // the x axis, now at row 240
  Pixels found;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      if (dc.GetPixel(x, y) == kMarkerColour) found.insert({x, y});
  EXPECT_EQ(found, expected);
  ReadoutLButtonUp(host, &dc, PointerFor(400, 300));
  for (const auto& [x, y] : expected) EXPECT_EQ(dc.GetPixel(x, y), kWhite);
}

// A readout longer than 19 characters (a far larger client) is cut at 19, never overflowing.
TEST_F(ReadoutTest, LongReadoutIsCut) {
  FakeHost huge(CRect{0, 0, 400000, 400000});
  SetScales(0, "0.25", 0, "0.25");
  Paint();
  ReadoutLButtonDown(huge, &dc_, PointerFor(1001, 1001));
  EXPECT_STREQ(g_readoutXText, "-24874.87");
  EXPECT_STREQ(g_readoutText, "(-24874.87 , 24874.");
  ReadoutMouseMove(huge, &dc_, PointerFor(2002, 2002));
  ReadoutLButtonUp(huge, &dc_, PointerFor(2002, 2002));
  EXPECT_FALSE(g_crosshairActive);
}

// The widest text of one coordinate over the whole active region at every listed scale.
std::string WidestCoordinate(int scales, bool vertical) {
  const struct {
    double scale;
    const char* text;
  } listed[] = {{0, "0.25"}, {0, "0.5 "}, {1, "1 cm"}, {2, "2 cm"}, {3, "3 cm"},
                {4, "4 cm"}, {5, "5 cm"}, {6, "6 cm"}, {7, "7 cm"}};
  FakeHost host;
  std::string widest;
  int width = -1;
  for (int s = 0; s < scales; ++s) {
    SetScales(listed[s].scale, listed[s].text, listed[s].scale, listed[s].text);
    for (int a = vertical ? 61 : 30; a < (vertical ? 379 : 495); ++a) {
      ReadoutLButtonDown(host, nullptr, vertical ? PointerFor(100, a) : PointerFor(a, 100));
      const char* text = vertical ? g_readoutYText : g_readoutXText;
      const int w = TextExtent(text, static_cast<int>(std::strlen(text))).cx;
      if (w > width) width = w, widest = text;
    }
  }
  return widest;
}

// The eraser covers the widest readout the designed client can show, at any pair of scales.
TEST_F(ReadoutTest, EraserCoversTheWidestReadout) {
  const std::string line =
      "(" + WidestCoordinate(9, false) + " , " + WidestCoordinate(6, true) + ")";
  const CSize widest = TextExtent(line.c_str(), static_cast<int>(line.size()));
  Paint();
  Press(300, 300);
  Release(300, 300);
  const std::string blanks = g_strBlank.GetString();
  ASSERT_GE(blanks.size(), 29u);
  ASSERT_EQ(blanks.find_first_not_of(' '), std::string::npos);
  const CSize eraser = TextExtent(blanks.c_str(), static_cast<int>(blanks.size()));
  EXPECT_GE(eraser.cx, widest.cx) << line;
  EXPECT_GE(eraser.cy, widest.cy);
}

}  // namespace
