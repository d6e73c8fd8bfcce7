/*
 * Builds texts from pointers and repeated characters; a null pointer or a repeat count below one
 * gives "".
 */
#include "wnd/cstring.h"

CString::CString(const char* text) : text_(text != nullptr ? text : "") {}

CString::CString(char ch, int repeat)
    : text_(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}

CString& CString::operator=(const char* text) {
  text_ = text != nullptr ? text : "";
  return *this;
}
