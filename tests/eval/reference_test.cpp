// Differential tests: the evaluator against the plain oracle in reference_evaluator.cpp, on the
// documented examples and on many generated formulas. Where the rules leave the outcome open the
// oracle says "undecided", and the evaluator then has to clear g_valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/syntax.h"
#include "formulas/formula_list.h"
#include "tests/eval/painter_xs.h"
#include "tests/eval/reference_evaluator.h"

namespace {

// EvaluateOurs overwrites this entry of g_formulas on each call.
constexpr int kSlot = 7;

std::string Hex(double value) {
  char buffer[64];
  // 17 significant digits identify a double uniquely, and %a shows its bits exactly, so two values
  // that look alike in short form can be told apart in a failure message.
  std::snprintf(buffer, sizeof buffer, "%.17g (%a)", value, value);
  return buffer;
}

// Control and non-ASCII characters as escapes, so a failing text can be pasted back.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // A plain char may be negative. Without the cast a byte such as 0xe9 would widen to a negative
    // int and print as more than two hexadecimal digits.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      out += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", u);
      out += code;
    }
  }
  return out;
}

// Compares representations because == would take 0.0 and -0.0 for equal, and the sign of zero is
// part of the expected results.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- Running both sides -----------------------------------------------------------------------

struct Outcome {
  // Only the functions that run the oracle set this flag and the next; for the evaluator both stay
  // false.
  bool undecided = false;
  bool outgrew = false;  // some text passed the evaluator's documented capacity
  std::string text;
  unsigned char valid = 1;
  double value = 0;
};

Outcome ReduceReference(const std::string& input) {
  Outcome out;
  // ReduceExpression never sets the flag back to 1, so it is done here. The length record must
  // also start from 0, or an earlier long text would make this one count as outgrown.
  reference::g_valid = 1;
  reference::g_longestText = 0;
  out.text = input;
  try {
    reference::ReduceExpression(out.text);
  } catch (const reference::Undecided&) {
    // The text is left half reduced in this case. The comparisons look at undecided before they
    // look at the text.
    out.undecided = true;
  }
  out.valid = reference::g_valid;
  // The comparison is >= because a buffer of kWorkTextSize bytes also has to hold the terminator,
  // which leaves room for one character less.
  out.outgrew = reference::g_longestText >= kWorkTextSize;
  return out;
}

Outcome ReduceOurs(const std::string& input) {
  static char buffer[kWorkTextSize];
  Outcome out;
  // Checked before the copy, which would otherwise write past the buffer. ADD_FAILURE does not
  // stop the test, so an empty outcome is returned.
  if (input.size() >= kWorkTextSize) {
    ADD_FAILURE() << "input too long for the work text: " << input.size();
    return out;
  }
  // The extra byte copies the terminator of c_str().
  std::memcpy(buffer, input.c_str(), input.size() + 1);
  g_valid = 1;
  ReduceExpression(buffer, kWorkTextSize);
  out.text = buffer;
  out.valid = g_valid;
  return out;
}

Outcome EvaluateReference(const std::string& formula, double x,
                          reference::EvaluationTrace* trace = nullptr) {
  Outcome out;
  // Only the length needs a reset here, since reference::Evaluate sets its validity flag itself.
  reference::g_longestText = 0;
  try {
    out.value = reference::Evaluate(formula, x, trace);
  } catch (const reference::Undecided&) {
    out.undecided = true;
  }
  out.valid = reference::g_valid;
  out.outgrew = reference::g_longestText >= kWorkTextSize;
  return out;
}

Outcome EvaluateOurs(const std::string& formula, double x) {
  Outcome out;
  // The evaluator takes its formula from a global slot, so the text is stored and the slot
  // selected before the call. A formula that does not fit would be cut by snprintf and then differ
  // from the one given to the oracle.
  std::snprintf(g_formulas[kSlot], kFormulaSlotSize, "%s", formula.c_str());
  g_currentFormula = kSlot;
  out.value = EvaluateFormula(x);
  out.valid = g_valid;
  return out;
}

// Empty when both sides agree; otherwise what differs.
std::string CompareReductions(const std::string& input) {
  const Outcome ref = ReduceReference(input);
  const Outcome ours = ReduceOurs(input);
  // Where the oracle is undecided or a text outgrew the capacity, a cleared flag is all that is
  // asked, and the texts may differ.
  if ((ref.undecided || ref.outgrew) && ours.valid == 0) return "";
  // An outgrown but decided case passes this test and is compared in full below: if the evaluator
  // still claims validity, it has to have the right text.
  if (ref.undecided) {
    return "undecided, but ours keeps g_valid 1 and gives \"" + Escaped(ours.text) + "\"";
  }
  if (ref.text == ours.text && ref.valid == ours.valid) return "";
  return "reference \"" + Escaped(ref.text) + "\" valid " + std::to_string(ref.valid) +
         ", ours \"" + Escaped(ours.text) + "\" valid " + std::to_string(ours.valid);
}

std::string CompareEvaluations(const std::string& formula, double x) {
  const Outcome ref = EvaluateReference(formula, x);
  const Outcome ours = EvaluateOurs(formula, x);
  // Here the value must be exactly +0.0 as well; a -0.0 with a cleared flag is reported.
  if ((ref.undecided || ref.outgrew) && ours.valid == 0 && SameBits(ours.value, 0.0)) return "";
  if (ref.undecided) return "undecided, but ours gives " + Hex(ours.value);
  if (SameBits(ref.value, ours.value) && ref.valid == ours.valid) return "";
  return "reference " + Hex(ref.value) + " valid " + std::to_string(ref.valid) + ", ours " +
         Hex(ours.value) + " valid " + std::to_string(ours.valid);
}

// Greedy shrinking of a failing input: drop runs of up to six characters while it still fails.
std::string Shrink(std::string input, const std::function<bool(const std::string&)>& fails) {
  // Long runs are tried first to get rid of large parts quickly. The passes repeat until one
  // removes nothing, because one cut can make another possible.
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t run = 6; run >= 1; --run) {
      for (std::size_t i = 0; i + run <= input.size();) {
        std::string shorter = input;
        shorter.erase(i, run);
        // After a successful cut i stays where it is, as the following characters have moved down
        // to it. The predicate runs many times and must give the same answer for the same text.
        if (fails(shorter)) {
          input = shorter;
          progress = true;
        } else {
          ++i;
        }
      }
    }
  }
  return input;
}

// ---- Number text ------------------------------------------------------------------------------

struct NumberCase {
  double value;
  const char* number;      // FormatNumber, or nullptr where the oracle alone decides
  const char* coordinate;  // FormatCoordinate, likewise
  unsigned char valid;     // g_valid after FormatNumber
};

std::string OurNumber(double value) {
  const NumberText t = FormatNumber(value);
  // Built from the length, so a wrong length field shows up as a wrong text.
  return std::string(t.text, static_cast<std::size_t>(t.length));
}

std::string OurCoordinate(double value) {
  char out[32];
  // Filled with a visible character so that a stray zero byte in the buffer cannot pass for the
  // terminator.
  std::memset(out, '#', sizeof out);
  FormatCoordinate(value, out);
  // The longest coordinate is like "-2147483647.99": 14 characters and the terminator make 15
  // bytes.
  EXPECT_NE(std::memchr(out, '\0', 15), nullptr) << "no terminator within 15 bytes";
  return out;
}

void CheckNumber(double value) {
  SCOPED_TRACE(Hex(value));
  // Two separate flags are in play, reference::g_valid and the evaluator's own g_valid. Each is
  // set to 1 before its side runs, since formatting only clears it.
  reference::g_valid = 1;
  const std::string ref = reference::FormatNumber(value);
  const unsigned char refValid = reference::g_valid;
  g_valid = 1;
  EXPECT_EQ(OurNumber(value), ref);
  EXPECT_EQ(g_valid, refValid);
  // From 2^31 on the oracle throws, which abandons the comparison. The evaluator is then run alone
  // to check that it still terminates its text.
  try {
    EXPECT_EQ(OurCoordinate(value), reference::FormatCoordinate(value));
  } catch (const reference::Undecided&) {
    OurCoordinate(value);  // the terminator check alone
  }
}

TEST(ReferenceNumberText, DocumentedValuesAndTheIntegerLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The literals pin the oracle itself, and CheckNumber then holds the evaluator to the oracle.
  // 9223372036854774784 is 2^63 - 1024, the largest double below the limit, so it and its
  // successor test both sides of it.
  const NumberCase cases[] = {
      {0.0, "0", "0", 1}, {-0.0, "0", "0", 1}, {3, "3", "3", 1}, {-3, "_3", "-3", 1},
      {10, "10", "10", 1}, {2.5, "2.5", "2.5", 1}, {-2.5, "_2.5", "-2.5", 1},
      {-0.5, "_0.5", "-0.5", 1}, {0.1, "0.1", "0.1", 1}, {1.0 / 3, "0.33333", "0.33", 1},
      {2.0 / 3, "0.66666", "0.66", 1}, {1.0 / 7, "0.14285", "0.14", 1},
      {2.675, "2.67499", "2.67", 1}, {100.1, "100.09999", "100.09", 1},
      {1.05, "1.05", "1.05", 1}, {1.0 / 96, "0.01041", nullptr, 1},
      {-1.0 / 96, "_0.01041", "-0.01", 1}, {-7.25, "_7.25", nullptr, 1},
      {-7.21875, "_7.21875", "-7.21", 1}, {0.000019, "0.00001", "0", 1},
      {0.000001, "0", nullptr, 1}, {12.000001, "12", nullptr, 1}, {-0.000001, "_0", nullptr, 1},
      {-0.004, nullptr, "-0", 1}, {2147483647.5, "2147483647.5", nullptr, 1},
      // The integer part is exact up to 2^63; beyond it the value is written "0" and invalid.
      {2147483648.0, "2147483648", nullptr, 1}, {-2147483648.75, "_2147483648.75", nullptr, 1},
      {1e15 + 0.5, "1000000000000000.5", nullptr, 1},
      {9223372036854774784.0, "9223372036854774784", nullptr, 1},
      {9223372036854775808.0, "0", nullptr, 0}, {-9223372036854775808.0, "0", nullptr, 0},
      {1e300, "0", nullptr, 0}, {inf, "0", "0", 1}, {-inf, "0", "0", 1}, {nan, "0", "0", 1}};
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(Hex(c.value));
    // Reset for each case, as the values beyond the limit leave the flag cleared.
    reference::g_valid = 1;
    if (c.number) {
      EXPECT_EQ(reference::FormatNumber(c.value), c.number);
      EXPECT_EQ(reference::g_valid, c.valid);
    }
    if (c.coordinate) {
      EXPECT_EQ(reference::FormatCoordinate(c.value), c.coordinate);
    }
    CheckNumber(c.value);
  }
}

TEST(ReferenceNumberText, GeneratedValuesAgree) {
  // The fixed seed repeats the same sequence in every run, so a failure can be reproduced.
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // Magnitudes reach up to 2^70, past both 2^31 and 2^63, so the throwing and the flag-clearing
  // paths are met too.
  std::uniform_int_distribution<int> exponent(-8, 70);
  for (int i = 0; i < 20000; ++i) {
    CheckNumber(unit(rng) * std::ldexp(1.0, exponent(rng)));
  }
  // The divisors are 8, 16, 96 and 224. The first two give fractions that end, the others mostly
  // ones that do not, such as 1/96, where truncation matters.
  for (int p = -232; p <= 231; ++p) {
    for (double s : {0.25, 0.5, 3.0, 7.0}) CheckNumber(p / (s * 32));
  }
  // Random bit patterns also reach subnormal and huge values, and can give infinities and NaNs.
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 5000; ++i) {
    double value;
    const std::uint64_t b = bits(rng);
    std::memcpy(&value, &b, sizeof value);
    CheckNumber(value);
  }
}

TEST(ReferenceNumberText, ReadNumberAgreesOnDocumentedAndGeneratedTexts) {
  // "-0" and "_0" must keep the negative sign of zero, while "_" and "-." hold no digit and give
  // plain 0.
  const struct { const char* text; double value; } cases[] = {
      {"_2.5", -2.5}, {"2.719", 2.719}, {"+4", 4}, {"", 0}, {"1.2.3", 1.2}, {"abc", 0},
      {"1e5", 1}, {"_", 0}, {"__5", 0}, {"inf", 0}, {"0x1A", 0}, {".5", 0.5},
      {"5.", 5}, {"-0", -0.0}, {"_0", -0.0}, {"12|3", 12}, {"-.", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The oracle is checked against the literal first, then the evaluator against the oracle.
    EXPECT_TRUE(SameBits(reference::ReadNumber(c.text), c.value));
    EXPECT_TRUE(SameBits(ReadNumber(c.text), reference::ReadNumber(c.text)))
        << Hex(ReadNumber(c.text));
  }
  // The point is repeated to make a second point in one text frequent, which is where reading has
  // to stop.
  const std::string alphabet = "0123456789..._+-exE|(";
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 9, so the empty text is included.
    std::string text(rng() % 10, ' ');
    for (char& ch : text) ch = alphabet[rng() % alphabet.size()];
    SCOPED_TRACE("\"" + Escaped(text) + "\"");
    EXPECT_TRUE(SameBits(ReadNumber(text.c_str()), reference::ReadNumber(text)))
        << Hex(ReadNumber(text.c_str())) << " against " << Hex(reference::ReadNumber(text));
  }
}

// Once a disagreement: the evaluator skipped white space in front of a number, as atof does. A
// number is the longest leading part made of a sign, digits and one '.', and a function's
// argument whose first character is no sign, digit or '.' reads as 0. White space other than the
// blank can reach a stored formula (only blanks are removed from it).
TEST(ReferenceAgreement, WhiteSpaceInFrontOfANumberIsNoPartOfIt) {
  for (const char* text : {" 5", "\t5", "\n5", "\v5", "\f5", "\r5"}) {
    EXPECT_TRUE(SameBits(ReadNumber(text), reference::ReadNumber(text)))
        << "\"" << Escaped(text) << "\": ours " << Hex(ReadNumber(text)) << ", reference "
        << Hex(reference::ReadNumber(text));
  }
  for (const char* input : {"sin 5", "sin\t0.5"}) {
    EXPECT_EQ(CompareReductions(input), "") << Escaped(input);
  }
  // No step applies to this text, so it stays as it is and reads as 0. The oracle's value is
  // therefore -0.0.
  EXPECT_EQ(CompareEvaluations("\t5", 0), "");
  EXPECT_EQ(CompareEvaluations("sin\tx", 1), "");
}

// The documented reductions are one table in reduction_test.cpp, checked against both.

// ---- Formula instantiation --------------------------------------------------------------------

TEST(ReferenceEvaluation, DocumentedFormulas) {
  // Expected values are negated, as Evaluate returns -F(x). Each intermediate number is truncated
  // text: "X*PI" at 2 computes 2*3.142, stored just below 6.284, and gives -6.28399. A NaN or
  // infinite x is written "0" and stays valid, while 1e19 is finite but too large and does not.
  const struct { const char* formula; double x; double value; unsigned char valid; } cases[] = {
      {"x^2", -7.25, -52.5625, 1}, {"2x", 0.5, -20.5, 1}, {"2pi", 0, -23.142, 1},
      {"px", 1, -3.142, 1}, {"2p", 0, -23.142, 1}, {"e", 0, -2.719, 1},
      {"1/x", 0, 0.0, 0}, {"", 3, -0.0, 1}, {"x", -0.25, 0.25, 1}, {"x^2", 1, -1, 1},
      {"x^2", 0.03125, -0.00097, 1}, {"X*PI", 2, -6.28399, 1}, {"x", 1e19, 0.0, 0},
      {"x", std::nan(""), -0.0, 1}, {"x+1", HUGE_VAL, -1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " at " + Hex(c.x));
    const Outcome ref = EvaluateReference(c.formula, c.x);
    // Stops the test here, because the value of an undecided outcome means nothing.
    ASSERT_FALSE(ref.undecided);
    EXPECT_TRUE(SameBits(ref.value, c.value)) << Hex(ref.value);
    EXPECT_EQ(ref.valid, c.valid);
    EXPECT_EQ(CompareEvaluations(c.formula, c.x), "");
  }
  // Only the lower-case e is a constant, so "E" remains as a letter run that matches no name.
  EXPECT_TRUE(EvaluateReference("E", 0).undecided);
  EXPECT_EQ(CompareEvaluations("E", 0), "");
}

TEST(ReferenceEvaluation, PlotSweepsOfTypicalFormulas) {
  const char* const formulas[] = {
      "x^2", "1-2*x^2", "sin(x)", "1/x", "ln(x)", "log(2,x)", "|x|-1", "x^x", "sgn(x)*x^0.5",
      "arcsin(x/2)", "th(x*100)", "cth(x)", "2^x", "arcctg(x)", "e^(-x^2)", "sin(x)^2+cos(x)^2",
      "log(x,2)", "|x-1|*|x+1|", "tg(pi*x)", "sh(x)/ch(x)-th(x)"};
  const std::vector<double> xs = PainterXs();
  for (const char* formula : formulas) {
    int failures = 0;
    for (double x : xs) {
      const std::string diff = CompareEvaluations(formula, x);
      // All failures are counted, but only the first three are printed for each formula, so one
      // broken formula does not flood the output.
      if (!diff.empty() && ++failures <= 3) {
        ADD_FAILURE() << "\"" << formula << "\" at x = " << Hex(x) << ": " << diff;
      }
    }
    EXPECT_EQ(failures, 0) << formula;
  }
}

std::string Repeated(const std::string& piece, int count, const std::string& between) {
  // The piece appears at least once, even for a count of 0. Fifty "x" joined by "+" make 50 + 49 =
  // 99 characters.
  std::string out = piece;
  for (int i = 1; i < count; ++i) out += between + piece;
  return out;
}

// Texts far beyond the 99 characters of a scratch text; past the documented capacity of the
// work text the evaluator may only clear g_valid.
TEST(ReferenceEvaluation, LongFormulasAndTexts) {
  const std::string formulas[] = {
      Repeated("x", 50, "+"), "(" + Repeated("x", 48, "*") + ")",
      "|" + Repeated("x", 48, "-") + "|", "log(" + Repeated("x", 22, "+") + "," +
      Repeated("x", 23, "*") + ")", std::string(45, '(') + "x" + std::string(45, ')'),
      Repeated("sin(", 19, "") + "x" + std::string(19, ')'), Repeated("x/3", 24, "+")};
  const std::vector<double> xs = PainterXs();
  for (const std::string& formula : formulas) {
    // Keeps this list within the 99 characters intended for formulas; longer texts go to
    // ReduceExpression directly below.
    ASSERT_LE(formula.size(), 99u);
    int failures = 0;
    // Takes every seventh x, since each of these formulas needs many reduction steps.
    for (std::size_t i = 0; i < xs.size(); i += 7) {
      const std::string diff = CompareEvaluations(formula, xs[i]);
      if (!diff.empty() && ++failures <= 3) {
        ADD_FAILURE() << "\"" << formula << "\" at x = " << Hex(xs[i]) << ": " << diff;
      }
    }
  }
  // The powers make the last text grow past the work text's capacity.
  const std::string texts[] = {Repeated("1", 600, "+"), "(" + Repeated("1/3", 40, "+") + ")",
                               Repeated("_7.21875", 300, "*"), Repeated("9^19", 300, "+")};
  for (const std::string& text : texts) {
    EXPECT_EQ(CompareReductions(text), "") << text.substr(0, 40) << "...";
  }
  // Makes sure the capacity case was really met. Powers go before sums, so all 300 are written out
  // first: each "9^19" of 4 characters becomes 19 digits, close to 6000 characters in all.
  EXPECT_TRUE(ReduceReference(texts[3]).outgrew);
}

// ---- Generated formulas -----------------------------------------------------------------------

// Mostly well-formed formulas over the whole syntax, with some token soup and small mutations so
// that malformed texts and the cases left open are met as well.
class FormulaGenerator {
 public:
  explicit FormulaGenerator(std::uint64_t seed) : rng_(seed) {}

  std::string Next() {
    for (;;) {
      std::string f = Chance(0.2) ? Soup() : Expression(3);
      if (Chance(0.1)) Mutate(f);
      // A formula that is too long is drawn again instead of being cut, so its structure stays
      // whole.
      if (f.size() <= kLongestFormula) return f;
    }
  }

 private:
  // Gives the alphabet test below access to the private Name and Operator.
  friend class GeneratorAlphabet;
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  // The callers must not pass 0, which would be a division by zero.
  std::size_t Pick(std::size_t n) { return rng_() % n; }

  std::string Number() {
    // Spellings that random digits seldom or never give: no digit before or after the point, two
    // points, and a value at the last decimal kept.
    static const char* const kFixed[] = {"0.5", "2.25", "1.05", "100.1", "0.00001", "99999",
                                         "7.21875", ".5", "3.", "1.2.3", "0", "1"};
    if (Chance(0.3)) return kFixed[Pick(std::size(kFixed))];
    std::string n = std::to_string(Pick(Chance(0.7) ? 10 : 1000));
    // The decimals are a plain number from 0 to 99, so there is no leading zero: 5 gives ".5",
    // never ".05".
    if (Chance(0.3)) n += "." + std::to_string(Pick(100));
    return n;
  }

  // Every operator the evaluator knows (syntax.h); the last one, '_', the steps' own minus sign,
  // only rarely.
  std::string Operator() {
    // The draw below leaves out the last row by its position, so the table order matters. If
    // another operator moved to the end, it would become the rare one unnoticed.
    static_assert(std::end(kOperators)[-1].symbol == '_', "'_' is the last operator");
    constexpr std::size_t kCount = std::size(kOperators);
    return std::string(1, kOperators[Pick(Chance(0.05) ? kCount : kCount - 1)].symbol);
  }

  // Every function the evaluator knows (syntax.h), in any case.
  std::string Name() {
    std::string name(kFunctions[Pick(kFunctionCount)].name);
    for (char& c : name) {
      // The shift to upper case is right only for letters from 'a' to 'z', so the table's names
      // have to be lower case.
      if (Chance(0.2)) c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
  }

  std::string Atom(int depth) {
    // At depth 0 only the first four kinds are possible. They do not nest, and the other kinds
    // pass on depth - 1, so the recursion ends.
    const int kind = static_cast<int>(Pick(depth > 0 ? 10 : 4));
    switch (kind) {
      case 0: return Number();
      case 1: return Chance(0.85) ? "x" : "X";
      case 2: return Chance(0.5) ? Number() : (Chance(0.5) ? "e" : "pi");
      // A number directly in front of x or pi gets no operator, so the digits run together when x
      // is written in.
      case 3: return Chance(0.5) ? "x" : Number() + (Chance(0.5) ? "x" : "pi");
      case 4: case 5: return "(" + Expression(depth - 1) + ")";
      case 6: return "|" + Expression(depth - 1) + "|";
      // The argument need not be in parentheses, so names also stand directly before numbers,
      // signs or other names.
      case 7: case 8: return Name() + Sign(0.1) + Atom(depth - 1);
      default:
        return std::string(Chance(0.8) ? "log(" : "LoG(") + Expression(depth - 1) + "," +
               Expression(depth - 1) + ")";
    }
  }

  std::string Sign(double p) {
    // Repeating "-" makes it the most frequent choice. "-_" and "--" lead into the sign folding
    // and the special handling of "-_".
    static const char* const kSigns[] = {"-", "-", "-", "_", "+", "-_", "--"};
    return Chance(p) ? kSigns[Pick(std::size(kSigns))] : "";
  }

  std::string Expression(int depth) {
    std::string e = Sign(0.15) + Atom(depth);
    // Up to three further terms when nesting is allowed, at most one at depth 0, which keeps the
    // length in check.
    const std::size_t terms = Pick(depth > 0 ? 4 : 2);
    for (std::size_t i = 0; i < terms; ++i) e += Operator() + Sign(0.1) + Atom(depth);
    return e;
  }

  std::string Soup() {
    static const char* const kTokens[] = {
        "x", "e", "pi", "2", "0.5", "_", "+", "-", "*", "/", "^", "(", ")", "|", ",",
        "log(", "sin", "ArcCtg", "cth", "sgn", "3", "10", "ln", "E", "p"};
    std::string s;
    // One to twenty tokens in any order, so brackets rarely match and operators often lack an
    // operand.
    for (std::size_t n = 1 + Pick(20); n > 0; --n) s += kTokens[Pick(std::size(kTokens))];
    return s;
  }

  void Mutate(std::string& f) {
    // The brackets, backslash and backquote lie between 'Z' and 'a': the oracle does not count
    // them as letters, yet they can continue a letter run. The last character is a byte outside
    // ASCII.
    static const std::string kChars = "()|,+-*/^_.0123456789xepsinlgE#[]`\\{}~\xe9";
    // Pick needs at least one position to choose from.
    if (f.empty()) return;
    const std::size_t at = Pick(f.size());
    switch (Pick(3)) {
      case 0: f.erase(at, 1); break;
      case 1: f.insert(at, 1, kChars[Pick(kChars.size())]); break;
      default: f[at] = kChars[Pick(kChars.size())]; break;
    }
  }

  std::mt19937_64 rng_;
};

double ArbitraryX(std::mt19937_64& rng) {
  // Negative zero, values that vanish in five decimals, values around and above 2^31, and
  // fractions whose stored form lies off the decimal one.
  static const double kUnusual[] = {0.0, -0.0, 1e-7, -1e-7, 2147483647.5, 3e9, -1e12, 1e15,
                                    0.1, -2.675, 100.1};
  if (rng() % 10 == 0) return kUnusual[rng() % std::size(kUnusual)];
  return std::uniform_real_distribution<double>(-60.0, 60.0)(rng);
}

struct Tally {
  int cases = 0, undecided = 0, invalid = 0, failures = 0;
};

void Report(Tally& tally, const std::string& what, const std::string& diff,
            const std::function<bool(const std::string&)>& fails, const std::string& input) {
  // Every failure is counted, but only the first ten are shrunk and printed, because shrinking
  // evaluates both sides many times.
  if (++tally.failures > 10) return;
  ADD_FAILURE() << Escaped(what) << ": " << diff << "\n  smallest failing text: \""
                << Escaped(Shrink(input, fails)) << "\"";
}

// Each formula is evaluated at a few x (mostly the painter's, some arbitrary); its instantiated
// text is also reduced directly, so every case checks the final text as well as the value.
TEST(ReferenceEvaluation, GeneratedFormulasAgree) {
  constexpr int kFormulas = 50000;
  constexpr int kXsPerFormula = 4;
  FormulaGenerator generator(0x5eed);
  std::mt19937_64 rng(42);
  const std::vector<double> painter = PainterXs();
  Tally tally;
  for (int i = 0; i < kFormulas; ++i) {
    const std::string formula = generator.Next();
    for (int k = 0; k < kXsPerFormula; ++k) {
      // One x in five is arbitrary, the rest come from the painter's list.
      const double x = rng() % 5 == 0 ? ArbitraryX(rng) : painter[rng() % painter.size()];
      reference::EvaluationTrace trace;
      // Run here for the trace and the statistics. The instantiated text is filled in even when
      // the outcome is undecided, so it can be reduced below.
      const Outcome ref = EvaluateReference(formula, x, &trace);
      ++tally.cases;
      tally.undecided += ref.undecided;
      // Undecided cases are left out, so the two counts do not overlap.
      tally.invalid += !ref.undecided && !ref.valid;
      const std::string evaluation = CompareEvaluations(formula, x);
      if (!evaluation.empty()) {
        Report(tally, "\"" + formula + "\" at x = " + Hex(x), evaluation,
               [x](const std::string& f) { return !CompareEvaluations(f, x).empty(); }, formula);
      }
      // An invalid evaluation gives 0.0 whatever the text was, so only this comparison shows
      // whether both sides arrived at the same text.
      const std::string reduction = CompareReductions(trace.instantiated);
      if (!reduction.empty()) {
        Report(tally, "reducing \"" + trace.instantiated + "\"", reduction,
               [](const std::string& t) { return !CompareReductions(t).empty(); },
               trace.instantiated);
      }
    }
  }
  // The counts go into the test report and show how much of the run was undecided or invalid.
  RecordProperty("cases", tally.cases);
  RecordProperty("undecided", tally.undecided);
  RecordProperty("invalid", tally.invalid);
  EXPECT_EQ(tally.failures, 0);
}

// The generator draws its names and operators from the evaluator's tables, and the oracle knows
// the same names: a function or an operator added to the syntax is generated and checked.
class GeneratorAlphabet {
 public:
  static std::set<std::string> Names(FormulaGenerator& g, int draws) {
    std::set<std::string> names;
    for (int i = 0; i < draws; ++i) {
      std::string name = g.Name();
      // Undoes the random capitals of Name, so each function is collected once.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names.insert(name);
    }
    return names;
  }
  static std::set<std::string> Operators(FormulaGenerator& g, int draws) {
    std::set<std::string> operators;
    // A set can only miss an operator through too few draws, so the count has to suit the rarest
    // one.
    for (int i = 0; i < draws; ++i) operators.insert(g.Operator());
    return operators;
  }
};

TEST(ReferenceEvaluation, GeneratorAndOracleKnowEveryFunctionAndOperator) {
  std::set<std::string> names;
  // These are the evaluator's own tables. The oracle's tables are hidden in its source file and
  // are reached through Functions() and Operators().
  for (const FunctionRow& f : kFunctions) names.insert(std::string(f.name));
  std::set<std::string> oracleNames;
  for (const reference::Function& f : reference::Functions()) oracleNames.insert(f.name);
  EXPECT_EQ(oracleNames, names) << "the reference evaluator needs a row for every function";

  // The operators at their steps: the reference's steps and the product's, in the same order.
  const reference::Step kSteps[] = {reference::Step::kPower, reference::Step::kProduct,
                                    reference::Step::kSum};
  std::set<std::string> operators;
  std::set<std::pair<char, int>> atSteps;
  for (const OperatorRow& op : kOperators) {
    operators.insert(std::string(1, op.symbol));
    atSteps.insert({op.symbol, static_cast<int>(op.step)});
  }
  std::set<std::pair<char, int>> oracleAtSteps;
  for (const reference::Operator& op : reference::Operators()) {
    // Translates the oracle's step into the evaluator's number: the position in kSteps plus
    // kPowerStep. A product operator has position 1 and becomes kPowerStep + 1. This needs the
    // evaluator's steps to be consecutive, in the order power, product, sum.
    oracleAtSteps.insert({op.symbol, static_cast<int>(std::find(std::begin(kSteps),
                                                                std::end(kSteps), op.step) -
                                                      kSteps) + kPowerStep});
  }
  EXPECT_EQ(oracleAtSteps, atSteps) << "the reference evaluator needs a row for every operator";
  FormulaGenerator generator(1);
  EXPECT_EQ(GeneratorAlphabet::Names(generator, 5000), names);
  // The rarest operator is '_', drawn with a chance of 0.05 divided by the number of operators.
  // With six of them that is 1 in 120, or about 40 times in 5000 draws.
  EXPECT_EQ(GeneratorAlphabet::Operators(generator, 5000), operators);
}

}  // namespace
