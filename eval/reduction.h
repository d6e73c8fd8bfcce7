// The reduction's working state, shared by its steps (internal to eval/).
//
// The whole expression lives in one buffer. A call of the reduction works on a view of it,
// [begin, end): the outermost call on the whole text, a nested call on a group's contents or a
// logarithm's argument, in place, with the enclosing text after `end` moving along as the view
// grows or shrinks. For the view, `end` is its terminator: no step reads or writes past it.
#pragma once

#include <cstddef>

// What a number written by a step is computed from: an operator's or a function's operands, or
// the logarithm's two arguments, as texts [from, to) of the text as it is before the write.
struct StepOperands {
  enum Kind : char { kOperator, kFunction, kLogarithm };
  Kind kind;
  char symbol;        // the operator (kOperator)
  int function;       // the function's code (kFunction), its row of kFunctions (syntax.h)
  bool leftNegative;  // the left operand is negative (kOperator), its sign already rewritten
  std::size_t leftFrom, leftTo;    // the left operand, the argument, or the logarithm's base
  std::size_t rightFrom, rightTo;  // the right operand, or the logarithm's argument
};

#ifdef FX_CHECK_EVAL
#include "eval/checked.h"
// An invariant that the shortcuts rely on; the checked build stops the program where it fails.
#define FX_EVAL_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : EvalCheckFailed(#condition, __FILE__, __LINE__))
[[noreturn]] void EvalCheckFailed(const char* condition, const char* file, int line);
#else
#define FX_EVAL_CHECK(condition) static_cast<void>(0)
#endif

// The part of the text that steps have written since the last pass of the sign folding, in
// positions as they are now; from > to when nothing has been written.
struct Changes {
  std::size_t from;
  std::size_t to;
};
constexpr Changes kNoChanges{static_cast<std::size_t>(-1), 0};

// The length from which a view's passes keep what the last pass knew of the text behind a step
// (see site_scanner.h).
constexpr std::size_t kLongView = 48;

struct Reduction {
  char* text;            // the buffer, terminated at total
  std::size_t capacity;  // bytes in the buffer
  std::size_t total;     // length of the whole text
  long stepsLeft;        // a safety net against a step that would not shrink the work
  bool stopped = false;  // the reduction ended early; every call returns at once
  Changes changes = kNoChanges;  // kept by Rewrite, the one way the steps write into the text
  std::size_t numberFrom = 0;    // where RewriteAsNumber last wrote, and the end of what it wrote
  std::size_t numberEnd = 0;
#ifdef FX_CHECK_EVAL
  bool shortcuts = true;              // false: the plain procedure, the oracle of the shortcuts
  std::size_t longView = kLongView;       // views this long or longer keep their passes' tails
  long* siteMismatches = nullptr;     // when set, every pass is checked against a full one
  WriteObserver* observer = nullptr;  // when set, is told of every write (the floor replay)
#endif
};

// Whether the shortcuts are taken: always in the program, and in the checked build unless the
// plain procedure is asked for.
#ifdef FX_CHECK_EVAL
inline bool Shortcuts(const Reduction& r) { return r.shortcuts; }
#else
constexpr bool Shortcuts(const Reduction&) { return true; }
#endif

struct View {
  std::size_t begin;
  std::size_t end;
  bool inner;  // a group's contents or a logarithm's argument, which the group step takes over
};

// The sign folding's table: the one character a pair of signs folds into, or 0 when the pair
// stays. "++" "--" "__" are "+", "+-" "-+" are "-", "+_" is "_"; "-_" stays (a marker).
[[gnu::always_inline]] inline char FoldPair(char a, char b) {
  if (a == '+') return b == '+' ? '+' : b == '-' ? '-' : b == '_' ? '_' : 0;
  if (a == '-') return b == '-' ? '+' : b == '+' ? '-' : 0;
  if (a == '_' && b == '_') return '+';
  return 0;
}

// Ends the whole reduction and marks the evaluation invalid.
void Stop(Reduction& r);

// Replaces [from, to) of the view with `length` characters of `insert` and records the change;
// false (and the reduction stopped) when the text would not fit the buffer. `insert` may lie in
// the text itself, inside [from, to).
bool Rewrite(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
             std::size_t length);

// Writes value as number text in place of [from, to).
void RewriteAsNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value);

// A function, by its code (its row of kFunctions, syntax.h), applied to its argument; what the
// function step computes, by itself (the floor replay repeats it, as it does ComputeOperator).
double ComputeFunction(int function, double argument);

// Tells the write observer (checked build only) what the next RewriteAsNumber is computed from;
// in the program it is nothing.
inline void NoteOperands([[maybe_unused]] Reduction& r,
                         [[maybe_unused]] const StepOperands& operands) {
#ifdef FX_CHECK_EVAL
  if (r.observer != nullptr) r.observer->Operands(operands);
#endif
}

// A reduction of the text [0, length), terminated at text[length], in a buffer of capacity bytes.
inline Reduction StartReduction(char* text, std::size_t length, std::size_t capacity) {
  // A safety net far above what any text that fits the buffer needs: every step removes an
  // operator, a name or a group, and the sign folding only ever shortens the text.
  return Reduction{text, capacity, length, 4 * static_cast<long>(capacity) + 64};
}

// Reduces the view to its final form; returns its new end. An inner view (see View) may keep a
// leading "_" (see FinishText).
std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end, bool inner);

// Steps that begin a new reduction of the whole view when they return (the loop in ReduceView).
// `opener` is the opening character when the pass that found the closing one met it, else -1.
void GroupStep(Reduction& r, View& v, std::size_t closing, std::size_t opener);
void FunctionStep(Reduction& r, View& v, std::size_t firstLetter);
