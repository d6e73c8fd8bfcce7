#include "eval/reduction.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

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
  std::size_t openParen = kNone;  // the last '(' and '|' this pass met before the closing one
  std::size_t openBar = kNone;
  bool leftover = false;  // the folding left a pair that the next folding changes
  bool complete = false;  // every kind of site above is known for the whole view (no closing)
};

// The kinds of site that a pass keeping the last pass's tail must still find.
enum Wanted : unsigned {
  kWantLetter = 1, kWantPower = 2, kWantProduct = 4, kWantSum = 8, kWantMarker = 16
};

// When the last pass knew every site of the view, what a pass knows of the text behind the
// change: from pass.stopFrom on, it is the last pass's text from oldTail on, moved by shift.
struct Tail {
  std::size_t oldTail;
  std::ptrdiff_t shift;  // every pair the pass folds moves the tail one place more
  unsigned wanted;       // the kinds of site the pass must still find before it may stop
};

enum CharClass : unsigned char {
  kPlain, kSign, kPower, kProduct, kClose, kBar, kLetterClass, kOpen,
  kViewEnd  // the terminator and ',', which end views; inside one, ',' counts as plain
};

struct ClassTable {
  CharClass of[256] = {};
  constexpr ClassTable() {
    of[static_cast<unsigned char>('+')] = of[static_cast<unsigned char>('-')] = kSign;
    of[static_cast<unsigned char>('_')] = kSign;
    of[static_cast<unsigned char>('^')] = kPower;
    of[static_cast<unsigned char>('*')] = of[static_cast<unsigned char>('/')] = kProduct;
    of[static_cast<unsigned char>(')')] = kClose;
    of[static_cast<unsigned char>('|')] = kBar;
    of[static_cast<unsigned char>('(')] = kOpen;
    of[0] = of[static_cast<unsigned char>(',')] = kViewEnd;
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
template <bool kTail>
[[gnu::always_inline]] inline bool NoteSite(StepSites& s, unsigned& wanted, const char* t,
                                            std::size_t begin, std::size_t i, CharClass cls) {
  const bool inside = i > begin;
  switch (cls) {
    case kSign:
      if (inside && t[i] == '_' && t[i - 1] == '-' && s.minusMarker == kNone) {
        s.minusMarker = i - 1;
        if (kTail) wanted &= ~kWantMarker;
      }
      if (inside && s.sum == kNone) {
        s.sum = i;
        if (kTail) wanted &= ~kWantSum;
      }
      return true;
    case kPower:
      if (inside && s.power == kNone) {
        s.power = i;
        if (kTail) wanted &= ~kWantPower;
      }
      return true;
    case kProduct:
      if (inside && s.product == kNone) {
        s.product = i;
        if (kTail) wanted &= ~kWantProduct;
      }
      return true;
    case kBar:
      if (!inside || !IsDigit(t[i - 1])) {
        s.openBar = i;
        return true;
      }
      s.closing = i;
      return false;
    case kOpen:
      s.openParen = i;
      return true;
    case kClose:
      s.closing = i;
      return false;
    case kLetterClass:
      if (s.letter == kNone) {
        s.letter = i;
        if (kTail) wanted &= ~kWantLetter;
      }
      return true;
    default:
      return true;
  }
}

// Where a pass of the sign folding begins, and where the text is again as the last pass left it.
// keepsTail: the last pass knew every site of the view, and the text from stopFrom on is its text
// moved by `shift` (see NextPass).
struct PassRange {
  std::size_t from;
  std::size_t stopFrom;
  bool keepsTail = false;
  std::ptrdiff_t shift = 0;
};

// Keeps, of the last pass's sites, those that lie before `from`, where the text has not changed
// since.
void KeepSitesBefore(StepSites& s, std::size_t from, std::size_t begin) {
  if (from == begin) {
    s = StepSites{};
    return;
  }
  auto keep = [from](std::size_t& site) {
    if (site >= from) site = kNone;
  };
  keep(s.letter);
  keep(s.power);
  keep(s.product);
  keep(s.sum);
  keep(s.minusMarker);
  s.closing = s.openParen = s.openBar = kNone;
  s.leftover = s.complete = false;
}

// The kinds of site whose first one the last pass found where the text has changed since: the
// next one of each may lie anywhere behind it, so the pass must go on until it meets one.
unsigned WantedPastChange(const StepSites& last, std::size_t from, std::size_t oldTail) {
  auto changed = [&](std::size_t site, unsigned kind) {
    return site != kNone && site >= from && site < oldTail ? kind : 0u;
  };
  return changed(last.letter, kWantLetter) | changed(last.power, kWantPower) |
         changed(last.product, kWantProduct) | changed(last.sum, kWantSum) |
         changed(last.minusMarker, kWantMarker);
}

// Sites that the pass did not meet: the last pass's, where they lie in the unchanged text behind
// the change, moved along with it.
void TakeSitesOfTail(const StepSites& last, const Tail& tail, StepSites& s) {
  auto take = [&](std::size_t& site, std::size_t old) {
    if (site == kNone && old != kNone && old >= tail.oldTail) {
      site = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(old) + tail.shift);
    }
  };
  take(s.letter, last.letter);
  take(s.power, last.power);
  take(s.product, last.product);
  take(s.sum, last.sum);
  take(s.minusMarker, last.minusMarker);
}

constexpr bool IsSign(char c) { return kClasses.of[static_cast<unsigned char>(c)] == kSign; }

// Folds the pair that ends at i into `folded` at i - 1. The folded character is never paired
// with the one before it in this pass: a pair formed there is left for the next pass.
void FoldPairAt(Reduction& r, View& v, std::size_t i, char folded, StepSites& s,
                PassRange& pass) {
  const char* t = r.text;
  if (i - 1 > v.begin) {
    if (folded == '_' && t[i - 2] == '-' && s.minusMarker == kNone) s.minusMarker = i - 2;
    if (FoldPair(t[i - 2], folded) != 0) s.leftover = true;
  }
  Rewrite(r, v, i - 1, i + 1, &folded, 1);
  if (pass.stopFrom > i) --pass.stopFrom;
}

// First phase of a pass: notes the sites from pass.from on and folds the pairs met, up to the
// first closing character, or past stopFrom up to where no kind of site is wanted any more.
// Returns the position behind the closing character, where it stopped, or the view's end.
// `tail` is used only where kTail.
template <bool kTail>
std::size_t NoteSitesAndFold(Reduction& r, View& v, StepSites& s, PassRange& pass, Tail& tail) {
  const char* t = r.text;
  std::size_t i = pass.from;
  while (i < v.end) {
    // Most characters are plain (digits, '.'): passing over them in a loop of their own keeps
    // the loop's one taken branch on them. The character at the view's end is never plain.
    while (kClasses.of[static_cast<unsigned char>(t[i])] == kPlain) ++i;
    if (i >= v.end) break;
    const CharClass cls = kClasses.of[static_cast<unsigned char>(t[i])];
    if (cls == kSign && i > v.begin) {
      const char folded = FoldPair(t[i - 1], t[i]);
      if (folded != 0) {
        FoldPairAt(r, v, i, folded, s, pass);
        if (kTail) {
          --tail.shift;
          if (s.minusMarker != kNone) tail.wanted &= ~kWantMarker;
        }
        continue;
      }
    }
    // Past stopFrom the text is the last pass's, with no pair to fold: once every kind of site
    // is known, the rest adds nothing.
    if (kTail && tail.wanted == 0 && i > pass.stopFrom) break;
    ++i;
    if (!NoteSite<kTail>(s, tail.wanted, t, v.begin, i - 1, cls)) break;
  }
  return i;
}

// Second phase, once a closing character has decided the step: only pairs are folded, up to
// where the text is as the last pass left it (and over a run of signs that reaches past it).
void FoldBehindClosing(Reduction& r, View& v, std::size_t i, StepSites& s, PassRange& pass) {
  const char* t = r.text;
  while (i < v.end) {
    const bool sign = IsSign(t[i]);
    if (i >= pass.stopFrom && !(sign && IsSign(t[i - 1]))) return;
    const char folded = sign ? FoldPair(t[i - 1], t[i]) : 0;
    if (folded != 0) {
      FoldPairAt(r, v, i, folded, s, pass);
    } else {
      ++i;
    }
  }
}

// The sign folding that opens every call, and in the same pass where each kind of step would
// apply in the folded text. Each pair of the table becomes one character, and the new character
// is paired again with the one after it (never with the one before), so a chain collapses in
// one pass. The text before pass.from is as the last pass left it, holds no pair to fold, and
// ends in a character that is no sign, so folding it again changes nothing, and its sites are
// those the last pass found there; the same holds from pass.stopFrom on, where only a closing
// character's step can be pending.
// `s` holds the last pass's sites and receives this pass's.
void FoldSignsAndFindSites(Reduction& r, View& v, PassRange pass, StepSites& s) {
  if (pass.keepsTail) {
    const StepSites last = s;
    KeepSitesBefore(s, pass.from, v.begin);
    const auto oldTail =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pass.stopFrom) - pass.shift);
    Tail tail{oldTail, pass.shift, WantedPastChange(last, pass.from, oldTail)};
    const std::size_t behind = NoteSitesAndFold<true>(r, v, s, pass, tail);
    if (s.closing != kNone) {
      FoldBehindClosing(r, v, behind, s, pass);
    } else {
      TakeSitesOfTail(last, tail, s);
      s.complete = true;
    }
    return;
  }
  KeepSitesBefore(s, pass.from, v.begin);
  Tail unused{0, 0, 0};
  const std::size_t behind = NoteSitesAndFold<false>(r, v, s, pass, unused);
  if (s.closing != kNone) {
    FoldBehindClosing(r, v, behind, s, pass);
  } else {
    s.complete = true;
  }
}

// Behind a shorter tail a plain pass costs less than keeping it.
constexpr std::size_t kShortTail = 16;

// Where the next pass may begin and where it may stop after a step: before the run of signs
// that ends where the text changed, since the folding may join it. `endBefore` is the view's end
// before the step: when the last pass knew every site (and `tails`), the text behind the change
// is the last pass's text moved by the difference, and the next pass keeps what it knew there.
PassRange NextPass(const Reduction& r, const View& v, const StepSites& s, std::size_t endBefore,
                   bool tails) {
  const Changes& c = r.changes;
  if (!r.shortcuts || s.leftover || c.from > c.to || c.from < v.begin || c.from > v.end) {
    return {v.begin, v.end};
  }
  std::size_t from = c.from;
  while (from > v.begin && IsSign(r.text[from - 1])) --from;
  const bool keepsTail = tails && s.complete && c.to + kShortTail < v.end;
  return {from, c.to, keepsTail,
          static_cast<std::ptrdiff_t>(v.end) - static_cast<std::ptrdiff_t>(endBefore)};
}

// Sum step, first part: every "-_" becomes "+". True when anything changed.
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
  const char* start;
  bool digits;
  const double leftMagnitude = ReadRunBackward(t + v.begin, t + p, start, digits);
  const auto k = static_cast<std::size_t>(start - t);
  if (k == p) return Stop(r);  // no left operand: nothing sound to compute
  bool leftNegative = false;
  if (k > v.begin && (t[k - 1] == '_' || (t[k - 1] == '-' && operation == Operation::Sum))) {
    leftNegative = true;
    Rewrite(r, v, k - 1, k, "+", 1);
  }
  const double left = leftNegative && digits ? -leftMagnitude : leftMagnitude;
  const char* stop;

  std::size_t q = p + 1;
  std::size_t signStart = q;
  if (q < v.end && t[q] == '-' && q + 1 < v.end && t[q + 1] == '_') {
    q += 2;
    signStart = q;  // "-_" is a plus sign: read the run alone
  } else if (q < v.end && (t[q] == '+' || t[q] == '-' || t[q] == '_')) {
    ++q;
  }
  const double right = ReadRun(t + q, q > signStart && t[signStart] != '+', stop);
  q = static_cast<std::size_t>(stop - t);
  while (q < v.end && IsNumberChar(t[q])) ++q;  // a second '.' and what follows it
  RecordOperands(r, t[p], 0, leftNegative, k, p, signStart, q);
  RewriteAsNumber(r, v, k, q, Compute(t[p], left, right));
}

// The final form: a leading "_" becomes "-". An inner view keeps its "_" where the shortcuts
// are on, since the group step that takes its contents over reads both alike.
void FinishText(Reduction& r, View& v) {
  if (v.inner && r.shortcuts) return;
  if (v.end > v.begin && r.text[v.begin] == '_') Rewrite(r, v, v.begin, v.begin + 1, "-", 1);
}

// After a step that wrote a number: true when the view is now that number alone, or behind one
// sign that does not change it. The next call would fold "+_" and find no step; that is done here
// without its pass, and the view is brought into its final form.
bool EndsWithNumber(Reduction& r, View& v) {
  if (!r.shortcuts || r.stopped || r.numberEnd != v.end) return false;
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

// One step where the sites say; false when none applies, or when the step left the view in its
// final form.
bool TakeStep(Reduction& r, View& v, const StepSites& s) {
  if (s.closing != kNone) {
    GroupStep(r, v, s.closing, r.text[s.closing] == '|' ? s.openBar : s.openParen);
    return true;
  }
  if (s.letter != kNone) {
    FunctionStep(r, v, s.letter);
  } else if (s.power != kNone) {
    ApplyOperator(r, v, s.power, Operation::Power);
  } else if (s.product != kNone) {
    ApplyOperator(r, v, s.product, Operation::Product);
  } else if (s.sum != kNone) {
    if (s.minusMarker != kNone && ReplaceMinusMarkers(r, v)) return true;
    ApplyOperator(r, v, s.sum, Operation::Sum);
  } else {
    FinishText(r, v);
    return false;
  }
  return !EndsWithNumber(r, v);
}

bool SameSites(const StepSites& a, const StepSites& b) {
  return a.closing == b.closing && a.letter == b.letter && a.power == b.power &&
         a.product == b.product && a.sum == b.sum && a.leftover == b.leftover;
}

// Test support: the pass that `pass` asks for against a full pass over a copy of the text.
[[gnu::noinline, gnu::cold]] void CheckedPass(Reduction& r, View& v, PassRange pass,
                                              StepSites& s) {
  std::vector<char> copy(r.text, r.text + r.total + 1);
  Reduction full = r;
  full.text = copy.data();
  full.siteMismatches = nullptr;
  View fullView = v;
  StepSites expected;
  FoldSignsAndFindSites(full, fullView, {v.begin, v.end}, expected);
  FoldSignsAndFindSites(r, v, pass, s);
  const bool markerFound = expected.minusMarker == kNone || s.minusMarker != kNone;
  if (!SameSites(s, expected) || !markerFound || fullView.end != v.end ||
      std::memcmp(copy.data(), r.text, r.total + 1) != 0) {
    ++*r.siteMismatches;
  }
}

}  // namespace

void Stop(Reduction& r) {
  g_valid = 0;
  r.stopped = true;
}

namespace {

[[gnu::noinline]] void Record(WriteRecording& recording, std::size_t from, std::size_t to,
                              const char* insert, std::size_t length, const char* text) {
  if (recording.count == static_cast<int>(std::size(recording.writes))) return;
  RecordedWrite& w = recording.writes[recording.count++];
  w = recording.pending;
  recording.pending = RecordedWrite{};
  w.from = static_cast<std::uint16_t>(from);
  w.to = static_cast<std::uint16_t>(to);
  w.length = static_cast<std::uint16_t>(length);
  w.fromText = insert == text + from + 1;  // a group's contents, moved one place left
  if (w.operation == 0 && !w.fromText) std::memcpy(w.insert, insert, length < 4 ? length : 4);
}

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
  if (r.recording != nullptr) Record(*r.recording, from, to, insert, length, t);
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

// Flattened: the steps and the writes inlined into the loop measured ~7% faster on short formulas.
// A view of r.longView characters or more keeps the tails of its passes, a shorter one does not:
// there the bookkeeping costs more than it saves.
[[gnu::flatten]] std::size_t ReduceView(Reduction& r, std::size_t begin, std::size_t end,
                                        bool inner) {
  View v{begin, end, inner};
  const bool tails = end - begin >= r.longView;
  PassRange pass{begin, end};
  StepSites s;
  while (!r.stopped) {
    if (--r.stepsLeft < 0) {
      Stop(r);
      break;
    }
    if (r.siteMismatches != nullptr) {
      CheckedPass(r, v, pass, s);
    } else {
      FoldSignsAndFindSites(r, v, pass, s);
    }
    r.changes = kNoChanges;
    const std::size_t endBefore = v.end;
    if (!TakeStep(r, v, s)) break;
    pass = NextPass(r, v, s, endBefore, tails);
  }
  return v.end;
}

std::size_t ReduceTextOfLength(char* text, std::size_t length, std::size_t capacity,
                               bool shortcuts) {
  // A safety net far above what any text that fits the buffer needs: every step removes an
  // operator, a name or a group, and the sign folding only ever shortens the text.
  Reduction r{text,      capacity,   length,  4 * static_cast<long>(capacity) + 64,
              false,     shortcuts,  kNoChanges, nullptr, nullptr};
  return ReduceView(r, 0, length, false);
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

std::size_t ReduceTextRecorded(char* text, std::size_t length, std::size_t capacity,
                               WriteRecording& recording) {
  recording.count = 0;
  recording.pending = RecordedWrite{};
  Reduction r{text,  capacity, length,      4 * static_cast<long>(capacity) + 64,
              false, true,     kNoChanges, nullptr, &recording};
  return ReduceView(r, 0, length, false);
}

long CountSiteMismatches(char* text, std::size_t capacity) {
  long mismatches = 0;
  const std::size_t length = strnlen(text, capacity);
  if (length == capacity) return 0;
  // Every view twice: on a copy keeping the tails of its passes, whatever its length, and in
  // place keeping none. Both must end in the same text and validity.
  std::vector<char> copy(text, text + capacity);
  const unsigned char validBefore = g_valid;
  unsigned char validWithTails = 0;
  for (char* t : {copy.data(), text}) {
    Reduction r{t,     capacity, length,      4 * static_cast<long>(capacity) + 64,
                false, true,     kNoChanges, &mismatches, nullptr};
    r.longView = t == text ? kNone : 0;
    g_valid = validBefore;
    ReduceView(r, 0, length, false);
    if (t != text) validWithTails = g_valid;
  }
  if (validWithTails != g_valid || std::strncmp(copy.data(), text, capacity) != 0) ++mismatches;
  return mismatches;
}
