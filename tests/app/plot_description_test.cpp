#include "app/plot_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "formulas/formula_list.h"

namespace {

struct DescriptionCase {
  const char* name;
  std::vector<const char*> formulas;  // slots 0, 1, ... as "OK" stored them
  int plotEnabled;
  double scaleX;
  const char* scaleTextX;
  double scaleY;
  const char* scaleTextY;
  const char* expected;
};

const DescriptionCase kCases[] = {
    // Nothing drawn at start: the scales 1.0 with empty texts.
    {"start", {}, 0, 1.0, "", 1.0, "", "Mashtab X 1 cm, Mashtab Y 1 cm"},
    // After "Reset" the slots still hold their texts, which are not said.
    {"reset", {"x^2", "sinx"}, 0, 2.0, "2 cm", 3.0, "3 cm",
     "Mashtab X 2 cm, Mashtab Y 3 cm"},
    {"one", {"x^2"}, 1, 1.0, "1 cm", 1.0, "1 cm",
     "F(x)=x^2. Mashtab X 1 cm, Mashtab Y 1 cm"},
    // Three in list order, as the box shows them; scales stored as 0 said as resolved.
    {"three", {"x^2", "sinx", "log(2,x)"}, 1, 0.0, "0.25", 0.0, "0.5 ",
     "F(x)=x^2; F(x)=sinx; F(x)=log(2,x). Mashtab X 0.25 cm, Mashtab Y 0.5 cm"},
    {"empty", {"", "x"}, 1, 7.0, "7 cm", 4.0, "4 cm",
     "F(x)=; F(x)=x. Mashtab X 7 cm, Mashtab Y 4 cm"},
    // Four: the count first, then the bare formulas (an empty one keeps its prompt).
    {"four", {"x^2", "", "1/x", "|x|"}, 1, 1.0, "1 cm", 1.0, "1 cm",
     "4 F(x): x^2; F(x)=; 1/x; |x|. Mashtab X 1 cm, Mashtab Y 1 cm"},
};

std::ostream& operator<<(std::ostream& out, const DescriptionCase& c) { return out << c.name; }

class PlotDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {
 protected:
  void SetUp() override { ResetFormulaListState(); }
  void TearDown() override { ResetFormulaListState(); }
};

TEST_P(PlotDescriptionTest, SaysTheFormulasDrawnAndTheScales) {
  const DescriptionCase& c = GetParam();
  for (std::size_t i = 0; i < c.formulas.size(); ++i) std::strcpy(g_formulas[i], c.formulas[i]);
  g_lastFormula = static_cast<int>(c.formulas.size()) - 1;
  g_plotEnabled = c.plotEnabled;
  g_scaleX = c.scaleX;
  g_scaleY = c.scaleY;
  std::strcpy(g_scaleTextX, c.scaleTextX);
  std::strcpy(g_scaleTextY, c.scaleTextY);
  EXPECT_EQ(DescribePlot(), c.expected);
  EXPECT_EQ(g_scaleX, c.scaleX) << "describing must not change a scale";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotDescriptionTest, ::testing::ValuesIn(kCases));

// A full list says all hundred slots, the count first; the longest possible formulas fit.
TEST(PlotDescription, FullListOfLongestFormulas) {
  ResetFormulaListState();
  const std::string longest(94, '1');
  for (auto& slot : g_formulas) std::strcpy(slot, longest.c_str());
  g_lastFormula = kFormulaSlots - 1;
  g_plotEnabled = 1;
  const std::string said = DescribePlot();
  EXPECT_EQ(said.rfind("100 F(x): " + longest + "; ", 0), 0u);
  EXPECT_EQ(said.size(), std::string("100 F(x): ").size() + 100 * 94 + 99 * 2 +
                             std::string(". Mashtab X 1 cm, Mashtab Y 1 cm").size());
  ResetFormulaListState();
}

}  // namespace
