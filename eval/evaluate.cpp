#include "eval/evaluate.h"

#include <cstring>

#include "eval/reduction.h"
#include "eval/syntax.h"
#include "eval/text_scan.h"
#include "formulas/formula_list.h"

unsigned char g_valid = 1;
int g_currentFormula = 0;

// The work text's size. A slot holds at most kLongestFormula characters of formula, and
// instantiation writes at most 26 characters for one of them (an x text below 2^63; 8 at the x
// values of a paint). Weigh a text: its length, plus 23 for every run of number characters and
// every letter, plus 5 for every other character. No step raises the weight: an operator step
// writes at most 26 characters and one run in place of two runs, the operator and its signs; a
// function step writes them in place of a name of two letters or more and its argument; a group
// step removes two bracket characters; the sign folding only removes characters. (An operator
// step whose right operand is empty may add up to 4, which the sign folding right after takes
// back.) Instantiation gives each formula character a weight of at most 26 + 23 + 5 = 54, so no
// text ever exceeds kLongestFormula x 54 + 4 = 5080 characters: every formula of a slot
// evaluates completely at every x below 2^63.
static_assert(kWorkTextSize > kLongestFormula * 54 + 4,
              "the work text must hold every instantiated formula");

namespace {

constexpr char kEText[] = "2.719";
constexpr char kPiText[] = "3.142";

// Characters that instantiation replaces (kSubstituted, syntax.h).
struct SubstitutionTable {
  bool replaced[256] = {};
  constexpr SubstitutionTable() {
    for (const char c : kSubstituted) replaced[static_cast<unsigned char>(c)] = true;
    replaced[0] = true;  // the terminator ends the copying of a plain run
  }
};
constexpr SubstitutionTable kSubstitutions;

// Every character of a slot becomes at most one number text, with room for the terminator.
static_assert(kWorkTextSize > (kFormulaSlotSize - 1) * kNumberTextMax,
              "the work text must hold every formula with x written in");

}  // namespace

std::size_t InstantiateFormula(const char* formula, const NumberText& x,
                               char (&work)[kWorkTextSize]) {
  std::size_t out = 0;
  const char* const end = formula + kFormulaSlotSize - 1;
  const char* p = formula;
  while (p < end) {
    while (p < end && !kSubstitutions.replaced[static_cast<unsigned char>(*p)]) {
      work[out++] = *p++;
    }
    if (p == end || *p == '\0') break;
    const char* insert = kEText;
    std::size_t length = 5;
    if (*p == 'x' || *p == 'X') {
      insert = x.text;
      length = static_cast<std::size_t>(x.length);
    } else if (*p == 'p' || *p == 'P') {
      insert = kPiText;
      // Our rule: "p" takes the character behind it, whatever it is ("pi", but "px" too).
      if (p + 1 < end && p[1] != '\0') ++p;
    }
    ++p;
    std::memcpy(work + out, insert, length);
    out += length;
  }
  work[out] = '\0';
  return out;
}

// Flattened, as ReduceView is (see eval/reduction.cpp).
[[gnu::flatten]] double EvaluateFormula(double x) {
  g_valid = 1;
  const NumberText xText = FormatNumber(x);
  if (g_currentFormula < 0 || g_currentFormula >= kFormulaSlots) {
    g_valid = 0;
    return 0.0;
  }
  char work[kWorkTextSize];
  const std::size_t length = InstantiateFormula(g_formulas[g_currentFormula], xText, work);
  Reduction r = StartReduction(work, length, sizeof work);
  ReduceView(r, 0, length, false);
  if (g_valid == 0) return 0.0;
  return -ReadNumberAt(work);  // the terminator at end ends it
}
