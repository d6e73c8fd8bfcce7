// What only the checked build of the evaluator (fx_eval_checked, compiled with FX_CHECK_EVAL)
// holds: the plain procedure, the check of the carried sites, and a write observer. The tests,
// the fuzz target and the floor replay use it; the program and BM_Evaluate use the release build,
// which has none of it.
#pragma once

#ifndef FX_CHECK_EVAL
#error "eval/checked.h needs the checked build of the evaluator: link fx_eval_checked"
#endif

#include <cstddef>

// True: the library linked is the checked build (the release build has no such function, so a
// test linked against it does not link).
bool EvalIsCheckedBuild();

class WriteObserver;

// How the checked build reduces: shortcuts false is the plain procedure, which scans the whole
// text before every step and takes no shortcut (the oracle against which the shortcuts are
// checked); an observer is told of every write.
struct ReduceOptions {
  bool shortcuts = true;
  WriteObserver* observer = nullptr;
};
constexpr ReduceOptions kPlainProcedure{false, nullptr};

// ReduceExpression (evaluate.h), reduced as `options` say.
void ReduceExpression(char* text, std::size_t capacity, const ReduceOptions& options);

// ReduceExpression, checking before every step that the sites and the folded text that the
// resumed pass gives are those of a full pass; counts the differences. Every view is reduced
// twice: keeping the tails of its passes whatever its length, and keeping none. Both must end in
// the same text and validity.
long CountSiteMismatches(char* text, std::size_t capacity);

struct StepOperands;  // reduction.h

// Told of every write of a reduction, in order.
class WriteObserver {
 public:
  virtual ~WriteObserver() = default;
  // Before the write of a number: its operands, in the text as it is.
  virtual void Operands(const StepOperands& operands) = 0;
  // [from, to) of text has just been replaced with `length` characters of insert; for a group's
  // contents, insert was text + from + 1.
  virtual void Wrote(std::size_t from, std::size_t to, const char* insert, std::size_t length,
                     const char* text) = 0;
};
