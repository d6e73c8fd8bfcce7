// Character classes of expression text, and a reader with an explicit end (internal to eval/).
#pragma once

#include <cstdint>

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The characters of numbers.
constexpr bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Characters a letter run goes on over: codes 'A' (65) to 'z' (122) except '_'.
constexpr bool IsRunChar(char c) { return c >= 'A' && c <= 'z' && c != '_'; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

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

// Exact powers of ten, the divisors of the readers. The run readers are inline: every step reads.
constexpr double kReadPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline double ReadRunBackward(const char* begin, const char* end, const char*& start,
                              bool& digits) {
  static constexpr std::uint64_t kScale[19] = {
      1,           10,           100,           1000,           10000,           100000,
      1000000,     10000000,     100000000,     1000000000,     10000000000,     100000000000,
      1000000000000, 10000000000000, 100000000000000, 1000000000000000, 10000000000000000,
      100000000000000000, 1000000000000000000};
  std::uint64_t mantissa = 0;
  long digitCount = 0;
  long decimals = -1;  // digits behind the '.', once the '.' is met
  bool secondPoint = false;
  const char* p = end;
  for (; p > begin; --p) {
    const unsigned digit = static_cast<unsigned char>(p[-1]) - unsigned{'0'};
    if (digit < 10) {
      if (digitCount < 19) mantissa += digit * kScale[digitCount];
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
  if (decimals < 0) decimals = 0;
  return (digitCount <= 15 || mantissa <= (std::uint64_t{1} << 53)) && decimals <= 22
             ? static_cast<double>(static_cast<std::int64_t>(mantissa)) / kReadPowersOfTen[decimals]
             : ReadNumberIn(start, end);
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
  const long digitCount = wholeDigits + decimals;
  if (digitCount == 0) return 0.0;
  // The same conversion as ReadNumberIn, which decides the cases beyond the exact one.
  const double value =
      digitCount <= 19 && mantissa <= (std::uint64_t{1} << 53) && decimals <= 22
          ? static_cast<double>(static_cast<std::int64_t>(mantissa)) / kReadPowersOfTen[decimals]
          : ReadNumberIn(digits, p);
  return negative ? -value : value;
}

