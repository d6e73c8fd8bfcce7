// Number text: the decimal form in which every number enters expression text.
#pragma once

#include <cstddef>

// Longest number text: sign, 19 integer digits, '.', 5 decimals.
constexpr std::size_t kNumberTextMax = 26;

struct NumberText {
  char text[kNumberTextMax + 1];
  int length;
};

// The integer part truncated toward zero, at most five decimals (truncated, trailing zeros
// dropped), "_" for a negative value. Infinite and undefined values are written "0". A finite
// value of magnitude 2^63 or more is written "0" and clears g_valid.
NumberText FormatNumber(double value);

// The same with two decimals and a plain "-", into a buffer of at least kCoordinateTextBytes
// bytes (readout). A magnitude of 2^31 or more is written "0", so the text never exceeds 14
// characters.
constexpr int kCoordinateTextBytes = 15;
void FormatCoordinate(double value, char* out);

// The value of a number text: a leading "_" counts as "-"; then the longest leading part made of
// an optional sign and digits with at most one '.', read as the "C" locale reads it. No digit: 0.
double ReadNumber(const char* text);
