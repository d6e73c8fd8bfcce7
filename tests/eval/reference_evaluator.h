// A second, deliberately plain evaluator used only as a test oracle: every procedure is written
// step by step as the evaluator's rules state it, on std::string texts without size limits.
// Speed does not matter here; being obviously faithful does.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace reference {

// Thrown where the rules leave the outcome to the implementer (an empty left operand, a closing
// character with nothing to open it, an unknown name...). The oracle does not guess there.
struct Undecided : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The oracle's own validity flag; Evaluate sets it to 1, the rest only clears it.
extern unsigned char g_valid;
// Length of the longest text (expression or scratch) met since the last reset by the caller.
extern std::size_t g_longestText;

// Five decimals, truncated, "_" for a negative value. The integer part is exact below 2^63; a
// finite value of 2^63 or more in magnitude is written "0" and clears g_valid; an infinite or
// undefined value is written "0" and leaves g_valid alone.
std::string FormatNumber(double value);
// Two decimals and a plain "-". Throws Undecided at a magnitude of 2^31 or more.
std::string FormatCoordinate(double value);
// "_" in front counts as "-"; the longest leading sign-digits-one-point part, read by atof.
double ReadNumber(const std::string& text);

// Sign folding, then at most one step, then the whole text again; the final form at the end.
void ReduceExpression(std::string& text);

// The operators: a character, the step that applies it (power, then product, then sum; the
// leftmost of the step's operators first) and its value, which clears g_valid where the result
// is not sound.
enum class Step { kPower, kProduct, kSum };
struct Operator {
  char symbol;
  Step step;
  double (*value)(double left, double right);
};
const std::vector<Operator>& Operators();

// The functions: a name (lower case, matched in either case) and its value, which clears g_valid
// outside the function's domain. A run of letters applies the longest name that ends it.
struct Function {
  std::string name;
  double (*value)(double);
};
const std::vector<Function>& Functions();

// Writes x, e and pi into the formula as number text.
std::string Instantiate(const std::string& formula, double x);

struct EvaluationTrace {
  std::string instantiated;  // the text handed to ReduceExpression
  std::string reduced;       // its final form
};

// -F(x), or 0.0 when the evaluation met an invalid operation. Throws Undecided.
double Evaluate(const std::string& formula, double x, EvaluationTrace* trace = nullptr);

}  // namespace reference
