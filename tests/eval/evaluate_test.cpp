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

// Results at extreme x values and on texts whose steps depend on what x writes (numbers that
// join, signs that change the path, tg and ctg at their poles, whole and fractional powers), kept
// bit for bit as the evaluator gave them before its rewrite for speed. A non-finite x is written
// "0"; an x of 2^63 or more makes the evaluation invalid.
TEST(EvaluateFormula, EdgeInputsKeepTheirBits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double xs[] = {0.0, -0.0, 1e-6, -1e-6, 9e10, -9e10, 0x1p62, -0x1p62, 0x1p63, -0x1p63,
                       1e300, -1e300, std::nan(""), inf, -inf, 1.0, -1.0, 0.5, -2.5, 3.14159};
  struct Expected {
    double result;
    int valid;
  };
  struct Row {
    const char* formula;
    Expected at[std::size(xs)];
  };
  const Row rows[] = {
      {"2x^2", {{-0x1.9p+8, 1}, {-0x1.9p+8, 1}, {-0x1.9p+8, 1}, {-0x1p+1, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1.9p+8, 1}, {-0x1.9p+8, 1}, {-0x1.9p+8, 1}, {-0x1.b9p+8, 1}, {-0x1.8p+1, 1}, {-0x1.a44p+8, 1}, {-0x1.08p+3, 1}, {-0x1.0bc4302b40f67p+9, 1}, }},
      {"x", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 1}, {-0x1.4f46b04p+36, 1}, {0x1.4f46b04p+36, 1}, {-0x1p+62, 1}, {0x1p+62, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p+0, 1}, {0x1p+0, 1}, {-0x1p-1, 1}, {0x1.4p+1, 1}, {-0x1.921f4b1ee2435p+1, 1}, }},
      {"2x", {{-0x1.4p+4, 1}, {-0x1.4p+4, 1}, {-0x1.4p+4, 1}, {-0x1p+1, 1}, {-0x1.0e15635p+38, 1}, {0x1.4f46b03fep+36, 1}, {-0x1.558e460913dp+64, 1}, {0x1p+62, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1.4p+4, 1}, {-0x1.4p+4, 1}, {-0x1.4p+4, 1}, {-0x1.5p+4, 1}, {-0x1p+0, 1}, {-0x1.48p+4, 1}, {0x1p-1, 1}, {-0x1.7243e963dc487p+4, 1}, }},
      {"x(x)", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1.e7e4171c09c81p+72, 1}, {0x1.4f46b04p+37, 1}, {-0x1.158e460913dp+125, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1.6p+3, 1}, {0x1p+1, 1}, {-0x1p-1, 1}, {0x1.4p+2, 1}, {-0x1.921f644955b46p+1, 1}, }},
      {"sin2x", {{-0x1.d36cdf266ba49p-1, 1}, {-0x1.d36cdf266ba49p-1, 1}, {-0x1.d36cdf266ba49p-1, 1}, {-0x1.d18e757928e0dp-1, 1}, {0x1.9d8c2a454de7fp-1, 1}, {0x1.4f46b03ff1739p+36, 1}, {-0x1.652bd3c361134p-7, 1}, {0x1p+62, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1.d36cdf266ba49p-1, 1}, {-0x1.d36cdf266ba49p-1, 1}, {-0x1.d36cdf266ba49p-1, 1}, {-0x1.ac5d63886594bp-1, 1}, {0x1.7381d7dbf488p-4, 1}, {-0x1.fe5f30e7ff584p-1, 1}, {0x1.9738c5436b8fap+0, 1}, {0x1.d36cdf266ba49p-1, 1}, }},
      {"x_x", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, }},
      {"1-sin(x)", {{-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1.1148fd9fd36f8p-7, 1}, {-0x1.fddc1e7967cafp+0, 1}, {-0x1.b3f1e8e608073p+0, 1}, {-0x1.3035bd512ec6cp-2, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1.44a6223e18698p-3, 1}, {-0x1.d76a93f290abbp+0, 1}, {-0x1.0a8826aa8eb46p-1, 1}, {-0x1.9934acaff6d33p+0, 1}, {-0x1.fffeb074a771dp-1, 1}, }},
      {"tg(x)", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x1.ec2ce4649906dp+2, 1}, {-0x1.ec2ce4649906dp+2, 1}, {-0x1.f9fd36f7e3d1dp-1, 1}, {0x1.f9fd36f7e3d1dp-1, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1.8eb1c432ca57ap+0, 1}, {0x1.8eb1c432ca57ap+0, 1}, {-0x1.17b4a2339c0ecp-1, 1}, {-0x1.7e7967caea748p-1, 1}, {0x1.4f8b588e368f1p-17, 1}, }},
      {"ctg(x)", {{0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x1.0a4d2b2bfdb4dp-3, 1}, {-0x1.0a4d2b2bfdb4dp-3, 1}, {-0x1.0309e98dcdb38p+0, 1}, {0x1.0309e98dcdb38p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1.48c0053e2d624p-1, 1}, {0x1.48c0053e2d624p-1, 1}, {-0x1.d49a5657fb69ap+0, 1}, {-0x1.56b11c6d1e109p+0, 1}, {0x1.34b4f4ea4a8c1p+16, 1}, }},
      {"x^2", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p-2, 1}, {-0x1.9p+2, 1}, {-0x1.3bd31b9b66f93p+3, 1}, }},
      {"x^0.5", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1.24f8p+18, 1}, {0x0p+0, 0}, {-0x1p+31, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p+0, 1}, {0x0p+0, 0}, {-0x1.6a0902de00d1bp-1, 1}, {0x0p+0, 0}, {-0x1.c5bf487fcb924p+0, 1}, }},
      {"x^3", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p+0, 1}, {0x1p+0, 1}, {-0x1p-3, 1}, {0x1.f4p+3, 1}, {-0x1.f0182a9930be1p+4, 1}, }},
      {"x^_1", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p+0, 1}, {0x1p+0, 1}, {-0x1p+1, 1}, {0x1.999999999999ap-2, 1}, {-0x1.45f30e7ff583ap-2, 1}, }},
      {"2^x", {{-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+1, 1}, {-0x1p-1, 1}, {-0x1.6a09aaa3ad18dp+0, 1}, {-0x1.6a0663c74fb55p-3, 1}, {-0x1.1a6594af4f0d8p+3, 1}, }},
      {"x^x", {{-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x0p+0, 1}, {0x0p+0, 0}, {-0x0p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {0x1p+0, 1}, {-0x1.6a0902de00d1bp-1, 1}, {0x0p+0, 0}, {-0x1.23b079e59f2bbp+5, 1}, }},
      {"_2^x", {{-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x1p+0, 1}, {-0x1p+0, 1}, {-0x1p+0, 1}, {0x1p+1, 1}, {0x1p-1, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, }},
      {"|x|-x/2", {{-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1.4f46b04p+35, 1}, {-0x1.f6ea086p+36, 1}, {-0x1p+61, 1}, {-0x1.8p+62, 1}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {0x0p+0, 0}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x0p+0, 1}, {-0x1p-1, 1}, {-0x1.8p+0, 1}, {-0x1p-2, 1}, {-0x1.ep+1, 1}, {-0x1.921f4b1ee2435p+0, 1}, }},
  };
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < std::size(xs); ++i) {
      SCOPED_TRACE(std::string(row.formula) + " at x number " + std::to_string(i));
      const double result = Evaluate(row.formula, xs[i]);
      EXPECT_EQ(std::memcmp(&result, &row.at[i].result, sizeof result), 0)
          << std::hexfloat << result << " instead of " << row.at[i].result;
      EXPECT_EQ(g_valid, row.at[i].valid);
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

// Every x the painter uses, at every scale of the lists.
std::vector<double> PainterXs() {
  std::vector<double> xs;
  for (double scale : {0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}) {
    for (double p = -232; p <= 231; ++p) xs.push_back(p / (scale * 32));
  }
  return xs;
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
  // Repeats `piece` behind `start` as long as the formula stays within a slot's 94 characters.
  auto repeat = [](std::string start, const std::string& piece) {
    while (start.size() + piece.size() <= 94) start += piece;
    return start;
  };
  std::string nested = "(x)";
  while (nested.size() + 3 <= 94) nested = "(" + nested + "x)";
  const std::string formulas[] = {
      std::string(94, 'x'),
      "x" + std::string(93, '9'),
      repeat("x", "*x"),
      repeat("x", "^x"),
      repeat("ch43", "+ch43"),
      nested,
      repeat("9^9", "-9^9"),
      repeat("|x|", "x|x|"),
      repeat("-x", "-x"),
  };
  for (const std::string& formula : formulas) {
    ASSERT_LE(formula.size(), 94u);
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
