// Writes the fuzz target's dictionary (libFuzzer's format, one quoted token a line) from the
// syntax table, so that it grows with the table: every operator, every function name, in lower
// and in upper case, "log(", the brackets, the bars and the comma, the substituted characters
// and the prompt that the formula box shows (a formula pasted whole, prompt and all).
#include <cstdio>
#include <string>
#include <string_view>

#include "eval/syntax.h"

namespace {

void Token(std::string_view token) {
  std::string quoted = "\"";
  for (const char c : token) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  std::printf("%s\"\n", quoted.c_str());
}

}  // namespace

int main() {
  for (const OperatorRow& op : kOperators) Token(std::string_view(&op.symbol, 1));
  for (const FunctionRow& f : kFunctions) {
    Token(f.name);
    std::string upper(f.name);
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    Token(upper);
  }
  // The prompt is the formula box's (kFormulaPrompt, res/), a layer this one does not include.
  for (const char* token : {"log(", "(", ")", "|", ",", ".", "pi", "F(x)="}) Token(token);
  for (const char c : kSubstituted) Token(std::string_view(&c, 1));
  return 0;
}
