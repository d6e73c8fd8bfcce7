// The syntax of expression text in one place (internal to eval/): the order of the steps, what
// each character is, the operators with their steps and computations, and the functions with
// theirs. The scanner (site_scanner.h), the steps (reduction.cpp, groups.cpp, functions.cpp),
// instantiation (evaluate.cpp) and the tests' generators take it from here.
//
// Adding an operator at one of the existing steps is one row of kOperators; adding a function is
// one row of kFunctions. A row holds its computation, so a row without one does not compile.
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "eval/evaluate.h"

// ---- The steps -----------------------------------------------------------------------------

// The steps, in the order in which they come first: before every step the whole view is looked
// at, and the first of these that it holds is taken.
enum Step : unsigned {
  kGroupStep,     // a ')', or a '|' behind a digit: the group's contents, or a logarithm
  kFunctionStep,  // a letter: the function whose name ends its run
  kPowerStep,     // the leftmost power operator at position 1 or more of the view
  kProductStep,   // then the leftmost product operator there
  kSumStep,       // then the leftmost sum operator there (the signs)
  kSteps
};

// ---- Characters ----------------------------------------------------------------------------

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The characters of numbers.
constexpr bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }
// The letters, with which a name begins.
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Characters a name's run goes on over, once a letter began it: codes 'A' (65) to 'z' (122)
// except '_'.
constexpr bool IsRunChar(char c) { return c >= 'A' && c <= 'z' && c != '_'; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The characters that instantiation replaces before any step: x (and X) by its value, e by
// 2.719, p (and P) with the character behind it by 3.142. No name can hold one of them.
constexpr std::string_view kSubstituted = "xXepP";

// The operators: each belongs to one of the operator steps, and computes from its two operands,
// clearing g_valid where the result is not sound. The sum step's operators are the signs, which
// the sign folding (FoldPair, reduction.h) joins and which make a number negative. '_' stays
// last: the tests' generators write it more rarely than the operators a formula holds.
struct OperatorRow {
  // Every field is required, so that a row without a computation does not compile.
  constexpr OperatorRow(char symbol, Step step, double (*compute)(double left, double right))
      : symbol(symbol), step(step), compute(compute) {}
  char symbol;
  Step step;
  double (*compute)(double left, double right);
};

// A negative base takes only a whole exponent within 32 bits.
inline double Power(double left, double right) {
  const bool wholeExponent =
      right == std::trunc(right) && right >= -2147483648.0 && right <= 2147483647.0;
  if (left < 0 && !wholeExponent) g_valid = 0;
  return std::pow(left, right);
}

inline constexpr OperatorRow kOperators[] = {
    {'+', kSumStep, [](double left, double right) { return left + right; }},
    {'-', kSumStep, [](double left, double right) { return left - right; }},
    {'*', kProductStep, [](double left, double right) { return left * right; }},
    {'/', kProductStep,
     [](double left, double right) {
       if (right == 0) g_valid = 0;
       return left / right;
     }},
    {'^', kPowerStep, Power},
    // the minus sign of a negative number, as the steps write it
    {'_', kSumStep, [](double left, double right) { return left - right; }},
};

// What a character is, for the steps.
enum class CharKind : unsigned char {
  kOther,      // part of no number and no name: a run of number characters ends there
  kDigit,
  kPoint,      // '.', the decimal point
  kLetter,
  kOpening,    // '('
  kClosing,    // ')'
  kBar,        // '|': it opens, or it closes behind a digit
  kSeparator,  // ',' between the logarithm's arguments; it ends a view
  kEnd,        // the terminator
  kPowerOperator,    // an operator of the power step
  kProductOperator,  // an operator of the product step
  kSign,             // an operator of the sum step
};

constexpr CharKind OperatorKind(Step step) {
  return step == kPowerStep     ? CharKind::kPowerOperator
         : step == kProductStep ? CharKind::kProductOperator
                                : CharKind::kSign;
}

struct SyntaxTable {
  CharKind kind[256] = {};
  constexpr SyntaxTable() {
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      if (IsDigit(ch)) kind[c] = CharKind::kDigit;
      if (IsLetter(ch)) kind[c] = CharKind::kLetter;
    }
    kind[static_cast<unsigned char>('.')] = CharKind::kPoint;
    kind[static_cast<unsigned char>('(')] = CharKind::kOpening;
    kind[static_cast<unsigned char>(')')] = CharKind::kClosing;
    kind[static_cast<unsigned char>('|')] = CharKind::kBar;
    kind[static_cast<unsigned char>(',')] = CharKind::kSeparator;
    kind[0] = CharKind::kEnd;
    for (const OperatorRow& op : kOperators) {
      kind[static_cast<unsigned char>(op.symbol)] = OperatorKind(op.step);
    }
  }
};
inline constexpr SyntaxTable kSyntax;

constexpr CharKind KindOf(char c) { return kSyntax.kind[static_cast<unsigned char>(c)]; }
constexpr bool IsSign(char c) { return KindOf(c) == CharKind::kSign; }

// Every operator step has an operator, and no operator is a character of another kind.
constexpr bool OperatorsAreSound() {
  bool stepHasOne[kSteps] = {};
  for (const OperatorRow& op : kOperators) {
    if (op.step < kPowerStep || op.step > kSumStep) return false;
    if (IsLetter(op.symbol) || IsNumberChar(op.symbol) || op.symbol == '\0') return false;
    if (op.symbol == '(' || op.symbol == ')' || op.symbol == '|' || op.symbol == ',') return false;
    stepHasOne[op.step] = true;
  }
  return stepHasOne[kPowerStep] && stepHasOne[kProductStep] && stepHasOne[kSumStep];
}
static_assert(OperatorsAreSound(), "each operator belongs to an operator step");

// ---- Computations --------------------------------------------------------------------------

// An operator applied to its two operands: its row's computation, called directly (the rows are
// compared one by one, unrolled at compiling, so each computation is inlined as a switch's case
// would be). A character without a row has no sound result.
template <std::size_t... Row>
inline double ComputeOperatorOfRows(char op, double left, double right,
                                    std::index_sequence<Row...>) {
  double result = 0.0;
  const bool found = ((op == kOperators[Row].symbol &&
                       (result = kOperators[Row].compute(left, right), true)) ||
                      ...);
  if (!found) g_valid = 0;
  return result;
}

inline double ComputeOperator(char op, double left, double right) {
  return ComputeOperatorOfRows(op, left, right,
                               std::make_index_sequence<std::size(kOperators)>());
}

// Hyperbolic quotients; where e^|v| overflows they are ±1, the sign of v.
inline double HyperbolicQuotient(double v, bool cotangent) {
  const double up = std::exp(v);
  const double down = std::exp(-v);
  if (std::isinf(up) || std::isinf(down)) return v > 0 ? 1.0 : -1.0;
  return cotangent ? (up + down) / (up - down) : (up - down) / (up + down);
}

// A function: its name, in lower case (any case matches), and its computation, which clears
// g_valid where the result is not sound. A name is recognised at the end of a run of letters,
// the longest name that ends the run winning ("arcsin", not "sin").
//
// Names that can never be added: a name holding x, X, e, p or P (kSubstituted), since
// instantiation replaces those characters before any step ("exp" is impossible), and "log",
// which is the logarithm of the group step. The row's place is the function's code, which the
// floor replay records.
struct FunctionRow {
  // Both fields are required, so that a row without a computation does not compile.
  constexpr FunctionRow(std::string_view name, double (*compute)(double))
      : name(name), compute(compute) {}
  std::string_view name;
  double (*compute)(double);
};
inline constexpr FunctionRow kFunctions[] = {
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
       return 1.0 / std::tan(v);
     }},
    {"sgn", [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : v; }},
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
    {"sh", [](double v) { return (std::exp(v) - std::exp(-v)) / 2; }},
    {"ch", [](double v) { return (std::exp(v) + std::exp(-v)) / 2; }},
    {"th", [](double v) { return HyperbolicQuotient(v, false); }},
    {"cth", [](double v) { return HyperbolicQuotient(v, true); }},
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
    {"arcctg", [](double v) { return std::atan(1.0 / v); }},
};
constexpr std::size_t kFunctionCount = std::size(kFunctions);

// Every name is lower-case letters and none holds a substituted character.
constexpr bool NamesAreSound() {
  for (const FunctionRow& f : kFunctions) {
    if (f.name.empty() || f.name == "log") return false;
    for (const char c : f.name) {
      if (c < 'a' || c > 'z' || kSubstituted.find(c) != std::string_view::npos) return false;
    }
  }
  return true;
}
static_assert(NamesAreSound(), "a function's name is lower-case letters without x, e or p");
