/*
 * Converts between the toolkit's UTF-16 strings and Latin-1 bytes, copying both ways.
 */
#include "wnd/qt/latin1.h"

#include <QList>
#include <cstring>

std::string ToLatin1(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // toUcs4 joins a surrogate pair into one element, hence one '?'.
  for (char32_t c : text.toUcs4()) bytes.push_back(c < 256 ? static_cast<char>(c) : '?');
  return bytes;
}

QString FromLatin1(const char* text, int length) {
  if (text == nullptr) return QString();
  if (length < 0) length = static_cast<int>(std::strlen(text));
  return QString::fromLatin1(text, length);
}
