#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "tests/eval/painter_xs.h"
#include "tests/eval/reference_evaluator.h"

namespace {

double Evaluate(const char* formula, double x) {
  std::strncpy(g_formulas[7], formula, kFormulaSlotSize - 1);
  g_formulas[7][kFormulaSlotSize - 1] = '\0';
  g_currentFormula = 7;
  return EvaluateFormula(x);
}

struct EvaluateCase {
  const char* formula;
  double x;
  double result;  // -F(x), or 0 when invalid
  int valid;
};

TEST(EvaluateFormula, SubstitutesXEAndPiAsText) {
  const EvaluateCase cases[] = {
      {"x^2", -7.25, -52.5625, 1},
      {"x^2", 1, -1, 1},
      {"x^2", 0.03125, -0.00097, 1},
      {"2x", 0.5, -20.5, 1},
      {"2pi", 0, -23.142, 1},
      {"px", 5, -3.142, 1},  // the character after "p" is swallowed
      {"2*p", 0, -6.28399, 1},  // 6.284 is stored just below itself
      {"e", 0, -2.719, 1},
      {"E", 0, 0, 0},  // "E" is not the constant
      {"PI*X", 2, -6.28399, 1},
      {"1/x", 0, 0, 0},
      {"", 3, 0, 1},
      {"x", -0.25, 0.25, 1},
      {"-x", 0.25, 0.25, 1},
      {"sin(x)^2+cos(x)^2", 0.5, -0.99998, 1},
      {"|x-1|+log(2,x+3)", -1, -3, 1},
      {"(x+1)/(x-1)", 1, 0, 0},
      {"(x+3", -2, 0, 0},  // a half-typed bracket at a negative x ends invalid
      {"1-2*x^2", -3, 17, 1},
  };
  for (const EvaluateCase& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.x));
    EXPECT_DOUBLE_EQ(Evaluate(c.formula, c.x), c.result);
    EXPECT_EQ(g_valid, c.valid);
  }
}

// Extreme x values, and formulas whose steps depend on what x writes, each against the reference
// evaluator to the bit (value and flag): a non-finite x is written "0", an x of 2^63 or more makes
// the evaluation invalid, and the digits of x join those around it.
TEST(EvaluateFormula, EdgeInputsAgreeWithTheReference) {
  const double inf = std::numeric_limits<double>::infinity();
  const double xs[] = {0.0, -0.0, 1e-6, -1e-6, 9e10, -9e10, 0x1p62, -0x1p62, 0x1p63, -0x1p63,
                       1e300, -1e300, std::nan(""), inf, -inf, 1.0, -1.0, 0.5, -2.5, 3.14159};
  const char* const formulas[] = {
      "x",        // x's own text, read back
      "2x",       // x's digits join the 2; a negative x turns "2_x" into a subtraction
      "2x^2",     // the join happens before the power
      "x(x)",     // a group behind a number joins its digits too
      "x_x",      // "_" between two numbers subtracts
      "sin2x",    // the function takes the joined number
      "1-sin(x)", "tg(x)", "ctg(x)",  // tg and ctg at their poles, ctg(0) invalid
      "x^2", "x^3", "x^0.5", "x^_1",  // whole and fractional powers of a negative x
      "2^x", "x^x", "_2^x",
      "|x|-x/2",  // a bar group of a negative x
  };
  for (const char* formula : formulas) {
    for (const double x : xs) {
      SCOPED_TRACE(std::string(formula) + " at " + std::to_string(x));
      reference::g_valid = 1;
      const double expected = reference::Evaluate(formula, x);
      const double result = Evaluate(formula, x);
      EXPECT_EQ(std::memcmp(&result, &expected, sizeof result), 0)
          << std::hexfloat << result << " instead of " << expected;
      EXPECT_EQ(g_valid, reference::g_valid);
    }
  }
}

TEST(EvaluateFormula, NeverChangesTheStoredFormula) {
  Evaluate("x*x+pi", 2.5);
  EXPECT_STREQ(g_formulas[7], "x*x+pi");
}

TEST(EvaluateFormula, InvalidIsExactlyZero) {
  const double result = Evaluate("ln(x)", -1);
  EXPECT_EQ(g_valid, 0);
  EXPECT_EQ(result, 0.0);
  EXPECT_FALSE(std::signbit(result));
}

TEST(EvaluateFormula, SlotOutOfRangeIsInvalid) {
  g_currentFormula = kFormulaSlots;
  EXPECT_EQ(EvaluateFormula(1), 0.0);
  EXPECT_EQ(g_valid, 0);
  g_currentFormula = -1;
  EXPECT_EQ(EvaluateFormula(1), 0.0);
  EXPECT_EQ(g_valid, 0);
}

TEST(EvaluateFormula, XBeyondTwoTo63IsInvalid) {
  Evaluate("x*0", 1e19);
  EXPECT_EQ(g_valid, 0);
}

// The reduction of an instantiated formula in a buffer far larger than the work text; a formula
// that fits a slot must give the same there as in the work text.
std::string ReduceUnbounded(const char* formula, double x, int* valid) {
  char work[kWorkTextSize];
  g_valid = 1;
  const std::string text(work, InstantiateFormula(formula, FormatNumber(x), work));
  std::vector<char> buffer(1 << 16, '\0');
  std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
  g_valid = 1;
  ReduceExpression(buffer.data(), buffer.size());
  *valid = g_valid;
  return buffer.data();
}

TEST(EvaluateFormula, LongestFormulasEvaluateCompletelyAtPainterXs) {
  // Repeats `piece` behind `start` as long as the formula stays within the longest one stored.
  auto repeat = [](std::string start, const std::string& piece) {
    while (start.size() + piece.size() <= kLongestFormula) start += piece;
    return start;
  };
  std::string nested = "(x)";
  while (nested.size() + 3 <= kLongestFormula) nested = "(" + nested + "x)";
  const std::string formulas[] = {
      std::string(kLongestFormula, 'x'),
      "x" + std::string(kLongestFormula - 1, '9'),
      repeat("x", "*x"),
      repeat("x", "^x"),
      repeat("ch43", "+ch43"),
      nested,
      repeat("9^9", "-9^9"),
      repeat("|x|", "x|x|"),
      repeat("-x", "-x"),
  };
  for (const std::string& formula : formulas) {
    ASSERT_LE(formula.size(), kLongestFormula);
    for (double x : PainterXs()) {
      int unboundedValid = 0;
      const std::string expected = ReduceUnbounded(formula.c_str(), x, &unboundedValid);
      const double result = Evaluate(formula.c_str(), x);
      ASSERT_EQ(g_valid, unboundedValid) << formula << " at " << x;
      if (unboundedValid) {
        ASSERT_EQ(result, -ReadNumber(expected.c_str())) << formula;
      }
    }
  }
}

}  // namespace
