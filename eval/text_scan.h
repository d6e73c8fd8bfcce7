// Character classes of expression text, and a reader with an explicit end (internal to eval/).
#pragma once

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
double ReadRun(const char* p, bool negative, const char*& stop);
// The run of number characters that ends at end, found going left no further than begin: sets
// start to its first character and digits to whether it holds a digit, and returns the value
// ReadRun gives for it (unsigned), in the same pass.
double ReadRunBackward(const char* begin, const char* end, const char*& start, bool& digits);
// ReadNumberIn(text, end) for an end at or behind the number: an optional sign, then the run.
double ReadNumberAt(const char* text);
