/*
 * Evaluates a formula by rewriting its text: Instantiate puts numbers in place of x, e and pi,
 * then ReduceExpression replaces one group, function or operator at a time by its value until no
 * step applies. Each step edits the string and calls ReduceExpression again, so the recursion
 * deepens with the number of steps. Intermediate results travel as text through FormatNumber and
 * ReadNumber, so they are cut to five decimals before further use. In that text "_" marks a
 * negative number, as distinct from "-". Invalid operations clear the shared g_valid while the
 * reduction goes on; Evaluate sets it first and reads it last.
 */
#include "tests/eval/reference_evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace reference {

unsigned char g_valid = 1;
std::size_t g_longestText = 0;

namespace {

constexpr double kTwoTo31 = 2147483648.0;
// 2^63 is exact as a double but 2^63 - 1 is not, so FormatNumber tests with >= against the power
// itself before Write converts to int64_t.
constexpr double kTwoTo63 = 9223372036854775808.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A letter run goes over every code from 'A' to 'z' except '_'.
bool IsRunChar(char c) { return c >= 'A' && c <= 'z' && c != '_'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void NoteLength(const std::string& text) {
  g_longestText = std::max(g_longestText, text.size());
}

// Writing with D decimals; the integer part is held in `int64_t`, whose range the caller checks.
std::string Write(double value, int decimals) {
  const std::int64_t n = static_cast<std::int64_t>(value);
  std::string text = std::to_string(n);
  if (value < 0) {
    // Between -1 and 0 the conversion gives 0 and loses the sign, so it is put back by hand: -0.5
    // starts as "-0" and ends as "-0.5".
    if (value > -1) text = "-0";
    value = -value;
  }
  double f = value - static_cast<double>(static_cast<std::int64_t>(value));
  // Whole values leave here, which keeps the zeros of "10" away from the trimming loop below. Past
  // this line the text holds a '.', and that stops the loop.
  if (f == 0) return text;
  text += '.';
  for (int i = 0; i < decimals; ++i) {
    f *= 10;
    const int d = static_cast<int>(f);
    text += static_cast<char>('0' + d);
    f -= d;
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) return "0";
  if (std::fabs(value) >= kTwoTo63) {
    g_valid = 0;
    return "0";
  }
  std::string text = Write(value, 5);
  // The different character lets later steps tell the sign of a number from a subtraction.
  if (text[0] == '-') text[0] = '_';
  return text;
}

std::string FormatCoordinate(double value) {
  if (!std::isfinite(value)) return "0";
  if (std::fabs(value) >= kTwoTo31) throw Undecided("coordinate beyond the 32-bit integer part");
  return Write(value, 2);
}

double ReadNumber(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s[0] == '_') s[0] = '-';
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool point = false;
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == '.' && !point))) {
    if (s[i] == '.') point = true;
    ++i;
  }
  // Only the accepted prefix reaches atof, so exponents, hexadecimal and "inf" are not read.
  // "1.2.3" gives 1.2; an empty prefix or a lone sign gives 0.
  return std::atof(s.substr(0, i).c_str());
}

namespace {

// ---- Sign folding ----------------------------------------------------------------------------

char FoldedPair(char a, char b) {
  if (a == '+' && b == '+') return '+';
  if (a == '-' && b == '-') return '+';
  if (a == '+' && b == '-') return '-';
  if (a == '-' && b == '+') return '-';
  if (a == '_' && b == '_') return '+';
  if (a == '+' && b == '_') return '_';
  // 0 leaves the pair as it is. "-_" is such a pair: SumStep, ReadRightOperand and FunctionStep
  // each turn it into a plus themselves.
  return 0;
}

// A replaced pair is examined again at the same position, so a chain collapses in one pass.
void FoldSigns(std::string& s) {
  // "+-+-5" goes to "-+-5", "--5" and "+5" without i moving. Each round either shortens the text
  // or advances i, so the loop ends.
  std::size_t i = 0;
  while (i + 1 < s.size()) {
    const char folded = FoldedPair(s[i], s[i + 1]);
    if (folded) {
      s[i] = folded;
      s.erase(i + 1, 1);
    } else {
      ++i;
    }
  }
}

// ---- Applying an operator (power, product and sum steps) -------------------------------------

bool IsWholeInt32(double r) {
  // The range test also rejects infinities, which equal their own truncation; NaN fails the first
  // comparison.
  return std::trunc(r) == r && r >= -kTwoTo31 && r <= kTwoTo31 - 1;
}

// One row per operator: its character, its step and its value, clearing g_valid where the result
// is not sound. Each step applies the leftmost of its operators.
const Operator kOperators[] = {
    {'^', Step::kPower,
     [](double left, double right) {
       // A negative base needs a whole exponent within 32 bits. Otherwise the flag is cleared, but
       // a value is still returned and the reduction continues with it.
       if (left < 0 && !IsWholeInt32(right)) g_valid = 0;
       return std::pow(left, right);
     }},
    {'*', Step::kProduct, [](double left, double right) { return left * right; }},
    {'/', Step::kProduct,
     [](double left, double right) {
       if (right == 0) g_valid = 0;
       return left / right;
     }},
    {'+', Step::kSum, [](double left, double right) { return left + right; }},
    {'-', Step::kSum, [](double left, double right) { return left - right; }},
    {'_', Step::kSum, [](double left, double right) { return left - right; }},
};

// The characters of the step's operators.
std::string Symbols(Step step) {
  std::string symbols;
  for (const Operator& op : kOperators) {
    if (op.step == step) symbols += op.symbol;
  }
  return symbols;
}

double Compute(char symbol, double left, double right) {
  for (const Operator& op : kOperators) {
    if (op.symbol == symbol) return op.value(left, right);
  }
  throw Undecided(std::string("an operator without a computation: ") + symbol);
}

// Reads the right operand from just behind the operator; gives the position after its run.
std::size_t ReadRightOperand(const std::string& s, std::size_t r, double& value) {
  std::string sign;
  if (r < s.size() && s[r] == '-' && r + 1 < s.size() && s[r + 1] == '_') {
    // Minus a negative number is a plus, so "2*-_3" reads its right operand as +3.
    sign = "+";
    r += 2;
  } else if (r < s.size() && (s[r] == '+' || s[r] == '-' || s[r] == '_')) {
    sign = std::string(1, s[r] == '_' ? '-' : s[r]);
    r += 1;
  }
  std::size_t end = r;
  while (end < s.size() && IsNumberChar(s[end])) ++end;
  // With no digits behind the operator only the sign, or nothing, is read, so a missing right
  // operand counts as 0: "5*" becomes "0".
  value = ReadNumber(sign + s.substr(r, end - r));
  return end;
}

// Replaces the operator at p and its two operands by the result. ReduceExpression searches from
// index 1, so p is at least 1, and the left operand is found by walking back over number
// characters.
void ApplyOperator(std::string& s, std::size_t p, Step step) {
  std::size_t k = p;
  while (k > 0 && IsNumberChar(s[k - 1])) --k;
  if (k == p) throw Undecided("empty left operand: " + s);
  // "_" belongs to the operand in every step, but "-" only in the sum step, where p is the
  // leftmost sum operator and a "-" before its operand can only open the text. Hence "_2^2" gives
  // 4, "-2^2" gives -4, and "1-2*3" multiplies 2 by 3, not -2.
  const bool negative =
      k >= 1 && (s[k - 1] == '_' || (s[k - 1] == '-' && step == Step::kSum));
  // The sign has moved into the operand's value; the "+" left behind keeps the result joined to
  // what precedes it. "1-_3^2" becomes "1-+9", which folds to "1-9".
  if (negative) s[k - 1] = '+';
  const double left = ReadNumber((negative ? "-" : "") + s.substr(k, p - k));
  double right = 0;
  const std::size_t end = ReadRightOperand(s, p + 1, right);
  const double result = Compute(s[p], left, right);
  s = s.substr(0, k) + FormatNumber(result) + s.substr(end);
  ReduceExpression(s);
}

void SumStep(std::string& s) {
  bool replaced = false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '-' && s[i + 1] == '_') {
      s[i] = '+';
      s.erase(i + 1, 1);
      replaced = true;
    }
  }
  // A new "+" can form a pair with the next sign, so the text must be folded again before a sum is
  // taken: "5-_-3" becomes "5+-3", then "5-3".
  if (replaced) {
    ReduceExpression(s);
    return;
  }
  // Nothing was replaced, so the operator that ReduceExpression found is still there and the
  // search succeeds.
  ApplyOperator(s, s.find_first_of(Symbols(Step::kSum), 1), Step::kSum);
}

// ---- Groups and the logarithm ----------------------------------------------------------------

std::size_t FindClosing(const std::string& s) {
  // The first closing character belongs to an innermost group. A bar closes only right behind a
  // digit; otherwise it counts as opening, so in "|1-2|" the second bar is the one returned.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ')') return i;
    if (s[i] == '|' && i >= 1 && IsDigit(s[i - 1])) return i;
  }
  return std::string::npos;
}

// "log" in either case directly in front of position o, all three inside the text.
bool LogInFront(const std::string& s, std::size_t o) {
  return o >= 3 && Lower(s[o - 3]) == 'l' && Lower(s[o - 2]) == 'o' && Lower(s[o - 1]) == 'g';
}

// Handles log(base,argument), with o at the opening bracket and c at the closing one. Both parts
// are reduced separately and written back, then the name, brackets and contents give way to one
// number: "log(2,8)" becomes "3".
void LogarithmStep(std::string& s, std::size_t o, std::size_t c) {
  const std::size_t comma = s.find(',', o);
  if (comma == std::string::npos || comma > c) throw Undecided("log without ',': " + s);
  std::string base = s.substr(o + 1, comma - o - 1);
  ReduceExpression(base);
  s = s.substr(0, o + 1) + base + s.substr(comma);
  // Reducing the base may change its length, so c and comma no longer hold and the positions are
  // worked out anew.
  const std::size_t second = o + 1 + base.size() + 1;
  const std::size_t close = s.find(')', second);
  std::string argument = s.substr(second, close - second);
  ReduceExpression(argument);
  s = s.substr(0, second) + argument + s.substr(close);
  NoteLength(s);
  const double a = ReadNumber(base);
  const double b = ReadNumber(argument);
  if (b <= 0 || a <= 0 || a == 1) g_valid = 0;
  const double result = std::log(b) / std::log(a);
  s = s.substr(0, o - 3) + FormatNumber(result) + s.substr(second + argument.size() + 1);
  ReduceExpression(s);
}

void GroupStep(std::string& s, std::size_t c) {
  const bool bar = s[c] == '|';
  // A ')' can be the first character, and c - 1 would then wrap around to the largest index.
  if (c == 0) throw Undecided("nothing opens the group: " + s);
  const std::size_t o = s.find_last_of(bar ? '|' : '(', c - 1);
  if (o == std::string::npos) throw Undecided("nothing opens the group: " + s);
  if (LogInFront(s, o)) {
    if (bar) throw Undecided("bar group right after log: " + s);
    LogarithmStep(s, o, c);
    return;
  }
  std::string contents = s.substr(o + 1, c - o - 1);
  ReduceExpression(contents);
  // A reduced text starts with "-" when negative. Bars drop that sign; brackets turn it into "_"
  // so that it stays with the number: "(1-3)^2" becomes "_2^2", which is 4, where "-2^2" would be
  // -4.
  if (!contents.empty() && contents[0] == '-') contents[0] = bar ? '+' : '_';
  s = s.substr(0, o) + contents + s.substr(c + 1);
  ReduceExpression(s);
}

// ---- Named functions ------------------------------------------------------------------------

// th and cth where e^|v| overflows: the quotient tends to the sign of v.
double HyperbolicQuotient(double v, bool cotangent) {
  // Without this exit the quotient would be infinity over infinity, which is NaN.
  if (std::isinf(std::exp(std::fabs(v)))) return v > 0 ? 1 : -1;
  const double sum = std::exp(v) + std::exp(-v);
  const double difference = std::exp(v) - std::exp(-v);
  return cotangent ? sum / difference : difference / sum;
}

// One row per function: its name and its value, clearing g_valid outside its domain.
const Function kFunctions[] = {
    {"sin", [](double v) { return std::sin(v); }},
    {"cos", [](double v) { return std::cos(v); }},
    {"tg",
     [](double v) {
       if (std::cos(v) == 0) g_valid = 0;
       return std::tan(v);
     }},
    {"ctg",
     [](double v) {
       if (std::sin(v) == 0) g_valid = 0;
       return 1 / std::tan(v);
     }},
    {"sgn", [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : v); }},
    {"lg",
     [](double v) {
       if (v <= 0) g_valid = 0;
       return std::log(v) / std::log(10.0);
     }},
    {"ln",
     [](double v) {
       if (v <= 0) g_valid = 0;
       return std::log(v);
     }},
    {"arcsin",
     [](double v) {
       if (v < -1 || v > 1) g_valid = 0;
       return std::asin(v);
     }},
    {"arccos",
     [](double v) {
       if (v < -1 || v > 1) g_valid = 0;
       return std::acos(v);
     }},
    {"arctg", [](double v) { return std::atan(v); }},
    {"arcctg", [](double v) { return std::atan(1 / v); }},
    {"sh", [](double v) { return (std::exp(v) - std::exp(-v)) / 2; }},
    {"ch", [](double v) { return (std::exp(v) + std::exp(-v)) / 2; }},
    {"th", [](double v) { return HyperbolicQuotient(v, false); }},
    {"cth", [](double v) { return HyperbolicQuotient(v, true); }},
};

// The run ends with `name` (a lower-case word), letter by letter in either case.
bool EndsWith(const std::string& run, const std::string& name) {
  if (run.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Lower(run[run.size() - name.size() + i]) != name[i]) return false;
  }
  return true;
}

// The longest name that ends the run.
const Function& Recognise(const std::string& run) {
  const Function* found = nullptr;
  for (const Function& f : kFunctions) {
    // "arcctg" also ends with "tg" and "ctg", so the longest match has to win whatever the order
    // of the table.
    if (EndsWith(run, f.name) && (found == nullptr || f.name.size() > found->name.size())) {
      found = &f;
    }
  }
  if (found == nullptr) throw Undecided("letter run with no known name: " + run);
  return *found;
}

void FunctionStep(std::string& s) {
  // This search has no end test: it relies on ReduceExpression having seen a letter in the text.
  std::size_t start = 0;
  while (!IsLetter(s[start])) ++start;
  std::size_t e = start;
  while (e < s.size() && IsRunChar(s[e])) ++e;
  const std::string run = s.substr(start, e - start);
  const Function& function = Recognise(run);
  if (e == s.size()) throw Undecided("name with nothing behind it: " + s);
  std::size_t a = e;
  std::string argument;
  if (s[a] == '-' && a + 1 < s.size() && s[a + 1] == '_') {
    argument = "+";
    a += 2;
  } else {
    // Whatever stands directly behind the name is taken as the argument's first character, sign or
    // not. "sin*5" therefore reads "*5", which ReadNumber turns into 0.
    argument = std::string(1, s[a]);
    a += 1;
  }
  while (a < s.size() && IsNumberChar(s[a])) argument += s[a++];
  const double value = function.value(ReadNumber(argument));
  // Only the recognised name is removed; letters before it stay for a later step. "sincos0"
  // becomes "sin1", and then sin is applied to 1.
  s = s.substr(0, e - function.name.size()) + FormatNumber(value) + s.substr(a);
  ReduceExpression(s);
}

}  // namespace

const std::vector<Operator>& Operators() {
  // Copied from the table on the first call; later calls return the same vector.
  static const std::vector<Operator> operators(std::begin(kOperators), std::end(kOperators));
  return operators;
}

const std::vector<Function>& Functions() {
  static const std::vector<Function> functions(std::begin(kFunctions), std::end(kFunctions));
  return functions;
}

void ReduceExpression(std::string& s) {
  NoteLength(s);
  FoldSigns(s);
  // The order of these branches is the precedence: groups, functions, powers, products, sums.
  // "2+3*4" becomes "2+12", then "14". Operators are searched from index 1 because a sign at index
  // 0 belongs to the first number.
  const std::size_t c = FindClosing(s);
  if (c != std::string::npos) {
    GroupStep(s, c);
  } else if (std::any_of(s.begin(), s.end(), IsLetter)) {
    FunctionStep(s);
  } else if (s.find_first_of(Symbols(Step::kPower), 1) != std::string::npos) {
    ApplyOperator(s, s.find_first_of(Symbols(Step::kPower), 1), Step::kPower);
  } else if (s.find_first_of(Symbols(Step::kProduct), 1) != std::string::npos) {
    ApplyOperator(s, s.find_first_of(Symbols(Step::kProduct), 1), Step::kProduct);
  } else if (s.find_first_of(Symbols(Step::kSum), 1) != std::string::npos) {
    SumStep(s);
  } else if (!s.empty() && s[0] == '_') {
    // No step is left, so the result takes a plain "-". Callers that put it back into a larger
    // text must allow for that, as GroupStep does.
    s[0] = '-';
  }
}

std::string Instantiate(const std::string& formula, double x) {
  const std::string xText = FormatNumber(x);
  std::string s = formula;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // Replacement goes by single letters, even inside names, so a function name containing x, e or
    // p would be broken here; the names in kFunctions have none. An upper-case 'E' stays.
    if (c == 'x' || c == 'X' || c == 'e') {
      const std::string inserted = c == 'e' ? "2.719" : xText;
      s.replace(i, 1, inserted);
      i += inserted.size();
    } else if (c == 'p' || c == 'P') {
      // 'p' takes the next character with it, whatever it is, so "pi" becomes "3.142"; at the end
      // of the text it is replaced alone. The step of 5 is the length of the inserted text.
      s.replace(i, i + 1 < s.size() ? 2 : 1, "3.142");
      i += 5;
    } else {
      ++i;
    }
  }
  return s;
}

double Evaluate(const std::string& formula, double x, EvaluationTrace* trace) {
  g_valid = 1;
  std::string text = Instantiate(formula, x);
  if (trace) trace->instantiated = text;
  ReduceExpression(text);
  // Stored before the validity test, so the trace also shows the final text of an invalid
  // evaluation. If Undecided is thrown, this field is not written.
  if (trace) trace->reduced = text;
  if (!g_valid) return 0.0;
  return -ReadNumber(text);
}

}  // namespace reference
