/*
 * Checks the globals that a reset of the formula list leaves, and how a stored scale and its text
 * resolve to one number.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "formulas/formula_list.h"

namespace {

TEST(FormulaList, StartValues) {
  ResetFormulaListState();
  EXPECT_EQ(g_lastFormula, -1);
  EXPECT_EQ(g_formulaEdited, 1);
  EXPECT_EQ(g_plotEnabled, 0);
  EXPECT_EQ(g_scaleX, 1.0);
  EXPECT_EQ(g_scaleY, 1.0);
  EXPECT_STREQ(g_scaleTextX, "");
  EXPECT_STREQ(g_scaleTextY, "");
}

TEST(FormulaList, ScaleResolution) {
  // A stored 0 gives way to the number that begins the text: 0 with "0.5 " becomes 0.5.
  const struct {
    double stored;
    const char* text;
    double resolved;
  } cases[] = {
      {0.0, "0.25", 0.25}, {0.0, "0.5 ", 0.5}, {1.0, "1 cm", 1.0}, {7.0, "7 cm", 7.0},
      {1.0, "", 1.0},  // before any "OK": the texts are empty and the scales 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char text[kScaleTextSize] = {};
    // The zeroed array and the bound one short of its size keep the text terminated.
    std::strncpy(text, c.text, kScaleTextSize - 1);
    double scale = c.stored;
    ResolveScale(scale, text);
    EXPECT_EQ(scale, c.resolved);
    ResolveScale(scale, text);  // the stored value stays
    EXPECT_EQ(scale, c.resolved);
  }
}

}  // namespace
