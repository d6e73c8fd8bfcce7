#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "eval/evaluate.h"

namespace {

struct ReduceCase {
  const char* text;
  const char* result;
  int valid;
};

std::string Reduce(const char* text, int* valid) {
  char buffer[kWorkTextSize];
  std::strncpy(buffer, text, sizeof buffer - 1);
  buffer[sizeof buffer - 1] = '\0';
  g_valid = 1;
  ReduceExpression(buffer, sizeof buffer);
  *valid = g_valid;
  return buffer;
}

void ExpectReductions(const ReduceCase* begin, const ReduceCase* end) {
  for (const ReduceCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->text);
    int valid = -1;
    EXPECT_EQ(Reduce(c->text, &valid), c->result);
    EXPECT_EQ(valid, c->valid);
  }
}

#define EXPECT_TABLE(table) ExpectReductions(std::begin(table), std::end(table))

TEST(Reduction, OrderOfOperators) {
  const ReduceCase cases[] = {
      {"2^3^2", "64", 1}, {"2*3^2", "18", 1}, {"2+3*4", "14", 1}, {"8/2*2", "8", 1},
      {"8/2/2", "2", 1},  {"1-2-3", "-4", 1}, {"1-2*_3^2", "-17", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, SignsAndMarkers) {
  const ReduceCase cases[] = {
      {"-2^2", "-4", 1},  {"_2^2", "+4", 1},  {"1-_3^2", "-8", 1}, {"2*-3", "-6", 1},
      {"2-_3", "5", 1},   {"2+-3", "-1", 1},  {"2--3", "5", 1},    {"2__3", "5", 1},
      {"2*-_3", "6", 1},  {"2^-_1", "2", 1},  {"+-+-5", "+5", 1},  {"_5", "-5", 1},
      {"+5", "+5", 1},    {"5", "5", 1},      {"", "", 1},         {"-_5", "+5", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, EveryStepTruncatesToFiveDecimals) {
  const ReduceCase cases[] = {
      {"1/3*3", "0.99999", 1}, {"0.1+0.2", "0.3", 1}, {"2.675*1", "2.67499", 1},
      {"10/3-3", "0.33333", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, InvalidOperationsGoOn) {
  const ReduceCase cases[] = {
      {"1/0", "0", 0},     {"_8^3", "-512", 1}, {"_8^0.5", "+0", 0}, {"0^_1", "0", 1},
      {"1/0+5", "5", 0},   {"2+", "2", 1},      {"2^", "1", 1},      {"2/", "0", 0},
      {"9^99", "0", 0},    // 2^63 and more is written "0"
      {"2^62", "4611686018427387904", 1},  // a whole part past 32 bits survives
      {"2^40/2^39", "2", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, Groups) {
  const ReduceCase cases[] = {
      {"(1-3)*2", "-4", 1},  {"(_2)^2", "+4", 1},       {"2^(1/2)", "1.41421", 1},
      {"((2))", "2", 1},     {"|_2|", "+2", 1},         {"|3-5|", "+2", 1},
      {"-|_2|", "-2", 1},    {"3-|_2|", "1", 1},        {"|_0.5|-|0.5|", "+0", 1},
      {"||_3|-5|", "+2", 1}, {"|(_1-1)|", "+2", 1},     {"2(3)", "23", 1},
      {"3(_2)", "1", 1},     {"()", "", 1},             {"(2,3)", "2,3", 1},
      {"(2+3", "(5", 1},     {"3*|_2|", "6", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, Logarithm) {
  const ReduceCase cases[] = {
      {"log(2,8)", "3", 1},        {"log(2,0.5)", "-1", 1},  {"log(2,3)", "1.58496", 1},
      {"LOG(2,8)", "3", 1},        {"log(1,5)", "0", 0},     {"log(_2,8)", "0", 0},
      {"log(2,0)", "0", 0},        {"log(2,_8)", "0", 0},    {"2log(2,8)", "23", 1},
      {"sin(log(2,8))", "0.14112", 1}, {"log(1+1,2*4)", "3", 1}, {"log(2,(2^3))", "3", 1},
      {"log(2,3,4)", "1.58496", 1},
  };
  EXPECT_TABLE(cases);
}

TEST(Reduction, NamedFunctions) {
  const ReduceCase cases[] = {
      {"sin0.5", "0.47942", 1},     {"cos0.5", "0.87758", 1},     {"tg1", "1.5574", 1},
      {"ctg1", "0.64209", 1},       {"sgn_2", "-1", 1},           {"sgn3", "1", 1},
      {"sgn0", "0", 1},             {"lg2", "0.30102", 1},        {"lg100", "2", 1},
      {"ln2", "0.69314", 1},        {"arcsin0.5", "0.52359", 1},  {"arcsin1", "1.57079", 1},
      {"arccos0.5", "1.04719", 1},  {"arccos_1", "3.14159", 1},   {"arctg1", "0.78539", 1},
      {"arcctg0", "1.57079", 1},    {"arcctg_1", "-0.78539", 1},  {"arcctg_0", "-1.57079", 1},
      {"sh1", "1.1752", 1},         {"sh_1", "-1.1752", 1},       {"ch1", "1.54308", 1},
      {"th1", "0.76159", 1},        {"cth1", "1.31303", 1},       {"SIN0.5", "0.47942", 1},
      {"ArcSin0.5", "0.52359", 1},  {"sin_0.5", "-0.47942", 1},   {"sin-0.5", "-0.47942", 1},
      {"-sin0.5", "-0.47942", 1},   {"sin-_0.5", "0.47942", 1},   {"sincos0.5", "0.76919", 1},
      {"sin0.5^2", "0.22984", 1},   {"2^sin0.5", "1.39418", 1},   {"2sin0.5", "20.47942", 1},
      {"ln0", "0", 0},              {"lg_1", "0", 0},             {"arcsin2", "0", 0},
      {"arccos_1.5", "0", 0},       {"ctg0", "0", 0},             {"tg0", "0", 1},
      {"cth0", "0", 1},             {"sin*2", "0", 1},            {"sin(2", "0", 1},
  };
  EXPECT_TABLE(cases);
}

// Where e^|v| overflows, th and cth are ±1 instead of an undefined quotient.
TEST(Reduction, HyperbolicQuotientsBeyondOverflow) {
  const ReduceCase cases[] = {
      {"th800", "1", 1},  {"th_800", "-1", 1}, {"cth800", "1", 1}, {"cth_710", "-1", 1},
      {"th709", "1", 1},  {"sh800", "0", 1},   {"ch_800", "0", 1},
  };
  EXPECT_TABLE(cases);
}

// Texts whose outcome the evaluator decides: each ends the reduction as invalid.
TEST(Reduction, MalformedTextsEndInvalid) {
  const char* texts[] = {"*+2",  "(+2",   "(_2+3", "|_2+3", "2)",    "2|x|", "log(8)",
                         "log|2|", "y",   "sqrt4", "E",     "arcsh1", "sin",  "sin^2",
                         "2+sin", "x",    "log(8)+(2,3)"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    int valid = -1;
    Reduce(text, &valid);
    EXPECT_EQ(valid, 0);
  }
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
