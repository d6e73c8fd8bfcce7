// The checked build's own entry points (compiled into fx_eval_checked only).
#include "eval/checked.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "eval/evaluate.h"
#include "eval/reduction.h"

// Runs the shared reduction loop under settings the release entry point does not touch: shortcuts
// off, an observer attached, or mismatches counted. Both reducing functions set fields of a fresh
// Reduction before ReduceView takes the whole text; results stay in the buffer and g_valid.
bool EvalIsCheckedBuild() { return true; }

void EvalCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: evaluator invariant failed: %s\n", file, line, condition);
  std::abort();
}

void ReduceExpression(char* text, std::size_t capacity, const ReduceOptions& options) {
  if (text == nullptr || capacity == 0) return;
  const std::size_t length = strnlen(text, capacity);
  // With capacity 4, "1+2" has length 3 and passes; four characters without a terminator give 4.
  if (length == capacity) {
    g_valid = 0;
    return;
  }
  Reduction r = StartReduction(text, length, capacity);
  r.shortcuts = options.shortcuts;
  r.observer = options.observer;
  ReduceView(r, 0, length, false);
}

long CountSiteMismatches(char* text, std::size_t capacity) {
  long mismatches = 0;
  const std::size_t length = strnlen(text, capacity);
  if (length == capacity) return 0;
  std::vector<char> copy(text, text + capacity);
  const unsigned char validBefore = g_valid;
  unsigned char validWithTails = 0;
  // The caller's text goes last, so its run decides the g_valid left behind.
  for (char* t : {copy.data(), text}) {
    Reduction r = StartReduction(t, length, capacity);
    r.siteMismatches = &mismatches;
    r.longView = t == text ? static_cast<std::size_t>(-1) : 0;
    // The reduction only clears g_valid, so an invalid first run would otherwise carry over into
    // the second.
    g_valid = validBefore;
    ReduceView(r, 0, length, false);
    if (t != text) validWithTails = g_valid;
  }
  // Adds one at most, even when validity and text both differ.
  if (validWithTails != g_valid || std::strncmp(copy.data(), text, capacity) != 0) ++mismatches;
  return mismatches;
}
