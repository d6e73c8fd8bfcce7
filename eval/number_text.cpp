#include "eval/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "eval/evaluate.h"
#include "eval/text_scan.h"

namespace {

// 2^63: the first magnitude whose integer part no longer fits a 64-bit signed integer.
constexpr double kIntegerLimit = 9223372036854775808.0;
// 2^31: the same for a 32-bit signed integer.
constexpr double kCoordinateLimit = 2147483648.0;

// "00" to "99".
struct DigitPairs {
  char text[200] = {};
  constexpr DigitPairs() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes the decimal digits of n (n >= 0) at out; returns the number of characters.
int WriteUnsigned(std::uint64_t n, char* out) {
  if (n < 10) {
    out[0] = static_cast<char>('0' + n);
    return 1;
  }
  if (n < 100) {
    std::memcpy(out, kDigitPairs.text + 2 * n, 2);
    return 2;
  }
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

// Fraction digits as the double arithmetic gives them: `decimals` times, multiply by 10 (one
// rounding), append the integer part and keep the rest (exact). Digits are cut, never rounded.
int WriteFractionDigits(double fraction, int decimals, char* out, int length) {
  for (int i = 0; i < decimals; ++i) {
    fraction *= 10.0;
    const int digit = static_cast<int>(fraction);
    out[length++] = static_cast<char>('0' + digit);
    fraction -= digit;
  }
  return length;
}

// The five fraction digits that WriteFractionDigits gives, mostly from one product. The loop's
// digits are the integer part of a value within 1e-11 of fraction x 1e5 (five roundings, each at
// most 2^-50, scaled by the digits still to come), and the product lies within 7.3e-12 of it: more
// than 1e-10 from an integer, the two integer parts agree. A fraction that is a multiple of 2^-49
// makes every step of the loop exact, so its digits are an exact integer quotient. Otherwise
// (close to an integer) the loop itself decides.
int FiveFractionDigits(double fraction) {
  const double product = fraction * 1e5;
  const int digits = static_cast<int>(product);
  const double apart = product - digits;  // exact: the product is below 1e5
  if (apart > 1e-10 && apart < 1.0 - 1e-10) return digits;
  const double scaled = fraction * 0x1p49;  // exact: a power of two
  if (scaled == std::trunc(scaled)) {
    // fraction x 1e5 = scaled x 3125 / 2^44, and scaled x 3125 < 2^61.
    return static_cast<int>((static_cast<std::uint64_t>(scaled) * 3125) >> 44);
  }
  char loop[5];
  WriteFractionDigits(fraction, 5, loop, 0);
  int value = 0;
  for (const char c : loop) value = value * 10 + (c - '0');
  return value;
}

// Appends '.' and `digits` (below 1e5) as five decimals without trailing zeros; nothing when
// all five are zero.
int AppendFiveDecimals(int digits, char* out, int length) {
  if (digits == 0) return length;
  const int high = digits / 100;
  const int low = digits - high * 100;
  const int first = high / 100;
  char* p = out + length;
  p[0] = '.';
  p[1] = static_cast<char>('0' + first);
  std::memcpy(p + 2, kDigitPairs.text + 2 * (high - first * 100), 2);
  std::memcpy(p + 4, kDigitPairs.text + 2 * low, 2);
  length += 6;
  while (out[length - 1] == '0') --length;
  return length;
}

// The writing procedure shared by both writers: integer part truncated toward zero, then up to
// `decimals` digits, each cut (never rounded), trailing zeros and a bare '.' dropped. The value
// is finite and below 2^63 in magnitude. `minus` marks a negative value. Returns the length; out
// has room for 27 bytes.
int WriteDecimal(double value, int decimals, char minus, char* out) {
  const auto whole = static_cast<std::int64_t>(value);
  int length = 0;
  if (value < 0) {
    out[length++] = minus;  // also "-0" when -1 < value < 0: the integer part is then 0
    length += WriteUnsigned(static_cast<std::uint64_t>(-whole), out + length);
  } else {
    length += WriteUnsigned(static_cast<std::uint64_t>(whole), out + length);
  }
  // The magnitude's fraction; the difference is exact, as whole is the value truncated.
  const double fraction = std::fabs(value - static_cast<double>(whole));
  if (fraction != 0.0) {
    if (decimals == 5) {
      length = AppendFiveDecimals(FiveFractionDigits(fraction), out, length);
    } else {
      out[length++] = '.';
      length = WriteFractionDigits(fraction, decimals, out, length);
      while (out[length - 1] == '0') --length;
      if (out[length - 1] == '.') --length;
    }
  }
  out[length] = '\0';
  return length;
}

// The "C" locale, made when the program starts so that reading never allocates.
const locale_t kCLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));

// The "C" locale's conversion of a number that does not fit a double's range (a very long run
// of digits): the standard conversion gives an infinite value or the nearest subnormal.
double ReadOutOfRange(const char* begin, const char* end) {
  char copy[1200];
  const std::size_t length =
      std::min<std::size_t>(static_cast<std::size_t>(end - begin), sizeof copy - 1);
  std::memcpy(copy, begin, length);
  copy[length] = '\0';
  return strtod_l(copy, nullptr, kCLocale);
}

}  // namespace

double ReadLongDecimal(const char* begin, const char* end) {
  double value = 0.0;
  const auto parsed = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (parsed.ec == std::errc::result_out_of_range) value = ReadOutOfRange(begin, end);
  return value;
}

NumberText FormatNumber(double value) {
  NumberText result;
  if (std::fabs(value) < kIntegerLimit) {
    result.length = WriteDecimal(value, 5, '_', result.text);
    return result;
  }
  if (std::isfinite(value)) g_valid = 0;  // too large for the integer part
  result.text[0] = '0';
  result.text[1] = '\0';
  result.length = 1;
  return result;
}

void FormatCoordinate(double value, char* out) {
  // The readout's text keeps a 32-bit integer part, so that it always fits 15 bytes.
  if (!std::isfinite(value) || std::fabs(value) >= kCoordinateLimit) {
    out[0] = '0';
    out[1] = '\0';
    return;
  }
  char text[kNumberTextMax + 1];
  const int length = WriteDecimal(value, 2, '-', text);
  std::memcpy(out, text, static_cast<std::size_t>(length) + 1);
}

double ReadNumberIn(const char* begin, const char* end) {
  const char* p = begin;
  bool negative = false;
  if (p < end && *p == '_') {
    negative = true;
    ++p;
  } else if (p < end && (*p == '-' || *p == '+')) {
    negative = *p++ == '-';
  }
  const char* digits = p;
  std::uint64_t mantissa = 0;  // wraps beyond 19 digits, where DecimalValue does not use it
  while (p < end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  const long wholeDigits = p - digits;
  long decimals = 0;
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p, ++decimals) {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  if (wholeDigits + decimals == 0) return 0.0;
  const double value = DecimalValue(mantissa, wholeDigits + decimals, decimals, digits, p);
  return negative ? -value : value;
}

double ReadNumberAt(const char* text) {
  bool negative = false;
  if (*text == '_' || *text == '-' || *text == '+') negative = *text++ != '+';
  const char* stop;
  return ReadRun(text, negative, stop);
}

double ReadNumber(const char* text) {
  return ReadNumberIn(text, text + std::strlen(text));
}
