// The speed machinery of the reduction, behind one narrow interface (internal to eval/; included
// by reduction.cpp alone, so that its pass is inlined into the view's loop: behind a real call it
// measured 14-18 % slower).
//
// The procedure asks the scanner, before every step, for the step sites of its view: the sign
// folding done, where each kind of step would apply first. After the step it tells the scanner
// that the step is taken; what the step wrote is in r.changes (kept by Rewrite).
//
// Without shortcuts (the plain procedure of the checked build) every request is one pass of the
// sign folding over the whole view, noting the sites as it goes. With them:
//   - Resuming passes: the next pass begins where the step wrote (NextPass), since the text before
//     it is as the last pass left it, and takes the sites found there from the last pass.
//   - Keeping tails: in a view of kLongView characters or more, when the last pass went over the
//     whole view, the text behind the change is its text moved along, and the next pass stops
//     once it has met anew each kind of site that the step took away (Tail).
//   - Handing over the opening bracket: the pass that meets a closing character knows the last
//     opening one it met, so the group step does not search for it.
// Each one says, where it is taken, what full procedure it stands for and what it relies on.
#pragma once

#include <cstddef>
#ifdef FX_CHECK_EVAL
#include <cstring>
#include <vector>
#endif

#include "eval/reduction.h"
#include "eval/syntax.h"
#include "eval/text_scan.h"

// ---- Site kinds, as data -------------------------------------------------------------------

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The kinds of step site: first one for each step, in the steps' order (syntax.h), then the
// sites that the steps use. The carried kinds, those a resumed pass takes over from the last
// one, are one range: [kFirstCarried, kEndCarried).
enum SiteKind : unsigned {
  kClosing = kGroupStep,     // first ')', or first '|' behind a digit
  kLetter = kFunctionStep,   // first letter
  kPower = kPowerStep,       // first power operator at position 1 or more of the view
  kProduct = kProductStep,   // first product operator at position 1 or more
  kSum = kSumStep,           // first sign at position 1 or more
  kMarker = kSteps,  // perhaps the first "-_" pair: never missing where there is one, but it may
                     // lie before the first one (a pair that a later fold in the same pass undid)
  kOpenParen,        // the last '(' that the pass met before the closing character
  kOpenBar,          // the last '|' that opens, likewise
  kSiteKinds
};
static_assert(kClosing == 0 && kSum + 1 == kMarker, "one site kind per step, in their order");
constexpr unsigned kFirstCarried = kLetter;
constexpr unsigned kEndCarried = kMarker + 1;
constexpr unsigned Bit(unsigned kind) { return 1u << kind; }

// Where the next step applies; kNone where nothing of that kind is in the view.
struct StepSites {
  std::size_t at[kSiteKinds] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
  bool leftover = false;  // the folding left a pair that the next folding changes
  bool complete = false;  // every kind of site is known for the whole view (no closing one)
  std::size_t operator[](unsigned kind) const { return at[kind]; }
};
static_assert(kSiteKinds == 8, "StepSites starts with one kNone for each kind");

// ---- Characters ----------------------------------------------------------------------------

// The scanner's classes of characters, from the syntax table. A switch on these classes measured
// 3-5 % faster than a table of what each class notes.
enum CharClass : unsigned char {
  kPlain, kSign, kPowerChar, kProductChar, kCloseChar, kBarChar, kLetterChar, kOpenChar,
  kViewEnd  // the terminator and ',', which end views; inside one, ',' counts as plain
};

constexpr CharClass ScannerClass(char c) {
  switch (KindOf(c)) {
    case CharKind::kPowerOperator: return kPowerChar;
    case CharKind::kProductOperator: return kProductChar;
    case CharKind::kSign: return kSign;
    case CharKind::kClosing: return kCloseChar;
    case CharKind::kBar: return kBarChar;
    case CharKind::kLetter: return kLetterChar;
    case CharKind::kOpening: return kOpenChar;
    case CharKind::kSeparator:
    case CharKind::kEnd: return kViewEnd;
    default: return kPlain;  // digits, '.', and what is part of nothing
  }
}

struct ClassTable {
  CharClass of[256] = {};
  constexpr ClassTable() {
    for (int c = 0; c < 256; ++c) of[c] = ScannerClass(static_cast<char>(c));
  }
};
constexpr ClassTable kClasses;

constexpr CharClass ClassOf(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

// ---- The scanner ---------------------------------------------------------------------------

// Views of kLongView characters or more keep the tails of their passes; in a shorter one, and
// behind a tail shorter than kShortTail, the bookkeeping costs more than the scanning it saves.
constexpr std::size_t kShortTail = 16;

class SiteScanner {
 public:
  SiteScanner(Reduction& r, View& v)
      : r_(r), v_(v), tails_(v.end - v.begin >= LongView(r)), pass_{v.begin, v.end} {}

  // Folds the signs of the view and returns where each kind of step applies first.
  const StepSites& FoldSignsAndFindSites() {
#ifdef FX_CHECK_EVAL
    if (r_.siteMismatches != nullptr) {
      CheckedPass();
    } else {
      Pass(r_, v_, pass_, sites_);
    }
    for (const std::size_t site : sites_.at) {
      FX_EVAL_CHECK(site == kNone || (site >= v_.begin && site < v_.end));
    }
#else
    Pass(r_, v_, pass_, sites_);
#endif
    r_.changes = kNoChanges;
    endBefore_ = v_.end;
    return sites_;
  }

  // The step is taken, and r.changes holds what it wrote: the next pass may resume there.
  void StepTaken() { pass_ = NextPass(); }

 private:
  // Where a pass of the sign folding begins, and where the text is again as the last pass left
  // it. keepsTail: the last pass knew every site of the view, and the text from stopFrom on is
  // its text moved by `shift`.
  struct PassRange {
    std::size_t from;
    std::size_t stopFrom;
    bool keepsTail = false;
    std::ptrdiff_t shift = 0;
  };

  // What a pass that keeps the last pass's tail knows of the text behind the change: from
  // pass.stopFrom on, it is the last pass's text from oldTail on, moved by shift.
  struct Tail {
    std::size_t oldTail;
    std::ptrdiff_t shift;  // every pair the pass folds moves the tail one place more
    unsigned wanted;       // Bit(kind) of the kinds the pass must still meet before it may stop
  };

  static std::size_t LongView(const Reduction& r) {
#ifdef FX_CHECK_EVAL
    return r.longView;
#else
    static_cast<void>(r);
    return kLongView;
#endif
  }

  // Notes the character just written at position i; false once a closing character is found,
  // since the group step then comes first and nothing else matters.
  template <bool kTail>
  [[gnu::always_inline]] static bool NoteSite(StepSites& s, unsigned& wanted, const char* t,
                                              std::size_t begin, std::size_t i, CharClass cls) {
    auto first = [&](unsigned kind) {
      if (s.at[kind] != kNone) return;
      s.at[kind] = i;
      if (kTail) wanted &= ~Bit(kind);
    };
    const bool inside = i > begin;
    switch (cls) {
      case kSign:
        if (inside && t[i] == '_' && t[i - 1] == '-' && s.at[kMarker] == kNone) {
          s.at[kMarker] = i - 1;
          if (kTail) wanted &= ~Bit(kMarker);
        }
        if (inside) first(kSum);
        return true;
      case kPowerChar:
        if (inside) first(kPower);
        return true;
      case kProductChar:
        if (inside) first(kProduct);
        return true;
      case kBarChar:
        if (!inside || !IsDigit(t[i - 1])) {
          s.at[kOpenBar] = i;
          return true;
        }
        s.at[kClosing] = i;
        return false;
      case kOpenChar:
        s.at[kOpenParen] = i;
        return true;
      case kCloseChar:
        s.at[kClosing] = i;
        return false;
      case kLetterChar:
        first(kLetter);
        return true;
      default:
        return true;
    }
  }

  // Resuming: keeps, of the last pass's sites, those that lie before `from`, where the text has
  // not changed since.
  static void KeepSitesBefore(StepSites& s, std::size_t from, std::size_t begin) {
    if (from == begin) {
      s = StepSites{};
      return;
    }
    for (unsigned k = kFirstCarried; k < kEndCarried; ++k) {
      if (s.at[k] >= from) s.at[k] = kNone;
    }
    s.at[kClosing] = s.at[kOpenParen] = s.at[kOpenBar] = kNone;
    s.leftover = s.complete = false;
  }

  // Keeping tails: the kinds whose first site the last pass found where the text has changed
  // since. The next one of each may lie anywhere behind it, so the pass goes on until it meets
  // one.
  static unsigned WantedPastChange(const StepSites& last, std::size_t from,
                                   std::size_t oldTail) {
    unsigned wanted = 0;
    for (unsigned k = kFirstCarried; k < kEndCarried; ++k) {
      if (last.at[k] != kNone && last.at[k] >= from && last.at[k] < oldTail) wanted |= Bit(k);
    }
    return wanted;
  }

  // Keeping tails: the sites that the pass did not meet are the last pass's, where they lie in
  // the unchanged text behind the change, moved along with it.
  static void TakeSitesOfTail(const StepSites& last, const Tail& tail, StepSites& s) {
    for (unsigned k = kFirstCarried; k < kEndCarried; ++k) {
      if (s.at[k] == kNone && last.at[k] != kNone && last.at[k] >= tail.oldTail) {
        s.at[k] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(last.at[k]) + tail.shift);
      }
    }
  }

  // Folds the pair that ends at i into `folded` at i - 1. The folded character is never paired
  // with the one before it in this pass: a pair formed there is left for the next pass.
  static void FoldPairAt(Reduction& r, View& v, std::size_t i, char folded, StepSites& s,
                         PassRange& pass) {
    const char* t = r.text;
    if (i - 1 > v.begin) {
      if (folded == '_' && t[i - 2] == '-' && s.at[kMarker] == kNone) s.at[kMarker] = i - 2;
      if (FoldPair(t[i - 2], folded) != 0) s.leftover = true;
    }
    Rewrite(r, v, i - 1, i + 1, &folded, 1);
    if (pass.stopFrom > i) --pass.stopFrom;
  }

  // First phase of a pass: notes the sites from pass.from on and folds the pairs met, up to the
  // first closing character, or (keeping a tail) past stopFrom up to where no kind of site is
  // wanted any more. Returns the position behind the closing character, where it stopped, or
  // the view's end.
  template <bool kTail>
  static std::size_t NoteSitesAndFold(Reduction& r, View& v, StepSites& s, PassRange& pass,
                                      Tail& tail) {
    const char* t = r.text;
    std::size_t i = pass.from;
    while (i < v.end) {
      // Most characters are plain (digits, '.'): passing over them in a loop of their own keeps
      // the loop's one taken branch on them. The character at the view's end is never plain.
      while (ClassOf(t[i]) == kPlain) ++i;
      if (i >= v.end) break;
      const CharClass cls = ClassOf(t[i]);
      if (cls == kSign && i > v.begin) {
        const char folded = FoldPair(t[i - 1], t[i]);
        if (folded != 0) {
          FoldPairAt(r, v, i, folded, s, pass);
          if (kTail) {
            --tail.shift;
            if (s.at[kMarker] != kNone) tail.wanted &= ~Bit(kMarker);
          }
          continue;
        }
      }
      // Keeping tails: past stopFrom the text is the last pass's, with no pair to fold; once
      // every kind of site is known, the rest adds nothing.
      if (kTail && tail.wanted == 0 && i > pass.stopFrom) break;
      ++i;
      if (!NoteSite<kTail>(s, tail.wanted, t, v.begin, i - 1, cls)) break;
    }
    return i;
  }

  // Second phase, once a closing character has decided the step: only pairs are folded, up to
  // where the text is as the last pass left it (and over a run of signs that reaches past it).
  static void FoldBehindClosing(Reduction& r, View& v, std::size_t i, StepSites& s,
                                PassRange& pass) {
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

  // One pass of the sign folding, finding the sites in the same pass. Each pair of the table
  // becomes one character, and the new character is paired again with the one after it (never
  // with the one before), so a chain collapses in one pass. Resuming: the text before pass.from
  // is as the last pass left it, holds no pair to fold and ends in a character that is no sign,
  // so folding it again changes nothing, and its sites are those the last pass found there; the
  // same holds from pass.stopFrom on, where only a closing character's step can be pending.
  // `s` holds the last pass's sites and receives this pass's.
  static void Pass(Reduction& r, View& v, PassRange pass, StepSites& s) {
    if (pass.keepsTail) {
      const StepSites last = s;
      KeepSitesBefore(s, pass.from, v.begin);
      const auto oldTail =
          static_cast<std::size_t>(static_cast<std::ptrdiff_t>(pass.stopFrom) - pass.shift);
      Tail tail{oldTail, pass.shift, WantedPastChange(last, pass.from, oldTail)};
      const std::size_t behind = NoteSitesAndFold<true>(r, v, s, pass, tail);
      if (s.at[kClosing] != kNone) {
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
    if (s.at[kClosing] != kNone) {
      FoldBehindClosing(r, v, behind, s, pass);
    } else {
      s.complete = true;
    }
  }

  // Resuming stands for a pass from the view's beginning. It relies on the text before the change
  // being as the last pass left it: folded (no leftover pair), its sites found. The next pass
  // begins before the run of signs that ends where the text changed, since the folding may join
  // it. Keeping tails stands for the pass going on to the view's end. It relies on the last
  // pass having met no closing character: the text behind the change is then its text, moved by
  // the difference of the view's ends, with no closing character and no pair to fold.
  PassRange NextPass() const {
    const Changes& c = r_.changes;
    if (!Shortcuts(r_) || sites_.leftover || c.from > c.to || c.from < v_.begin ||
        c.from > v_.end) {
      return {v_.begin, v_.end};
    }
    std::size_t from = c.from;
    while (from > v_.begin && IsSign(r_.text[from - 1])) --from;
    const bool keepsTail = tails_ && sites_.complete && c.to + kShortTail < v_.end;
    return {from, c.to, keepsTail,
            static_cast<std::ptrdiff_t>(v_.end) - static_cast<std::ptrdiff_t>(endBefore_)};
  }

#ifdef FX_CHECK_EVAL
  // The pass that pass_ asks for, against a full pass over a copy of the text: the sites (the
  // marker may come early, never late), the folded text and the view's end must agree.
  [[gnu::noinline, gnu::cold]] void CheckedPass() {
    std::vector<char> copy(r_.text, r_.text + r_.total + 1);
    Reduction full = r_;
    full.text = copy.data();
    full.siteMismatches = nullptr;
    full.observer = nullptr;
    View fullView = v_;
    StepSites expected;
    Pass(full, fullView, {v_.begin, v_.end}, expected);
    Pass(r_, v_, pass_, sites_);
    bool same = sites_.leftover == expected.leftover;
    for (unsigned k = kClosing; k <= kSum; ++k) same = same && sites_[k] == expected[k];
    const bool markerFound = expected[kMarker] == kNone || sites_[kMarker] != kNone;
    if (!same || !markerFound || fullView.end != v_.end ||
        std::memcmp(copy.data(), r_.text, r_.total + 1) != 0) {
      ++*r_.siteMismatches;
    }
  }
#endif

  Reduction& r_;
  View& v_;
  const bool tails_;
  PassRange pass_;
  StepSites sites_;
  std::size_t endBefore_ = 0;
};
