#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "res/icons.h"
#include "res/resource.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kClear = 0x00000000u;

std::uint32_t At(const ImageResource& img, int x, int y) { return img.argb[y * img.width + x]; }
bool IsBlack(const ImageResource& img, int x, int y) { return At(img, x, y) == kBlack; }

// The crosshair as described in words: a bar down column 15, a bar along row 15 that leaves
// columns 14 to 16 out, and four corner dots around (15, 15).
bool CrosshairIsBlack(int x, int y) {
  if (x == 15 && y >= 2 && y <= 28) return true;
  if (y == 15 && ((x >= 2 && x <= 13) || (x >= 17 && x <= 28))) return true;
  return (x == 14 || x == 16) && (y == 14 || y == 16);
}

TEST(Resources, LookupsAnswerOnlyTheirOwnIds) {
  EXPECT_NE(LoadIconResource(IDR_MAINFRAME), nullptr);
  EXPECT_NE(LoadCursorResource(IDC_CROSSHAIR), nullptr);
  for (int id : {0, -1, IDD_HELP, IDD_PLOT_DIALOG, IDC_CROSSHAIR, 129}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(LoadIconResource(id), nullptr);
  }
  for (int id : {0, -1, IDD_HELP, IDR_MAINFRAME, 147}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(LoadCursorResource(id), nullptr);
  }
}

TEST(Resources, CrosshairMatchesItsDescriptionPixelForPixel) {
  const CursorResource* cursor = LoadCursorResource(IDC_CROSSHAIR);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->hotspotX, 0);
  EXPECT_EQ(cursor->hotspotY, 0);
  const ImageResource& img = cursor->image;
  ASSERT_EQ(img.width, 32);
  ASSERT_EQ(img.height, 32);
  int black = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      EXPECT_EQ(At(img, x, y), CrosshairIsBlack(x, y) ? kBlack : kClear);
      black += IsBlack(img, x, y);
    }
  }
  EXPECT_EQ(black, 27 + 24 + 4);
  // Around the centre only the vertical bar passes; left and right of it stay open.
  EXPECT_TRUE(IsBlack(img, 15, 15));
  EXPECT_FALSE(IsBlack(img, 14, 15));
  EXPECT_FALSE(IsBlack(img, 16, 15));
}

TEST(Resources, IconHasA32AndA16PixelImage) {
  const IconResource* icon = LoadIconResource(IDR_MAINFRAME);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->count, 2);
  EXPECT_EQ(icon->images[0].width, 32);
  EXPECT_EQ(icon->images[0].height, 32);
  EXPECT_EQ(icon->images[1].width, 16);
  EXPECT_EQ(icon->images[1].height, 16);
}

class IconImage : public testing::TestWithParam<int> {
 protected:
  const ImageResource& img() const { return LoadIconResource(IDR_MAINFRAME)->images[GetParam()]; }
  int n() const { return img().width; }
  int BlackInRow(int y) const {
    int count = 0;
    for (int x = 0; x < n(); ++x) count += IsBlack(img(), x, y);
    return count;
  }
  int BlackInColumn(int x) const {
    int count = 0;
    for (int y = 0; y < n(); ++y) count += IsBlack(img(), x, y);
    return count;
  }
};

// Pure black on a transparent ground, with a transparent border.
TEST_P(IconImage, OnlyBlackAndTransparentWithAClearBorder) {
  for (int y = 0; y < n(); ++y) {
    for (int x = 0; x < n(); ++x) {
      const std::uint32_t p = At(img(), x, y);
      EXPECT_TRUE(p == kBlack || p == kClear) << "(" << x << ", " << y << ")";
      if (x == 0 || y == 0 || x == n() - 1 || y == n() - 1) {
        EXPECT_EQ(p, kClear);
      }
    }
  }
}

// Axes two pixels wide on the two middle lines, running from edge to edge inside the border.
TEST_P(IconImage, AxesCrossAtTheCentre) {
  const int a = n() / 2 - 1, b = n() / 2;
  for (int i = 1; i < n() - 1; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsBlack(img(), a, i) && IsBlack(img(), b, i));  // vertical
    EXPECT_TRUE(IsBlack(img(), i, a) && IsBlack(img(), i, b));  // horizontal
  }
}

// Arrowheads widen the top of the vertical axis and the right end of the horizontal one; the
// bottom and left ends are the bare axes.
TEST_P(IconImage, ArrowheadsOnlyAtTheTopAndTheRight) {
  const int quarter = n() / 4;
  int widestTop = 0, tallestRight = 0;
  for (int i = 1; i <= quarter; ++i) {
    widestTop = std::max(widestTop, BlackInRow(i));
    tallestRight = std::max(tallestRight, BlackInColumn(n() - 1 - i));
    EXPECT_EQ(BlackInRow(n() - 1 - i), 2) << "bottom row " << n() - 1 - i;
    EXPECT_EQ(BlackInColumn(i), 2) << "left column " << i;
  }
  EXPECT_GE(widestTop, 6);
  EXPECT_GE(tallestRight, 6);
  EXPECT_EQ(BlackInRow(1), 2) << "the arrow narrows to the axis at its tip";
}

// Mirrored across the anti-diagonal, the picture is itself: the arrowhead on the right is the one
// on the top turned, and the top one is symmetric about its axis.
TEST_P(IconImage, ArrowheadsAreSymmetricAndAlike) {
  for (int y = 0; y < n(); ++y) {
    for (int x = 0; x < n(); ++x) {
      SCOPED_TRACE("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
      EXPECT_EQ(At(img(), x, y), At(img(), n() - 1 - y, n() - 1 - x));
      if (y <= n() / 4) {
        EXPECT_EQ(At(img(), x, y), At(img(), n() - 1 - x, y));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, IconImage, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& p) {
                           return p.param == 0 ? std::string("Large") : std::string("Small");
                         });

}  // namespace
