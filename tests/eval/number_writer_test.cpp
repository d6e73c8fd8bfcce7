// The number writers against the one oracle of the tests, the reference evaluator's writer, which
// follows the writing procedure in plain double arithmetic (integer part, then each decimal by a
// multiplication by 10, cut): the digits of every number written into expression text, and of
// every coordinate, must be exactly those. The count of values can be raised with
// FX_FORMAT_ORACLE_VALUES (default 3 million).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "tests/eval/reference_evaluator.h"


namespace {

long ValueCount() {
  const char* text = std::getenv("FX_FORMAT_ORACLE_VALUES");
  return text != nullptr ? std::atol(text) : 3000000;
}

// One value through both writers: same text, same length, same effect on g_valid.
void ExpectSame(double value) {
  reference::g_valid = 1;
  const std::string expected = reference::FormatNumber(value);
  g_valid = 1;
  const NumberText actual = FormatNumber(value);
  if (std::string(actual.text, static_cast<std::size_t>(actual.length)) != expected ||
      std::strlen(actual.text) != expected.size() || g_valid != reference::g_valid) {
    FAIL() << std::hexfloat << value << ": " << actual.text << " instead of " << expected;
  }
}

// A value that reads back from five-decimal text, such as every intermediate result.
double FiveDecimalValue(std::mt19937_64& random) {
  std::uniform_int_distribution<std::int64_t> digits(-1000000000000, 1000000000000);
  std::uniform_int_distribution<int> scale(0, 12);
  return static_cast<double>(digits(random) >> scale(random)) / 1e5;
}

TEST(FormatNumberOracle, EdgeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1e-300, -1e-300, 4.9e-324, 1e-5, 9.99999e-6,
                           0.99999, 0.999999, 0.9999999999999999, 2.675, 100.1, 1.05, 1.0 / 3,
                           2147483647.5, 9223372036854774784.0, 9223372036854775808.0, 1e300,
                           -1e300, inf, -inf, std::nan(""), 0x1p-49, 3 * 0x1p-49, 1 - 0x1p-49,
                           0x1p52 + 0.5, 0x1p53, 12.000001, -0.000001, 1.0 / 96};
  for (const double value : values) {
    ExpectSame(value);
    ExpectSame(-value);
  }
}

// Values of every magnitude below 2^63, for both writers: the coordinate writer's integer part
// stops at 2^31, beyond which it writes "0".
TEST(FormatNumberOracle, BothWritersAgreeOnAnyMagnitude) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> magnitude(-12, 62);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  for (int i = 0; i < 1000000; ++i) {
    double value;
    if (i % 4 == 0) {  // any bit pattern that is finite and below 2^63
      const std::uint64_t bits = anyBits(random);
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) continue;
    } else {
      value = std::ldexp(unit(random), magnitude(random)) * (i % 3 == 0 ? -1 : 1);
      if (i % 5 == 0) value = std::trunc(value * 100000) / 100000;  // texts read back
    }
    ASSERT_EQ(FormatNumber(value).text, reference::FormatNumber(value)) << std::hexfloat << value;
    char coordinate[15];
    FormatCoordinate(value, coordinate);
    const bool fits = std::fabs(value) < 2147483648.0;
    ASSERT_EQ(coordinate, fits ? reference::FormatCoordinate(value) : "0")
        << std::hexfloat << value;
  }
}

TEST(FormatNumberOracle, ManyValuesAgree) {
  std::mt19937_64 random(20261214);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  std::uniform_int_distribution<int> ulps(-80, 80);
  std::uniform_int_distribution<int> exponent(-40, 64);
  std::uniform_real_distribution<double> unit(0, 1);
  const long count = ValueCount();
  for (long i = 0; i < count; ++i) {
    double value = 0;
    switch (i % 6) {
      case 0: {  // any bit pattern: NaN, infinities, subnormals and huge values included
        const std::uint64_t bits = anyBits(random);
        std::memcpy(&value, &bits, sizeof value);
        break;
      }
      case 1:  // five-decimal numbers a few units in the last place off
        value = FiveDecimalValue(random);
        for (int n = i % 12 == 1 ? ulps(random) : ulps(random) / 20; n != 0;
             n += n > 0 ? -1 : 1) {
          value = std::nextafter(value, n > 0 ? 1e300 : -1e300);
        }
        break;
      case 2:  // sums of them, as the sum step forms them
        value = FiveDecimalValue(random) + FiveDecimalValue(random);
        break;
      case 3:  // products and quotients of them
        value = FiveDecimalValue(random) * (FiveDecimalValue(random) / 1e4);
        break;
      case 4:
        value = FiveDecimalValue(random) / (FiveDecimalValue(random) + 0.5);
        break;
      default:  // any magnitude
        value = std::ldexp(unit(random), exponent(random)) * (i % 4 == 1 ? -1 : 1);
        break;
    }
    ExpectSame(value);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
