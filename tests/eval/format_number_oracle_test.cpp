// FormatNumber against the writer it replaced, kept here verbatim as the oracle: the digits of
// every number written into expression text must stay exactly as they were. The count of values
// can be raised with FX_FORMAT_ORACLE_VALUES (default 3 million).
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

namespace oracle {

int WriteUnsigned(std::uint64_t n, char* out) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

int WriteFractionDigits(double fraction, int decimals, char* out, int length) {
  for (int i = 0; i < decimals; ++i) {
    fraction *= 10.0;
    const int digit = static_cast<int>(fraction);
    out[length++] = static_cast<char>('0' + digit);
    fraction -= digit;
  }
  return length;
}

int WriteDecimal(double value, int decimals, char* out) {
  const auto whole = static_cast<std::int64_t>(value);
  int length = 0;
  if (value < 0) {
    out[length++] = '-';
    length += WriteUnsigned(static_cast<std::uint64_t>(-whole), out + length);
    value = -value;
  } else {
    length += WriteUnsigned(static_cast<std::uint64_t>(whole), out + length);
  }
  const double fraction = value - static_cast<double>(static_cast<std::int64_t>(value));
  if (fraction != 0.0) {
    out[length++] = '.';
    length = WriteFractionDigits(fraction, decimals, out, length);
    while (out[length - 1] == '0') --length;
    if (out[length - 1] == '.') --length;
  }
  out[length] = '\0';
  return length;
}

NumberText FormatNumber(double value) {
  NumberText result;
  if (!std::isfinite(value)) {
    result.text[0] = '0';
    result.text[1] = '\0';
    result.length = 1;
    return result;
  }
  if (std::fabs(value) >= 9223372036854775808.0) {
    g_valid = 0;
    result.text[0] = '0';
    result.text[1] = '\0';
    result.length = 1;
    return result;
  }
  result.length = WriteDecimal(value, 5, result.text);
  if (result.text[0] == '-') result.text[0] = '_';
  return result;
}

}  // namespace oracle

namespace {

long ValueCount() {
  const char* text = std::getenv("FX_FORMAT_ORACLE_VALUES");
  return text != nullptr ? std::atol(text) : 3000000;
}

// One value through both writers: same text, same length, same effect on g_valid.
void ExpectSame(double value) {
  g_valid = 1;
  const NumberText expected = oracle::FormatNumber(value);
  const unsigned char expectedValid = g_valid;
  g_valid = 1;
  const NumberText actual = FormatNumber(value);
  if (actual.length != expected.length || std::strcmp(actual.text, expected.text) != 0 ||
      g_valid != expectedValid) {
    FAIL() << std::hexfloat << value << ": " << actual.text << " instead of " << expected.text;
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
