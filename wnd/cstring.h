// A single-byte, terminated text that owns its characters.
#pragma once

#include <string>

class CString {
 public:
  CString() = default;
  CString(const char* text);  // NOLINT: converts like a text literal; null gives ""
  CString(char ch, int repeat);

  CString& operator=(const char* text);
  operator const char*() const { return text_.c_str(); }  // NOLINT: used where a text is wanted
  const char* GetString() const { return text_.c_str(); }

  friend bool operator!=(const CString& a, const CString& b) { return a.text_ != b.text_; }

 private:
  std::string text_;
};
