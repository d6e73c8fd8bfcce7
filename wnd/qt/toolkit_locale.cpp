#include "wnd/qt/toolkit_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every category but LC_CTYPE, by the name of its variable.
constexpr const char* kOtherCategories[] = {
    "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LC_PAPER",
    "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

const char* NonEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// The character category's locale name as the environment gives it ("" when none does).
std::string CharacterLocaleName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = NonEmpty(name)) return value;
  }
  return "";
}

// Whether the locale that `name` gives every category loads (the environment's for ""; a
// locale that is not installed does not) and has a UTF-8 character encoding.
bool IsUtf8(const char* name, int categories, bool* loads) {
  const locale_t loaded = newlocale(categories, name, static_cast<locale_t>(nullptr));
  *loads = loaded != static_cast<locale_t>(nullptr);
  if (!*loads) return false;
  const char* codeset = nl_langinfo_l(CODESET, loaded);
  const bool utf8 = std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
  freelocale(loaded);
  return utf8;
}

// The language's UTF-8 locale ("de_DE" of "de_DE.ISO-8859-1@euro"), where one is installed
// and the language is not the C library's own; otherwise "C.UTF-8".
std::string Utf8LocaleFor(const std::string& name) {
  const std::string language = name.substr(0, name.find_first_of(".@"));
  bool loads = false;
  if (language.empty() || language == "C" || language == "POSIX") return "C.UTF-8";
  const std::string candidate = language + ".UTF-8";
  return IsUtf8(candidate.c_str(), LC_CTYPE_MASK, &loads) ? candidate : "C.UTF-8";
}

}  // namespace

void ChooseUtf8CharacterLocale() {
  bool loads = false;
  if (IsUtf8("", LC_ALL_MASK, &loads)) return;
  if (!loads) {
    // The C library gives every category the "C" locale then; this is the same with UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    return;
  }
  const std::string name = CharacterLocaleName();
  if (const char* all = NonEmpty("LC_ALL")) {
    const std::string kept = all;
    for (const char* category : kOtherCategories) setenv(category, kept.c_str(), 1);
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", Utf8LocaleFor(name).c_str(), 1);
}
