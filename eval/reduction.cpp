#include "eval/reduction.h"

#include <cmath>
#include <cstring>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/text_scan.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

enum class Operation { Power, Product, Sum };

// Where the next step applies; kNone where nothing of that kind is in the view.
struct StepSites {
  std::size_t closing = kNone;  // first ')' or first '|' behind a digit
  std::size_t letter = kNone;   // first letter
  std::size_t power = kNone;    // first '^' at position 1 or more
  std::size_t product = kNone;  // first '*' or '/' at position 1 or more
  std::size_t sum = kNone;      // first '+', '-' or '_' at position 1 or more
  std::size_t minusMarker = kNone;  // perhaps the first "-_" pair (never missing if there is one)
  bool leftover = false;        // the folding left a pair that the next folding changes
};

enum CharClass : unsigned char { kPlain, kSign, kPower, kProduct, kClose, kBar, kLetterClass };

struct ClassTable {
  CharClass of[256] = {};
  constexpr ClassTable() {
    of[static_cast<unsigned char>('+')] = of[static_cast<unsigned char>('-')] = kSign;
    of[static_cast<unsigned char>('_')] = kSign;
    of[static_cast<unsigned char>('^')] = kPower;
    of[static_cast<unsigned char>('*')] = of[static_cast<unsigned char>('/')] = kProduct;
    of[static_cast<unsigned char>(')')] = kClose;
    of[static_cast<unsigned char>('|')] = kBar;
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = of[c + 32] = kLetterClass;
  }
};
constexpr ClassTable kClasses;

// The one character a pair of signs folds into, or 0 when the pair stays.
[[gnu::always_inline]] inline char FoldPair(char a, char b) {
  if (a == '+') return b == '+' ? '+' : b == '-' ? '-' : b == '_' ? '_' : 0;
  if (a == '-') return b == '-' ? '+' : b == '+' ? '-' : 0;
  if (a == '_' && b == '_') return '+';
  return 0;
}

// Records the character just written at position i; false once a closing character is found,
// since the group step then comes first and nothing else matters.
[[gnu::always_inline]] inline bool NoteSite(StepSites& s, const char* t, std::size_t begin,
                                            std::size_t i, CharClass cls) {
  const bool inside = i > begin;
  switch (cls) {
    case kSign:
      if (inside && t[i] == '_' && t[i - 1] == '-' && s.minusMarker == kNone) s.minusMarker = i - 1;
      if (inside && s.sum == kNone) s.sum = i;
      return true;
    case kPower:
      if (inside && s.power == kNone) s.power = i;
      return true;
    case kProduct:
      if (inside && s.product == kNone) s.product = i;
      return true;
    case kBar:
      if (!inside || !IsDigit(t[i - 1])) return true;
      s.closing = i;
      return false;
    case kClose:
      s.closing = i;
      return false;
    case kLetterClass:
      if (s.letter == kNone) s.letter = i;
      return true;
    default:
      return true;
  }
}

// Removes the characters of [to, v.end) that compaction dropped, closing the gap at `to`.
void CloseGap(Reduction& r, View& v, std::size_t to) {
  const std::size_t removed = v.end - to;
  if (removed == 0) return;
  std::memmove(r.text + to, r.text + v.end, r.total - v.end + 1);
  r.total -= removed;
  v.end = to;
}

// Sites of `previous` that lie before `from`, where the text has not changed since.
StepSites SitesBefore(const StepSites& previous, std::size_t from, std::size_t begin) {
  StepSites s;
  if (from == begin) return s;
  auto keep = [from](std::size_t site) { return site < from ? site : kNone; };
  s.letter = keep(previous.letter);
  s.power = keep(previous.power);
  s.product = keep(previous.product);
  s.sum = keep(previous.sum);
  s.minusMarker = keep(previous.minusMarker);
  return s;
}

constexpr bool IsSign(char c) { return kClasses.of[static_cast<unsigned char>(c)] == kSign; }

// The sign folding that opens every call, and in the same pass where each kind of step would
// apply in the folded text. Each pair of the table becomes one character, and the new character
// is paired again with the one after it (never with the one before), so a chain collapses in
// one pass. The pass begins at `from`: the text before it is as the last pass left it, holds no
// pair to fold, and ends in a character that is no sign, so folding it again changes nothing,
// and its sites are those the last pass found there. The text from `stopFrom` on is as the last
// pass left it too: once a closing character has decided the step, the pass ends there, where
// nothing is left to fold.
StepSites FoldSignsAndFindSites(Reduction& r, View& v, std::size_t from, std::size_t stopFrom,
                                const StepSites& last) {
  StepSites s = SitesBefore(last, from, v.begin);
  char* t = r.text;
  bool tracking = true;
  std::size_t i = from;
  // Until the first pair to fold nothing moves: only the sites are noted, up to a closing
  // character, and after it only pairs to fold are looked for.
  for (; i < v.end; ++i) {
    const CharClass cls = kClasses.of[static_cast<unsigned char>(t[i])];
    if (cls == kPlain) continue;
    if (cls == kSign && i > v.begin && FoldPair(t[i - 1], t[i]) != 0) break;
    if (!NoteSite(s, t, v.begin, i, cls)) {
      tracking = false;
      ++i;
      break;
    }
  }
  if (!tracking) {
    for (; i < v.end; ++i) {
      const CharClass cls = kClasses.of[static_cast<unsigned char>(t[i])];
      if (i >= stopFrom && !(cls == kSign && IsSign(t[i - 1]))) return s;
      if (cls == kSign && FoldPair(t[i - 1], t[i]) != 0) break;
    }
  }
  std::size_t out = i;
  for (; i < v.end; ++i) {
    const char c = t[i];
    if (!tracking && i >= stopFrom && !(IsSign(c) && IsSign(t[out - 1]))) {
      std::memmove(t + out, t + i, v.end - i);
      out += v.end - i;
      break;
    }
    const CharClass cls = kClasses.of[static_cast<unsigned char>(c)];
    if (cls == kSign && out > v.begin) {
      const char folded = FoldPair(t[out - 1], c);
      if (folded != 0) {
        t[out - 1] = folded;
        if (out - 1 > v.begin) {
          if (folded == '_' && t[out - 2] == '-' && s.minusMarker == kNone) s.minusMarker = out - 2;
          if (FoldPair(t[out - 2], folded) != 0) s.leftover = true;
        }
        continue;
      }
    }
    t[out] = c;
    if (tracking && cls != kPlain) tracking = NoteSite(s, t, v.begin, out, cls);
    ++out;
  }
  CloseGap(r, v, out);
  return s;
}

// Where the next pass may begin after the text changed from `changed` on: before the run of
// signs that ends there, since the folding may join it.
std::size_t ResumePosition(const Reduction& r, const View& v, std::size_t changed) {
  if (!r.shortcuts || changed < v.begin || changed > v.end) return v.begin;
  std::size_t from = changed;
  while (from > v.begin && IsSign(r.text[from - 1])) --from;
  return from;
}

// Sum step, first part: every "-_" becomes "+". True when anything changed.
bool ReplaceMinusMarker(Reduction& r, View& v) {
  char* t = r.text;
  std::size_t out = v.begin;
  bool replaced = false;
  for (std::size_t i = v.begin; i < v.end; ++i) {
    if (t[i] == '-' && i + 1 < v.end && t[i + 1] == '_') {
      t[out++] = '+';
      ++i;
      replaced = true;
    } else {
      t[out++] = t[i];
    }
  }
  CloseGap(r, v, out);
  return replaced;
}

double Compute(char op, double left, double right) {
  switch (op) {
    case '^': {
      const bool wholeExponent = right == std::trunc(right) && right >= -2147483648.0 &&
                                 right <= 2147483647.0;
      if (left < 0 && !wholeExponent) g_valid = 0;
      return std::pow(left, right);
    }
    case '*':
      return left * right;
    case '/':
      if (right == 0) g_valid = 0;
      return left / right;
    case '+':
      return left + right;
    default:  // '-' and '_' subtract
      return left - right;
  }
}

// Applies the operator at p to the numbers on either side and writes the result in their place.
void ApplyOperator(Reduction& r, View& v, std::size_t p, Operation operation) {
  char* t = r.text;
  std::size_t k = p;
  while (k > v.begin && IsNumberChar(t[k - 1])) --k;
  if (k == p) return Stop(r);  // no left operand: nothing sound to compute
  bool leftNegative = false;
  if (k > v.begin && (t[k - 1] == '_' || (t[k - 1] == '-' && operation == Operation::Sum))) {
    leftNegative = true;
    t[k - 1] = '+';
    MarkChanged(r, k - 1, k);
  }
  const double leftMagnitude = ReadNumberIn(t + k, t + p);
  const double left = leftNegative ? -leftMagnitude : leftMagnitude;

  std::size_t q = p + 1;
  std::size_t signStart = q;
  if (q < v.end && t[q] == '-' && q + 1 < v.end && t[q + 1] == '_') {
    q += 2;
    signStart = q;  // "-_" is a plus sign: read the run alone
  } else if (q < v.end && (t[q] == '+' || t[q] == '-' || t[q] == '_')) {
    ++q;
  }
  while (q < v.end && IsNumberChar(t[q])) ++q;
  const double right = ReadNumberIn(t + signStart, t + q);
  SpliceNumber(r, v, k, q, Compute(t[p], left, right));
}

void FinishText(Reduction& r, const View& v) {
  if (v.end > v.begin && r.text[v.begin] == '_') r.text[v.begin] = '-';
}

}  // namespace

void Stop(Reduction& r) {
  g_valid = 0;
  r.stopped = true;
}

bool Splice(Reduction& r, View& v, std::size_t from, std::size_t to, const char* insert,
            std::size_t length) {
  const std::size_t removed = to - from;
  if (length > removed && r.total + (length - removed) + 1 > r.capacity) {
    Stop(r);
    return false;
  }
  if (r.changedTo >= to) r.changedTo = r.changedTo - removed + length;  // moves with the rest
  MarkChanged(r, from, from + length);
  std::memmove(r.text + from + length, r.text + to, r.total - to + 1);
  std::memcpy(r.text + from, insert, length);
  r.total = r.total - removed + length;
  v.end = v.end - removed + length;
  return true;
}

void SpliceNumber(Reduction& r, View& v, std::size_t from, std::size_t to, double value) {
  const NumberText number = FormatNumber(value);
  Splice(r, v, from, to, number.text, static_cast<std::size_t>(number.length));
}

std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end) {
  View v{begin, end};
  std::size_t from = begin;
  std::size_t stopFrom = end;
  StepSites s;
  while (!r.stopped) {
    if (--r.stepsLeft < 0) {
      Stop(r);
      break;
    }
    s = FoldSignsAndFindSites(r, v, from, stopFrom, s);
    r.changedFrom = kNone;
    r.changedTo = 0;
    if (s.closing != kNone) {
      GroupStep(r, v, s.closing);
    } else if (s.letter != kNone) {
      FunctionStep(r, v, s.letter);
    } else if (s.power != kNone) {
      ApplyOperator(r, v, s.power, Operation::Power);
    } else if (s.product != kNone) {
      ApplyOperator(r, v, s.product, Operation::Product);
    } else if (s.sum != kNone) {
      if (s.minusMarker != kNone && ReplaceMinusMarker(r, v)) {
        MarkChanged(r, v.begin, v.end);
      } else {
        ApplyOperator(r, v, s.sum, Operation::Sum);
      }
    } else {
      FinishText(r, v);
      break;
    }
    from = s.leftover ? v.begin : ResumePosition(r, v, r.changedFrom);
    stopFrom = s.leftover || !r.shortcuts ? v.end : r.changedTo;
  }
  return v.end;
}

std::size_t ReduceTextOfLength(char* text, std::size_t length, std::size_t capacity,
                               bool shortcuts) {
  // A safety net far above what any text that fits the buffer needs: every step removes an
  // operator, a name or a group, and the sign folding only ever shortens the text.
  Reduction r{text, capacity, length, 4 * static_cast<long>(capacity) + 64, false, 0, 0,
              shortcuts};
  return ReduceView(r, 0, length);
}

void ReduceText(char* text, std::size_t capacity, bool shortcuts) {
  if (text == nullptr || capacity == 0) return;
  const std::size_t length = strnlen(text, capacity);
  if (length == capacity) {  // not terminated inside its buffer: not a text
    g_valid = 0;
    return;
  }
  ReduceTextOfLength(text, length, capacity, shortcuts);
}

void ReduceExpression(char* text, std::size_t capacity) { ReduceText(text, capacity, true); }
