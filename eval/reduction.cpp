// The reduction: expression text rewritten in place, one step at a time, into its final form.
//
// How a text is reduced. A view of the text (the whole text, or a group's contents) is reduced by
// repeating three things until no step applies:
//   1. Fold the signs: each pair of signs in FoldPair's table becomes one character.
//   2. Find where the next step applies: the steps and their order are those of syntax.h (Step),
//      the group step (groups.cpp) first, then the function step (functions.cpp), then the
//      operator steps, each applying the leftmost of its operators behind the view's first
//      position to the numbers on its two sides.
//   3. Take that step. A computed value is written back as number text (number_text.h): five
//      decimals, truncated, "_" for a negative value.
// When no step applies, a leading "_" becomes "-": that is the view's final form. An operation
// without a sound result clears g_valid and the reduction goes on; a text that no step can take
// apart stops it.
//
// Steps 1 and 2 are done by the scanner (site_scanner.h) in one pass, with the shortcuts that make
// them fast. Rewrite is the only way anything writes into the text.
#include "eval/reduction.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/site_scanner.h"
#include "eval/syntax.h"
#include "eval/text_scan.h"

namespace {

template <unsigned step = 0>
bool TakeStep(Reduction& r, View& v, const StepSites& s);

}  // namespace

// ---- The loop ------------------------------------------------------------------------------

// Flattened: the steps and the writes inlined into the loop measured ~7% faster on short formulas.
[[gnu::flatten]] std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end,
                                        bool inner) {
  View v{begin, end, inner};
  SiteScanner scanner(r, v);
  while (!r.stopped) {
    if (--r.stepsLeft < 0) {
      Stop(r);
      break;
    }
    const StepSites& sites = scanner.FoldSignsAndFindSites();
    if (!TakeStep(r, v, sites)) break;
    scanner.StepTaken();
  }
  return v.end;
}

void ReduceExpression(char* text, std::size_t capacity) {
  if (text == nullptr || capacity == 0) return;
  const std::size_t length = strnlen(text, capacity);
  if (length == capacity) {  // not terminated inside its buffer: not a text
    g_valid = 0;
    return;
  }
  Reduction r = StartReduction(text, length, capacity);
  ReduceView(r, 0, length, false);
}

void Stop(Reduction& r) {
  g_valid = 0;
  r.stopped = true;
}

namespace {

// ---- The steps -----------------------------------------------------------------------------

bool ReplaceMinusMarkers(Reduction& r, View& v);
void ApplyOperator(Reduction& r, View& v, std::size_t operatorAt);
void FinishText(Reduction& r, View& v);
bool EndsWithNumber(Reduction& r, View& v);

// The step that applies first, where the sites say, trying the steps from `step` on in their
// order (Step, syntax.h), the site kind of each step being the step itself; false when none
// applies, or when the step left the view in its final form. Unrolled at compiling: a loop over
// the steps measured 1-2 % more instructions.
template <unsigned step>
bool TakeStep(Reduction& r, View& v, const StepSites& s) {
  if constexpr (step == kSteps) {
    FinishText(r, v);
    return false;
  } else {
    const std::size_t site = s[step];
    if (site == kNone) return TakeStep<step + 1>(r, v, s);
    if constexpr (step == kGroupStep) {
      GroupStep(r, v, site, r.text[site] == '|' ? s[kOpenBar] : s[kOpenParen]);
      return true;
    } else if constexpr (step == kFunctionStep) {
      FunctionStep(r, v, site);
    } else {  // an operator step
      // Shortcut: the marker site says whether the view may hold a "-_" at all. It may point
      // before the first one, never miss one, so a view without it has none to replace.
      if (step == kSumStep && s[kMarker] != kNone && ReplaceMinusMarkers(r, v)) return true;
      ApplyOperator(r, v, site);
    }
    return !EndsWithNumber(r, v);
  }
}

// The sum step, first part: every "-_" of the view becomes "+". True when anything changed.
bool ReplaceMinusMarkers(Reduction& r, View& v) {
  bool replaced = false;
  for (std::size_t i = v.begin; i + 1 < v.end; ++i) {
    if (r.text[i] == '-' && r.text[i + 1] == '_') {
      Rewrite(r, v, i, i + 2, "+", 1);
      replaced = true;
    }
  }
  return replaced;
}

}  // namespace

namespace {

// The operator at operatorAt, with the numbers on its two sides: the run of number characters
// that ends there (negative behind a "_", or behind a "-" for a sum), and the one behind it after
// one sign ("-_" counts as "+"); the result takes the place of both and of the operator.
void ApplyOperator(Reduction& r, View& v, std::size_t operatorAt) {
  char* t = r.text;
  const char op = t[operatorAt];
  const char* start;
  bool digits;
  const double leftMagnitude = ReadRunBackward(t + v.begin, t + operatorAt, start, digits);
  const auto leftStart = static_cast<std::size_t>(start - t);
  if (leftStart == operatorAt) return Stop(r);  // no left operand: nothing sound to compute
  bool leftNegative = false;
  if (leftStart > v.begin &&
      (t[leftStart - 1] == '_' || (t[leftStart - 1] == '-' && IsSign(op)))) {
    leftNegative = true;
    Rewrite(r, v, leftStart - 1, leftStart, "+", 1);
  }
  const double left = leftNegative && digits ? -leftMagnitude : leftMagnitude;
  const char* stop;

  // The right operand: [rightStart, rightEnd), its sign included; its run begins at runStart.
  std::size_t rightStart = operatorAt + 1;
  std::size_t runStart = rightStart;
  if (runStart < v.end && t[runStart] == '-' && runStart + 1 < v.end && t[runStart + 1] == '_') {
    runStart += 2;
    rightStart = runStart;  // "-_" is a plus sign: read the run alone
  } else if (runStart < v.end && IsSign(t[runStart])) {
    ++runStart;
  }
  const double right = ReadRun(t + runStart, runStart > rightStart && t[rightStart] != '+', stop);
  auto rightEnd = static_cast<std::size_t>(stop - t);
  while (rightEnd < v.end && IsNumberChar(t[rightEnd])) ++rightEnd;  // a second '.' and on
  NoteOperands(r, {StepOperands::kOperator, op, 0, leftNegative, leftStart, operatorAt,
                   rightStart, rightEnd});
  RewriteAsNumber(r, v, leftStart, rightEnd, ComputeOperator(op, left, right));
}

// The final form: a leading "_" becomes "-".
// Shortcut: an inner view keeps its "_". The group step that takes its contents over reads "_"
// and "-" alike there (see GroupStep), so the plain procedure's "-" would change nothing.
void FinishText(Reduction& r, View& v) {
  if (v.inner && Shortcuts(r)) return;
  if (v.end > v.begin && r.text[v.begin] == '_') Rewrite(r, v, v.begin, v.begin + 1, "-", 1);
}

// Shortcut: a step that leaves its view as one number ends the view. The plain procedure would
// fold the signs once more and find no step: the view holds a number text, which has no sign but
// a leading "_" (no site at the view's first position), behind at most one sign that is no site
// either. Only "+_" folds, into "_", and that is done here. Relies on RewriteAsNumber noting where
// the number lies.
bool EndsWithNumber(Reduction& r, View& v) {
  if (!Shortcuts(r) || r.stopped || r.numberEnd != v.end) return false;
  const char* t = r.text;
  if (r.numberFrom == v.begin + 1) {
    const char sign = t[v.begin];
    if (t[r.numberFrom] == '_') {
      if (sign != '+') return false;
      Rewrite(r, v, v.begin, v.begin + 2, "_", 1);
    } else if (sign != '+' && sign != '-' && sign != '_') {
      return false;
    }
  } else if (r.numberFrom != v.begin) {
    return false;
  }
  FinishText(r, v);
  return true;
}

// ---- Writing -------------------------------------------------------------------------------

// memmove for the short texts that steps write (a number, a sign): every byte is read before
// any is written, in at most two overlapping pieces.
template <typename Piece>
void MovePieces(char* to, const char* from, std::size_t n) {
  Piece head;
  Piece tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

void MoveShort(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    if (n <= 16) return MovePieces<std::uint64_t>(to, from, n);
    std::memmove(to, from, n);
  } else if (n >= 4) {
    MovePieces<std::uint32_t>(to, from, n);
  } else if (n >= 2) {
    MovePieces<std::uint16_t>(to, from, n);
  } else if (n == 1) {
    *to = *from;
  }
}

}  // namespace

bool Rewrite(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
             std::size_t length) {
  char* t = r.text;
  const std::size_t removed = to - from;
  if (length > removed) {
    if (r.total + (length - removed) + 1 > r.capacity) {
      Stop(r);
      return false;
    }
    std::memmove(t + from + length, t + to, r.total - to + 1);
    MoveShort(t + from, insert, length);
  } else {
    MoveShort(t + from, insert, length);  // first, since insert may lie in [from, to)
    if (length < removed) std::memmove(t + from + length, t + to, r.total - to + 1);
  }
  r.total = r.total - removed + length;
  v.end = v.end - removed + length;
#ifdef FX_CHECK_EVAL
  if (r.observer != nullptr) r.observer->Wrote(from, to, insert, length, t);
#endif
  Changes& c = r.changes;
  if (c.to >= to && c.from <= c.to) c.to = c.to - removed + length;  // moves with the rest
  if (from < c.from) c.from = from;
  if (from + length > c.to) c.to = from + length;
  return true;
}

void RewriteAsNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value) {
  const NumberText number = FormatNumber(value);
  r.numberFrom = from;
  r.numberEnd = from + static_cast<std::size_t>(number.length);
  Rewrite(r, v, from, to, number.text, static_cast<std::size_t>(number.length));
}
