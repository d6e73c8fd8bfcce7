// Group step: brackets, absolute-value bars and the two-argument logarithm.
#include <cmath>

#include "eval/evaluate.h"
#include "eval/reduction.h"
#include "eval/text_scan.h"

namespace {

// "log" (any case) directly in front of the opening character, inside the view.
bool FollowsLog(const Reduction& r, const View& v, std::size_t opening) {
  if (opening < v.begin + 3) return false;
  const char* t = r.text + opening - 3;
  return ToLower(t[0]) == 'l' && ToLower(t[1]) == 'o' && ToLower(t[2]) == 'g';
}

// Reduces the argument [begin, end) as a view of its own and moves the enclosing view's end
// along; returns the argument's new end. A group's contents and the logarithm's second argument
// are inner views, which may keep a leading "_" (see FinishText); the logarithm's first argument
// is not, as the text keeps its final form when the reduction stops in the second one.
std::size_t ReduceArgument(Reduction& r, View& v, std::size_t begin, std::size_t end,
                           bool inner) {
  const std::size_t newEnd = ReduceView(r, begin, end, inner);
  v.end = v.end - end + newEnd;
  return newEnd;
}

// log(a,b) with its "(" at `opening` and its ")" at `closing`: ln b / ln a in place of the whole
// of it.
void LogarithmStep(Reduction& r, View& v, std::size_t opening, std::size_t closing) {
  const char* t = r.text;
  std::size_t comma = opening + 1;
  while (comma < closing && t[comma] != ',') ++comma;
  if (comma >= closing) return Stop(r);  // no "," inside the brackets: no arguments to take

  comma = ReduceArgument(r, v, opening + 1, comma, false);
  if (r.stopped) return;
  std::size_t close = comma + 1;
  while (close < v.end && t[close] != ')') ++close;
  if (close >= v.end) return Stop(r);
  close = ReduceArgument(r, v, comma + 1, close, true);
  if (r.stopped) return;

  const double base = ReadNumberAt(t + opening + 1);  // t[comma] ends it
  const double argument = ReadNumberAt(t + comma + 1);
  if (argument <= 0 || base <= 0 || base == 1) g_valid = 0;
  NoteOperands(r, {StepOperands::kLogarithm, 0, 0, false, opening + 1, comma, comma + 1, close});
  RewriteAsNumber(r, v, opening - 3, close + 1, std::log(argument) / std::log(base));
}

}  // namespace

// The first ')' of the view, or '|' behind a digit, with the nearest '(' or '|' to its left: the
// contents, reduced alone, take the group's place, or "log" in front makes it a logarithm.
// Flattened, as ReduceView is (see there).
[[gnu::flatten]] void GroupStep(Reduction& r, View& v, std::size_t closing,
                                std::size_t opener) {
  char* t = r.text;
  const bool bar = t[closing] == '|';
  // Shortcut: the pass that found the closing character hands over the last opening one it met
  // on its way, which is the nearest one to its left; it stands for the search below, which is
  // left to do where the pass began behind the opening character (a resumed pass).
  std::size_t opening = opener;
  if (opening == static_cast<std::size_t>(-1)) {  // the nearest opening character, going left
    opening = closing;
    while (opening > v.begin && t[opening - 1] != (bar ? '|' : '(')) --opening;
    if (opening == v.begin) return Stop(r);  // a closing character with nothing to open it
    --opening;
  }
  if (FollowsLog(r, v, opening)) {
    if (bar) return Stop(r);  // "log|...|" has no arguments to take
    return LogarithmStep(r, v, opening, closing);
  }

  const std::size_t contentsEnd = ReduceArgument(r, v, opening + 1, closing, true);
  if (r.stopped) return;
  // The contents take the place of the whole group. Reduced contents that are negative begin
  // with "-" or, kept by an inner view, "_": a bar group gives the magnitude, a bracket group
  // keeps the sign.
  Rewrite(r, v, opening, contentsEnd + 1, t + opening + 1, contentsEnd - opening - 1);
  const char* sign = bar ? "+" : "_";
  if (contentsEnd > opening + 1 && (t[opening] == '-' || t[opening] == '_') &&
      t[opening] != *sign) {
    Rewrite(r, v, opening, opening + 1, sign, 1);
  }
}
