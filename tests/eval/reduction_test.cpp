// The documented reductions, in one table of rows grouped by the rule they show. Every row is
// checked twice: the evaluator must give its final text and flag, and so must the reference
// evaluator (tests/eval/reference_evaluator.h), which follows the rules step by step, so a row
// states what the rules give and not only what the code happens to give. Where the rules leave
// the outcome open (kOpen), the reference says so and the evaluator must clear g_valid.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/syntax.h"
#include "tests/eval/reference_evaluator.h"

namespace {

constexpr int kOpen = -1;

struct Row {
  const char* input;
  const char* text;  // the final form
  int valid;         // the flag afterwards, or kOpen
};

void CheckRows(const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    SCOPED_TRACE(std::string("\"") + row->input + "\"");
    char ours[kWorkTextSize];
    std::strncpy(ours, row->input, sizeof ours - 1);
    ours[sizeof ours - 1] = '\0';
    g_valid = 1;
    ReduceExpression(ours, sizeof ours);

    std::string reference = row->input;
    reference::g_valid = 1;
    bool undecided = false;
    try {
      reference::ReduceExpression(reference);
    } catch (const reference::Undecided&) {
      undecided = true;
    }

    if (row->valid == kOpen) {
      EXPECT_TRUE(undecided) << "the reference decides it: \"" << reference << "\"";
      EXPECT_EQ(g_valid, 0) << "an open case must clear g_valid; ours gives \"" << ours << "\"";
      continue;
    }
    ASSERT_FALSE(undecided);
    EXPECT_EQ(reference, row->text) << "the reference";
    EXPECT_EQ(reference::g_valid, row->valid) << "the reference";
    EXPECT_STREQ(ours, row->text);
    EXPECT_EQ(g_valid, row->valid);
  }
}

#define CHECK_ROWS(rows) CheckRows(std::begin(rows), std::end(rows))

// '^' before '*' and '/' before '+', '-' and '_'; within a level the leftmost operator first, so
// powers too go from left to right.
TEST(Reduction, OrderOfOperators) {
  const Row rows[] = {
      {"2^3^2", "64", 1},  // (2^3)^2
      {"2*3^2", "18", 1},     {"2+3*4", "14", 1},   {"8/2*2", "8", 1},
      {"8/2/2", "2", 1},      {"1-2-3", "-4", 1},   {"1-2*_3^2", "-17", 1},
      {"2^40/2^39", "2", 1},
  };
  CHECK_ROWS(rows);
}

// "_" is a number's own minus and binds tighter than '^'; '-' is an operator. Pairs of signs fold
// ("+-" is "-", "--" and "__" are "+"), "-_" is a plus sign, and a leading "_" of the final form
// becomes "-" while a leading "+" stays.
TEST(Reduction, SignsAndMarkers) {
  const Row rows[] = {
      {"-2^2", "-4", 1},  {"_2^2", "+4", 1},   {"1-_3^2", "-8", 1}, {"2*-3", "-6", 1},
      {"2-_3", "5", 1},   {"2+-3", "-1", 1},   {"2--3", "5", 1},    {"2__3", "5", 1},
      {"2*-_3", "6", 1},  {"2^-_1", "2", 1},   {"+-+-5", "+5", 1},  {"+-+-", "+", 1},
      {"_5", "-5", 1},    {"+5", "+5", 1},     {"5", "5", 1},       {"", "", 1},
      {"-_5", "+5", 1},
  };
  CHECK_ROWS(rows);
}

// Every result is written back with five decimals, cut and never rounded, from the double that
// the operation gives: 2.675 is stored just below itself.
TEST(Reduction, EveryStepTruncatesToFiveDecimals) {
  const Row rows[] = {
      {"1/3*3", "0.99999", 1}, {"0.1+0.2", "0.3", 1}, {"2.675*1", "2.67499", 1},
      {"10/3-3", "0.33333", 1},
  };
  CHECK_ROWS(rows);
}

// An operation without a sound result clears the flag and the reduction goes on with what the
// arithmetic gave; an infinite or undefined value is written "0", a magnitude of 2^63 or more too
// (and clears the flag). A missing right operand reads as 0.
TEST(Reduction, InvalidOperationsGoOn) {
  const Row rows[] = {
      {"1/0", "0", 0},        {"1/0+5", "5", 0},
      {"_8^3", "-512", 1},    // a whole exponent: a negative base is fine
      {"_8^0.5", "+0", 0},    // a fractional one is not
      {"0^_1", "0", 1},       // infinite, written "0", but no invalid operation
      {"2+", "2", 1},         {"2^", "1", 1},       {"2/", "0", 0},
      {"9^99", "0", 0},       {"9^9^9", "0", 0},
      {"2^62", "4611686018427387904", 1},  // a whole part past 32 bits survives
      {"_2^3000000000", "+0", 0},   // beyond a 32-bit exponent, no longer "whole"
      {"_2^_2147483648", "+0", 1},  {"_2^2147483647", "+0", 1},
  };
  CHECK_ROWS(rows);
}

// A group's contents are reduced alone and take its place: brackets keep the sign, bars give the
// magnitude. A number in front joins the contents' digits ("2(3)" is 23), and an unclosed '(' stays.
TEST(Reduction, Groups) {
  const Row rows[] = {
      {"(1-3)*2", "-4", 1},  {"(_2)^2", "+4", 1},   {"2^(1/2)", "1.41421", 1},
      {"((2))", "2", 1},     {"|_2|", "+2", 1},     {"|3-5|", "+2", 1},
      {"-|_2|", "-2", 1},    {"3-|_2|", "1", 1},    {"|_0.5|-|0.5|", "+0", 1},
      {"||_3|-5|", "+2", 1}, {"|(_1-1)|", "+2", 1}, {"2(3)", "23", 1},
      {"3(_2)", "1", 1},     {"()", "", 1},         {"(2,3)", "2,3", 1},
      {"(2+3", "(5", 1},     {"3*|_2|", "6", 1},
  };
  CHECK_ROWS(rows);
}

// log(a,b) is ln b / ln a, each argument reduced first; a third argument is ignored. Base 1, a
// base or an argument of 0 or less are invalid.
TEST(Reduction, Logarithm) {
  const Row rows[] = {
      {"log(2,8)", "3", 1},         {"log(2,0.5)", "-1", 1},     {"log(2,3)", "1.58496", 1},
      {"LOG(2,8)", "3", 1},         {"log(1,5)", "0", 0},        {"log(_2,8)", "0", 0},
      {"log(2,0)", "0", 0},         {"log(2,_8)", "0", 0},       {"2log(2,8)", "23", 1},
      {"sin(log(2,8))", "0.14112", 1}, {"log(1+1,2*4)", "3", 1}, {"log(2,(2^3))", "3", 1},
      {"log(2,(0.5))", "-1", 1},    {"log(2^3,8*8)", "2", 1},    {"log(2,3,4)", "1.58496", 1},
  };
  CHECK_ROWS(rows);
}

// Every function and operator of the syntax, with results worked out by hand from what it is
// (with mpmath, at the double that the text reads, cut to five decimals), not with the
// evaluator's formulas: at a few arguments of either sign, and on both sides of every edge of its
// domain. A new function or operator needs its rows here, domain edges included.
struct HandComputed {
  const char* name;  // a function's name or an operator's character
  std::vector<Row> rows;
};

const HandComputed kHandComputed[] = {
    {"sin", {{"sin0.5", "0.47942", 1}, {"sin_0.5", "-0.47942", 1}, {"sin2", "0.90929", 1},
             {"sin0", "0", 1}}},
    {"cos", {{"cos0.5", "0.87758", 1}, {"cos2", "-0.41614", 1}, {"cos0", "1", 1},
             {"cos3.14159", "-0.99999", 1}}},
    // tan is undefined only where cos is 0, which no double reaches: next to pi/2 it is large.
    {"tg", {{"tg1", "1.5574", 1}, {"tg_1", "-1.5574", 1}, {"tg2", "-2.18503", 1},
            {"tg0", "0", 1}, {"tg1.5707963", "37320539.63435", 1}}},
    {"ctg", {{"ctg1", "0.64209", 1}, {"ctg_1", "-0.64209", 1}, {"ctg2", "-0.45765", 1},
             {"ctg3.14159", "-376847.99756", 1}, {"ctg0", "0", 0}, {"ctg_0", "0", 0}}},
    {"sgn", {{"sgn_2", "-1", 1}, {"sgn3", "1", 1}, {"sgn0", "0", 1}, {"sgn0.00001", "1", 1},
             {"sgn_0.00001", "-1", 1}}},
    {"lg", {{"lg100", "2", 1}, {"lg2", "0.30102", 1}, {"lg0.5", "-0.30102", 1}, {"lg1", "0", 1},
            {"lg0.00002", "-4.69897", 1}, {"lg0", "0", 0}, {"lg_0.00001", "0", 0},
            {"lg_1", "0", 0}}},
    {"ln", {{"ln2", "0.69314", 1}, {"ln1", "0", 1}, {"ln0.00001", "-11.51292", 1},
            {"ln0", "0", 0}, {"ln_0.00001", "0", 0}}},
    {"sh", {{"sh1", "1.1752", 1}, {"sh_1", "-1.1752", 1}, {"sh2", "3.62686", 1}, {"sh0", "0", 1}}},
    {"ch", {{"ch0", "1", 1}, {"ch1", "1.54308", 1}, {"ch_1", "1.54308", 1}, {"ch2", "3.76219", 1}}},
    {"th",
     {{"th1", "0.76159", 1}, {"th_1", "-0.76159", 1}, {"th0", "0", 1}, {"th2", "0.96402", 1}}},
    // cth at 0 is infinite, which is written "0" and is no invalid operation.
    {"cth", {{"cth1", "1.31303", 1}, {"cth_1", "-1.31303", 1}, {"cth2", "1.03731", 1},
             {"cth0", "0", 1}}},
    {"arcsin", {{"arcsin0.5", "0.52359", 1}, {"arcsin1", "1.57079", 1},
                {"arcsin_1", "-1.57079", 1}, {"arcsin1.00001", "0", 0},
                {"arcsin_1.00001", "0", 0}}},
    {"arccos", {{"arccos0.5", "1.04719", 1}, {"arccos1", "0", 1}, {"arccos_1", "3.14159", 1},
                {"arccos1.00001", "0", 0}, {"arccos_1.00001", "0", 0}}},
    {"arctg", {{"arctg1", "0.78539", 1}, {"arctg_1", "-0.78539", 1}, {"arctg0", "0", 1},
               {"arctg100000", "1.57078", 1}}},
    // arcctg v is arctg 1/v: at 0 the sign of the zero decides.
    {"arcctg", {{"arcctg1", "0.78539", 1}, {"arcctg_1", "-0.78539", 1}, {"arcctg2", "0.46364", 1},
                {"arcctg0", "1.57079", 1}, {"arcctg_0", "-1.57079", 1}}},
    {"+", {{"2+3", "5", 1}, {"0.1+0.2", "0.3", 1}, {"_2.5+1", "-1.5", 1}}},
    {"-", {{"5-7", "-2", 1}, {"1-2-3", "-4", 1}, {"2.5-0.5", "2", 1}}},
    {"*", {{"2*3", "6", 1}, {"_2*3", "-6", 1}, {"0.5*0.5", "0.25", 1}, {"3*0", "0", 1}}},
    {"/", {{"7/2", "3.5", 1}, {"1/3", "0.33333", 1}, {"1/_2", "-0.5", 1}, {"0/5", "0", 1},
           {"1/0", "0", 0}, {"_1/0", "+0", 0}}},
    // A negative base takes only a whole exponent of 32 bits.
    {"^", {{"2^3", "8", 1}, {"2^0.5", "1.41421", 1}, {"2^_1", "0.5", 1}, {"0^0.5", "0", 1},
           {"_8^3", "-512", 1}, {"_8^0.5", "+0", 0}, {"_1^2147483647", "-1", 1},
           {"_1^2147483648", "+1", 0}, {"_1^_2147483648", "+1", 1},
           {"_1^_2147483649", "-1", 0}}},
    // '_' behind a number is the steps' own minus.
    {"_", {{"5_7", "-2", 1}, {"1_2_3", "-4", 1}, {"0.5_0.25", "0.25", 1}}},
};

TEST(Reduction, HandComputedRowsOfEveryFunctionAndOperator) {
  for (const HandComputed& h : kHandComputed) {
    SCOPED_TRACE(h.name);
    for (const Row& row : h.rows) {
      EXPECT_NE(std::string(row.input).find(h.name), std::string::npos) << row.input;
    }
    CheckRows(h.rows.data(), h.rows.data() + h.rows.size());
  }
}

// The generated tests compare the evaluator with the reference, which computes as the evaluator
// does; only the rows above say what a computation is. So every name and every operator of the
// syntax table needs its rows there.
TEST(Reduction, EveryNameAndOperatorOfTheSyntaxHasHandComputedRows) {
  std::set<std::string> covered;
  for (const HandComputed& h : kHandComputed) {
    if (!h.rows.empty()) covered.insert(h.name);
  }
  for (const FunctionRow& f : kFunctions) {
    EXPECT_EQ(covered.count(std::string(f.name)), 1u) << "no hand-computed rows for " << f.name;
  }
  for (const OperatorRow& op : kOperators) {
    EXPECT_EQ(covered.count(std::string(1, op.symbol)), 1u)
        << "no hand-computed rows for " << op.symbol;
  }
}

// A name (any case) applies to the number behind it, after at most one sign ("-_" is a plus
// sign); a letter run is recognised by the longest name that ends it, so "sincos" is sin(cos).
// Functions come before every operator.
TEST(Reduction, NamedFunctions) {
  const Row rows[] = {
      {"SIN0.5", "0.47942", 1},     {"ArcSin0.5", "0.52359", 1},  {"Cth1", "1.31303", 1},
      {"sin-0.5", "-0.47942", 1},   {"-sin0.5", "-0.47942", 1},   {"sin-_0.5", "0.47942", 1},
      {"sincos0.5", "0.76919", 1},  {"sin0.5^2", "0.22984", 1},   {"2^sin0.5", "1.39418", 1},
      {"2sin0.5", "20.47942", 1},   {"arcctg1ctg1", "0.785390.64209", 1},  // joined as digits
      {"sin*2", "0", 1},            // no number behind the name: the argument reads 0
      {"sin(2", "0", 1},            // the same, before the unclosed '(' is reached
  };
  CHECK_ROWS(rows);
}

// Where e^|v| overflows, th and cth are the sign of v instead of an undefined quotient; sh and
// ch are then infinite and written "0".
TEST(Reduction, HyperbolicQuotientsBeyondOverflow) {
  const Row rows[] = {
      {"th800", "1", 1},  {"th_800", "-1", 1}, {"cth800", "1", 1}, {"cth_710", "-1", 1},
      {"cth_800", "-1", 1}, {"th709", "1", 1}, {"sh800", "0", 1},  {"ch_800", "0", 1},
  };
  CHECK_ROWS(rows);
}

// Texts that no step can take apart (an operator without a left operand, a closing character
// with nothing to open it, "log" without two arguments, an unknown name or one with nothing
// behind it): the rules leave them open, and the evaluator ends them invalid.
TEST(Reduction, CasesLeftOpenEndInvalid) {
  const Row rows[] = {
      {"*+2", nullptr, kOpen},    {"(+2", nullptr, kOpen},     {"(_2+3", nullptr, kOpen},
      {"|_2+3", nullptr, kOpen},  {"2)", nullptr, kOpen},      {"2|x|", nullptr, kOpen},
      {"2|3|", nullptr, kOpen},   {"1+|2", nullptr, kOpen},    {"log(8)", nullptr, kOpen},
      {"log|2|", nullptr, kOpen}, {"log|8|", nullptr, kOpen},  {"log8", nullptr, kOpen},
      {"log(8)+(2,3)", nullptr, kOpen}, {"y", nullptr, kOpen}, {"x", nullptr, kOpen},
      {"E", nullptr, kOpen},      {"sqrt4", nullptr, kOpen},   {"arcsh1", nullptr, kOpen},
      {"arcarctg1", nullptr, kOpen}, {"xarcsin1", nullptr, kOpen}, {"sin", nullptr, kOpen},
      {"sin^2", nullptr, kOpen},  {"2+sin", nullptr, kOpen},
  };
  CHECK_ROWS(rows);
}

TEST(Reduction, GrowingTextBeyondItsBufferIsInvalid) {
  char buffer[16];
  std::memset(buffer, 'Z', sizeof buffer);
  std::memcpy(buffer, "9^9*9^9", 8);
  g_valid = 1;
  ReduceExpression(buffer, 8);
  EXPECT_EQ(g_valid, 0);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(buffer[i], 'Z') << i;  // nothing past the 8 bytes given
}

}  // namespace
