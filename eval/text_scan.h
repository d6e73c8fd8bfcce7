// The number readers of expression text, with the one conversion from decimal text that they
// share (internal to eval/).
#pragma once

#include <cstdint>

#include "eval/syntax.h"  // IsDigit, IsNumberChar

// ReadNumber on the characters [begin, end) as if a terminator stood at end.
double ReadNumberIn(const char* begin, const char* end);

// Readers for number text inside expression text, where the character that ends a number is
// always there to read: a view ends in a character that is no number character (the terminator,
// ')', '|' or ','), so a number never runs past its view.
//
// The number run at p (no sign in front): the value that ReadNumberIn gives for it, negated when
// `negative`; stop is set to the first character not read (the end of the run, or a second '.').
inline double ReadRun(const char* p, bool negative, const char*& stop);
// The run of number characters that ends at end, found going left no further than begin: sets
// start to its first character and digits to whether it holds a digit, and returns the value
// ReadRun gives for it (unsigned), in the same pass.
inline double ReadRunBackward(const char* begin, const char* end, const char*& start,
                              bool& digits);
// ReadNumberIn(text, end) for an end at or behind the number: an optional sign, then the run.
double ReadNumberAt(const char* text);

// Powers of ten: exact as 64-bit integers up to 10^19, and as doubles up to 10^22.
struct PowersOfTen {
  std::uint64_t integer[20] = {};
  double real[23] = {};
  constexpr PowersOfTen() {
    std::uint64_t p = 1;
    for (int i = 0; i < 20; ++i, p *= 10) integer[i] = p;
    double d = 1;
    for (int i = 0; i < 23; ++i, d *= 10) real[i] = d;
  }
};
inline constexpr PowersOfTen kPowersOfTen;

// The general conversion of the digits [begin, end), with at most one '.', as the "C" locale
// reads them (a value beyond a double's range included); number_text.cpp.
double ReadLongDecimal(const char* begin, const char* end);

// The one number conversion of every reader: the value of the unsigned decimal text [begin,
// end), with digitCount digits (at least one) of which `decimals` stand behind the '.', and
// mantissa the digits read as an integer (exact while there are at most 19). While the integer is
// at most 2^53 and the decimals at most 22, one division of two exact doubles is the correctly
// rounded value. (A text without digits reads +0, whatever its sign: the readers' own case.)
inline double DecimalValue(std::uint64_t mantissa, long digitCount, long decimals,
                           const char* begin, const char* end) {
  if (digitCount <= 19 && mantissa <= (std::uint64_t{1} << 53) && decimals <= 22) {
    return static_cast<double>(static_cast<std::int64_t>(mantissa)) / kPowersOfTen.real[decimals];
  }
  return ReadLongDecimal(begin, end);
}

inline double ReadRunBackward(const char* begin, const char* end, const char*& start,
                              bool& digits) {
  std::uint64_t mantissa = 0;
  long digitCount = 0;
  long decimals = -1;  // digits behind the '.', once the '.' is met
  bool secondPoint = false;
  const char* p = end;
  for (; p > begin; --p) {
    const unsigned digit = static_cast<unsigned char>(p[-1]) - unsigned{'0'};
    if (digit < 10) {
      if (digitCount < 19) mantissa += digit * kPowersOfTen.integer[digitCount];
      ++digitCount;
    } else if (p[-1] == '.') {
      secondPoint = secondPoint || decimals >= 0;
      decimals = digitCount;
    } else {
      break;
    }
  }
  start = p;
  digits = digitCount != 0;
  if (secondPoint || digitCount > 19) {  // read as ReadRun reads it, from the left
    const char* stop;
    return ReadRun(start, false, stop);
  }
  if (digitCount == 0) return 0.0;
  return DecimalValue(mantissa, digitCount, decimals < 0 ? 0 : decimals, start, end);
}

inline double ReadRun(const char* p, bool negative, const char*& stop) {
  const char* const digits = p;
  std::uint64_t mantissa = 0;
  unsigned digit;
  while ((digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  const long wholeDigits = p - digits;
  const char* fraction = p;
  if (*p == '.') {
    fraction = ++p;
    while ((digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
      mantissa = mantissa * 10 + digit;
      ++p;
    }
  }
  stop = p;
  const long decimals = p - fraction;
  if (wholeDigits + decimals == 0) return 0.0;
  const double value = DecimalValue(mantissa, wholeDigits + decimals, decimals, digits, p);
  return negative ? -value : value;
}

