// The character encoding chosen for the toolkit from the environment's locale: always one that
// loads with UTF-8, and every other category left as the environment gave it (the decimal comma
// of de_DE.UTF-8, installed by tools/install_deps.sh test, is the witness).
#include "wnd/qt/toolkit_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

const char* const kVariables[] = {
    "LANG", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
    "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
    "LC_IDENTIFICATION"};

std::optional<std::string> Get(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void Set(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// The environment's locale variables, emptied for a case and given back after it.
class ToolkitLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      saved_[name] = Get(name);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

bool Installed(const char* name) {
  const locale_t loaded = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (loaded != static_cast<locale_t>(nullptr)) freelocale(loaded);
  return loaded != static_cast<locale_t>(nullptr);
}

TEST_F(ToolkitLocale, EveryEnvironmentEndsWithUtf8AndKeepsItsOtherCategories) {
  ASSERT_TRUE(Installed("de_DE.UTF-8")) << "tools/install_deps.sh test makes this locale";
  const struct {
    std::map<std::string, std::string> given;
    std::optional<std::string> ctype;  // LC_CTYPE afterwards; nullopt: not set
    std::optional<std::string> all;    // LC_ALL afterwards
    const char* radix;                 // the numbers' decimal point afterwards
  } cases[] = {
      {{}, "C.UTF-8", std::nullopt, "."},
      {{{"LANG", "C"}}, "C.UTF-8", std::nullopt, "."},
      {{{"LANG", "POSIX"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, "C.UTF-8", std::nullopt, ","},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "C"}}, "C.UTF-8", std::nullopt, ","},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "C.UTF-8", std::nullopt, "."},
      // UTF-8 already: nothing changes.
      {{{"LANG", "de_DE.UTF-8"}}, std::nullopt, std::nullopt, ","},
      {{{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "C"}}, "C", "C.UTF-8", "."},
      // Not installed: the C library falls back to "C" for every category.
      {{{"LANG", "xx_XX.UTF-8"}}, std::nullopt, "C.UTF-8", "."},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "xx_XX"}}, std::nullopt, "C.UTF-8", "."},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.given) {
      setenv(name.c_str(), value.c_str(), 1);
      shown += name + "=" + value + " ";
    }
    ChooseUtf8CharacterLocale();
    EXPECT_EQ(Get("LC_CTYPE"), c.ctype) << shown;
    EXPECT_EQ(Get("LC_ALL"), c.all) << shown;
    const locale_t chosen = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    ASSERT_NE(chosen, static_cast<locale_t>(nullptr)) << shown;
    EXPECT_STREQ(nl_langinfo_l(CODESET, chosen), "UTF-8") << shown;
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, chosen), c.radix) << shown;
    freelocale(chosen);
    for (const char* name : kVariables) unsetenv(name);
  }
}

}  // namespace
