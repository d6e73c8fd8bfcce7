/*
 * Pins the conversion between doubles and the evaluator's number text in both directions. The
 * writers and the plain reader are checked against literal expectations, while the faster readers
 * used inside expression text are checked against the general one, since they must agree with it
 * bit for bit. The validity flag g_valid is global and outlives a call, so a test that checks it
 * sets it to 1 first. One test repeats writing, reading and a whole reduction under a comma
 * locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/text_scan.h"

namespace {

// One value with both of its texts: FormatNumber marks a minus with '_' and keeps up to five
// decimals, FormatCoordinate writes '-' and keeps up to two.
struct WriteCase {
  double value;
  const char* number;      // FormatNumber
  const char* coordinate;  // FormatCoordinate
};

// Decimals are cut, never rounded: 2/3 ends in 0.66666, and 100.1, stored just below itself, gives
// 100.09999. A negative value keeps its sign even when all its decimals are cut, so -0.004 is "-0"
// as a coordinate, but -0.0 is not below zero and gives "0".
const WriteCase kWriteCases[] = {
    {0.0, "0", "0"},
    {-0.0, "0", "0"},
    {3, "3", "3"},
    {-3, "_3", "-3"},
    {10, "10", "10"},
    {2.5, "2.5", "2.5"},
    {-2.5, "_2.5", "-2.5"},
    {-0.5, "_0.5", "-0.5"},
    {0.1, "0.1", "0.1"},
    {1.0 / 3, "0.33333", "0.33"},
    {2.0 / 3, "0.66666", "0.66"},
    {1.0 / 7, "0.14285", "0.14"},
    {2.675, "2.67499", "2.67"},
    {100.1, "100.09999", "100.09"},
    {1.05, "1.05", "1.05"},
    {1.0 / 96, "0.01041", "0.01"},
    {-1.0 / 96, "_0.01041", "-0.01"},
    {-7.25, "_7.25", "-7.25"},
    {-7.21875, "_7.21875", "-7.21"},
    {0.000019, "0.00001", "0"},
    {0.000001, "0", "0"},
    {12.000001, "12", "12"},
    {-0.000001, "_0", "-0"},
    {-0.004, "_0.004", "-0"},
    {2147483647.5, "2147483647.5", "2147483647.5"},
    // Beyond a 32-bit integer part the whole part is still written exactly.
    {4294967296.25, "4294967296.25", "0"},
    {-9007199254740993.0, "_9007199254740992", "0"},
    {9223372036854774784.0, "9223372036854774784", "0"},
    {-2147483647.99, "_2147483647.99", "-2147483647.99"},  // the longest coordinate
};

TEST(NumberText, WritesTruncatedDecimals) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.number);
    g_valid = 1;
    const NumberText text = FormatNumber(c.value);
    EXPECT_STREQ(text.text, c.number);
    EXPECT_EQ(text.length, static_cast<int>(std::string(c.number).size()));
    EXPECT_EQ(g_valid, 1);
    // Exactly enough for the longest coordinate: "-2147483647.99" has 14 characters, plus the
    // terminator.
    char coordinate[15];
    FormatCoordinate(c.value, coordinate);
    EXPECT_STREQ(coordinate, c.coordinate);
  }
}

// Unlike a finite value that is too large, a non-finite one is written "0" without clearing the
// flag.
TEST(NumberText, NonFiniteIsZeroAndKeepsValidity) {
  const double values[] = {std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double value : values) {
    g_valid = 1;
    EXPECT_STREQ(FormatNumber(value).text, "0");
    EXPECT_EQ(g_valid, 1);
    char coordinate[15];
    FormatCoordinate(value, coordinate);
    EXPECT_STREQ(coordinate, "0");
  }
}

TEST(NumberText, MagnitudeFrom2To63IsZeroAndInvalid) {
  // The bound is inclusive on both sides: -2^63 is refused too, although a signed 64-bit integer
  // could hold it.
  for (double value : {9223372036854775808.0, -9223372036854775808.0, 1e300}) {
    g_valid = 1;
    EXPECT_STREQ(FormatNumber(value).text, "0");
    EXPECT_EQ(g_valid, 0);
  }
}

TEST(NumberText, LongestTextFitsItsBuffer) {
  // Doubles of this size lie 1024 apart, so the added 0.5 is lost and the text is a sign and 19
  // digits.
  const NumberText text = FormatNumber(-9223372036854774784.0 + 0.5);
  EXPECT_LE(text.length, static_cast<int>(kNumberTextMax));
  // The largest magnitude that still has a fraction: from 2^52 on, doubles are whole numbers.
  EXPECT_STREQ(FormatNumber(-4503599627370495.5).text, "_4503599627370495.5");
}

// Reading takes at most one sign, skips no blanks, knows no exponent and ends at the first
// character that cannot continue the number, so "1e5" is 1. Without digits the result is 0.
TEST(NumberText, Reads) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"_2.5", -2.5}, {"2.719", 2.719}, {"+4", 4},     {"", 0},          {"-17", -17},
      {"1.2.3", 1.2}, {".5", 0.5},      {"5.", 5},     {"abc", 0},       {"_", 0},
      {"3,4)", 3},    {"12x", 12},      {"1e5", 1},    {"  7", 0},       {"_ 7", 0},  {"\t7", 0},
      {"-.", 0},      {"+_2", 0},       {"0.1", 0.1},  {"00012.50", 12.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadNumber(c.text), c.value);
  }
  // Zero and minus zero compare equal, so only the sign bit shows that "_0" keeps its minus and a
  // lone "_" does not.
  EXPECT_TRUE(std::signbit(ReadNumber("_0")));
  EXPECT_FALSE(std::signbit(ReadNumber("_")));
  EXPECT_TRUE(std::isinf(ReadNumber(std::string(400, '9').c_str())));
}

// A locale with a decimal comma must change neither writing nor reading nor evaluating.
TEST(NumberText, IgnoresTheProcessLocale) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << chosen;
  EXPECT_STREQ(FormatNumber(-2.5).text, "_2.5");
  char coordinate[15];
  FormatCoordinate(-1.0 / 96, coordinate);
  EXPECT_STREQ(coordinate, "-0.01");
  EXPECT_EQ(ReadNumber("2.5"), 2.5);
  EXPECT_EQ(ReadNumber(std::string(400, '9').c_str()), HUGE_VAL);  // the out-of-range path
  // The sine is cut to 0.47942, the product 0.095884 to 0.09588, and adding 0.1 gives 0.19588.
  char text[kWorkTextSize] = "0.1+0.2*sin0.5";
  g_valid = 1;
  ReduceExpression(text, sizeof text);
  EXPECT_STREQ(text, "0.19588");
  // The locale belongs to the whole process, so later tests would inherit it.
  std::setlocale(LC_ALL, "C");
}

}  // namespace

namespace {

// ReadRun and ReadNumberAt read number text inside expression text, where the character behind
// a number is always there and is no number character; ReadRunBackward reads a left operand
// from its end. They must give ReadNumberIn's value to the bit, and stop where its number ends.
// Returns the value; stop receives the offset where ReadRun stopped.
double ReadBoth(const std::string& number, char behind, std::size_t* stop = nullptr) {
  const std::string text = number + behind;
  const char* begin = text.c_str();
  const double general = ReadNumberIn(begin, begin + number.size());
  const double fast = ReadNumberAt(begin);
  // Compared as bytes because == would accept 0 for minus zero.
  EXPECT_EQ(std::memcmp(&general, &fast, sizeof general), 0)
      << '"' << number << "\" " << std::hexfloat << general << " " << fast;
  // Used as an offset of 0 or 1. The empty check matters: strchr also finds the terminator, so an
  // empty number would otherwise count as signed.
  const std::size_t sign = !number.empty() && std::strchr("_-+", number[0]) != nullptr;
  const char* end = begin + number.size();
  const char* start;
  bool digits;
  const double backward = ReadRunBackward(begin, end, start, digits);
  // The backward reader leaves the sign to its caller, so its value is compared with a general
  // reading that starts behind the sign.
  const double unsignedValue = ReadNumberIn(begin + sign, end);
  EXPECT_EQ(std::memcmp(&backward, &unsignedValue, sizeof backward), 0)
      << '"' << number << "\" backward " << std::hexfloat << backward;
  EXPECT_EQ(start, begin + sign) << number;
  // Tells a real 0 from a lone "." or an empty operand, which also read as 0.
  EXPECT_EQ(digits, number.find_first_of("0123456789") != std::string::npos) << number;
  if (stop != nullptr) {
    const char* runEnd;
    // ReadRun starts behind the sign and is told whether the number is negative. Only its end is
    // used here, counted from the start of the text with the sign included: 4 for "_2.5".
    ReadRun(begin + sign, sign != 0 && number[0] != '+', runEnd);
    *stop = static_cast<std::size_t>(runEnd - begin);
  }
  return fast;
}

TEST(NumberText, RunReaderAgreesWithTheGeneralReader) {
  const struct {
    const char* text;
    std::size_t stop;  // where the reading stops: behind the digits, or at a second '.'
  } cases[] = {
      {"2.5", 3},    {"_2.5", 4},  {"-0", 2},   {"+7", 2},     {"1.2.3", 3},  {".5", 2},
      {"5.", 2},     {".", 1},     {"", 0},     {"_", 1},      {"00012.50", 8},
      {"9007199254740993", 16},    {"12345678901234567890", 20},  {"0.1234567890123456789012", 24},
      {"99999999999999999999999.5", 25},  {"1.00000000000000000000000001", 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (char behind : {'\0', ')', '|', ',', '*', '_', '-', 'x'}) {
      std::size_t stop = 0;
      ReadBoth(c.text, behind, &stop);
      EXPECT_EQ(stop, c.stop);
    }
  }
  EXPECT_TRUE(std::isinf(ReadBoth(std::string(400, '9'), ')')));

  // Generated texts: a sign or none, runs of digits of any length around a '.', sometimes a
  // second '.', leading zeros and nines; FX_READER_TEXTS raises the count (default 300,000).
  const char* count = std::getenv("FX_READER_TEXTS");
  const long texts = count != nullptr ? std::atol(count) : 300000;
  // The fixed seed makes a failing text come up again on the next run.
  std::mt19937_64 random(1214);
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> choice(0, 7);
  for (long i = 0; i < texts; ++i) {
    std::string text;
    // Three of the eight choices give a sign, the other five none.
    const int sign = choice(random);
    if (sign < 3) text += "_-+"[sign];
    // One filler digit per text; choices 0 and 7 both pick '0', so zeros are favoured.
    const char fill = "0912345"[choice(random) % 7];
    auto digits = [&](int n) {
      for (int k = 0; k < n; ++k) {
        // About a quarter of the digits are the filler, the rest are random.
        text += choice(random) < 2 ? fill : static_cast<char>('0' + digit(random));
      }
    };
    // Half the texts get at most 7 whole digits, the others up to 24, more than a double can hold
    // exactly.
    digits(length(random) % (choice(random) < 4 ? 8 : 25));
    if (choice(random) < 6) {
      text += '.';
      digits(length(random) % (choice(random) < 5 ? 6 : 25));
      if (choice(random) == 0) {
        text += '.';
        digits(length(random) % 4);
      }
    }
    // The literal starts with a real '\0', so its seven characters take turns, the end of the text
    // among them.
    ReadBoth(text, "\0)|,*+_"[i % 7]);
    // Stops at the first disagreement instead of reporting it for every remaining text.
    if (HasFailure()) break;
  }
}

}  // namespace
