// Single-byte texts of the program and the toolkit's strings. Layer-internal (includes Qt).
#pragma once

#include <QString>
#include <string>

// One byte per character: Latin-1, and '?' for a character Latin-1 lacks (a character outside
// the basic plane counts once).
std::string ToLatin1(const QString& text);
// length < 0: up to the terminator. A null text is empty.
QString FromLatin1(const char* text, int length = -1);
