// "OK" on what the formula box holds: blanks, a missing prompt, long texts, characters beyond
// Latin-1, and a full list.
#include <string>

#include "app_fixture.h"

namespace {

TEST_F(PlotDialogTest, OkStoresWhatTheBoxHolds) {
  const std::string longFormula = "F(x)=" + std::string(100, 'x');
  const struct {
    std::string box;     // the text put into the box
    std::string stored;  // the slot afterwards
    std::string shown;   // the box afterwards
  } cases[] = {
      {"F(x)=", "", "F(x)="},                   // OK on the bare prompt: an empty formula
      {"F(x)= x ^ 2", "x^2", "F(x)=x^2"},       // blanks removed, in the box too
      {"sin(x)+1", ")+1", "sin(x)+1"},          // the first five characters go, whatever they are
      {"x^2", "", "x^2"},
      {longFormula, std::string(94, 'x'), longFormula.substr(0, 99)},  // cut to 99 characters
      {"F(x)=x\xC2\xB2+\xE2\x82\xAC", "x\xB2+?", "F(x)=x\xB2+?"},  // Latin-1; '?' for the rest
  };
  Run([&](CPlotDlg& d) {
    int slot = -1;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.box);
      wndtest::PasteText(d, IDC_FORMULA, c.box.c_str());
      ClickAndPaint(d, IDC_PLOT);
      EXPECT_EQ(g_lastFormula, ++slot) << "each edited formula takes a new slot";
      EXPECT_EQ(g_formulas[g_lastFormula], c.stored);
      EXPECT_EQ(TextOf(d.m_editFormula), c.shown);
      EXPECT_EQ(g_formulaEdited, 0);
    }
  });
}

TEST_F(PlotDialogTest, FullListStoresAnEditedFormulaIntoTheLastSlot) {
  Run([](CPlotDlg& d) {
    for (int i = 0; i < 102; ++i) {
      const std::string box = "F(x)=" + std::to_string(i);
      wndtest::PasteText(d, IDC_FORMULA, box.c_str());
      ClickAndPaint(d, IDC_PLOT);
      ASSERT_EQ(g_lastFormula, i < kFormulaSlots ? i : kFormulaSlots - 1);
    }
    EXPECT_STREQ(g_formulas[kFormulaSlots - 1], "101");
    EXPECT_STREQ(g_formulas[kFormulaSlots - 2], "98");
  });
}

}  // namespace
