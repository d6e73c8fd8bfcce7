// Function step: a named function applied to the number directly behind its name.
#include <cmath>
#include <cstring>

#include "eval/evaluate.h"
#include "eval/reduction.h"
#include "eval/text_scan.h"

namespace {

// A function's code is its place in this list (the floor replay records it).
enum FunctionCode {
  kSin, kCos, kTg, kCtg, kSgn, kLg, kLn, kArcsin, kArccos, kArctg, kArcctg, kSh, kCh, kTh, kCth
};

struct FunctionName {
  const char* name;
  std::size_t length;
  FunctionCode code;
};

// A run is recognised by its end; where several names end it, the longest wins, so the table
// lists every name before the shorter names it ends with.
constexpr FunctionName kNames[] = {
    {"arcsin", 6, kArcsin}, {"arccos", 6, kArccos}, {"arcctg", 6, kArcctg}, {"arctg", 5, kArctg},
    {"sin", 3, kSin},       {"cos", 3, kCos},       {"ctg", 3, kCtg},       {"cth", 3, kCth},
    {"sgn", 3, kSgn},       {"tg", 2, kTg},         {"lg", 2, kLg},         {"ln", 2, kLn},
    {"sh", 2, kSh},         {"ch", 2, kCh},         {"th", 2, kTh},
};

// The name that ends the run [begin, end), any case; null when none does.
const FunctionName* RecogniseName(const char* begin, const char* end) {
  if (begin == end) return nullptr;
  const char last = ToLower(end[-1]);
  for (const FunctionName& f : kNames) {
    const std::size_t length = f.length;
    if (f.name[length - 1] != last || static_cast<std::size_t>(end - begin) < length) continue;
    const char* p = end - length;
    std::size_t i = 0;
    while (i + 1 < length && ToLower(p[i]) == f.name[i]) ++i;
    if (i + 1 == length) return &f;
  }
  return nullptr;
}

// Hyperbolic quotients; where e^|v| overflows they are ±1, the sign of v.
double HyperbolicQuotient(double v, bool cotangent) {
  const double up = std::exp(v);
  const double down = std::exp(-v);
  if (std::isinf(up) || std::isinf(down)) return v > 0 ? 1.0 : -1.0;
  return cotangent ? (up + down) / (up - down) : (up - down) / (up + down);
}

}  // namespace

double ComputeFunction(int function, double v) {
  switch (static_cast<FunctionCode>(function)) {
    case kSin: return std::sin(v);
    case kCos: return std::cos(v);
    case kTg:
      if (std::cos(v) == 0) g_valid = 0;
      return std::tan(v);
    case kCtg:
      if (std::sin(v) == 0) g_valid = 0;
      return 1.0 / std::tan(v);
    case kSgn: return v > 0 ? 1.0 : v < 0 ? -1.0 : v;
    case kLg:
      if (v <= 0) g_valid = 0;
      return std::log(v) / std::log(10.0);
    case kLn:
      if (v <= 0) g_valid = 0;
      return std::log(v);
    case kArcsin:
      if (v < -1 || v > 1) g_valid = 0;
      return std::asin(v);
    case kArccos:
      if (v < -1 || v > 1) g_valid = 0;
      return std::acos(v);
    case kArctg: return std::atan(v);
    case kArcctg: return std::atan(1.0 / v);
    case kSh: return (std::exp(v) - std::exp(-v)) / 2;
    case kCh: return (std::exp(v) + std::exp(-v)) / 2;
    case kTh: return HyperbolicQuotient(v, false);
    case kCth: return HyperbolicQuotient(v, true);
  }
  return 0.0;
}

// The first letter of the view: the name that ends its run of letters, applied to the number
// behind it; the result takes the place of both. Flattened, as ReduceView is (see there).
[[gnu::flatten]] void FunctionStep(Reduction& r, View& v, std::size_t firstLetter) {
  const std::size_t s = firstLetter;
  const char* t = r.text;
  std::size_t e = s;
  while (e < v.end && IsRunChar(t[e])) ++e;
  const FunctionName* name = RecogniseName(t + s, t + e);
  if (name == nullptr) return Stop(r);  // no function of that name
  if (e >= v.end) return Stop(r);      // a name with nothing behind it

  // The argument: the character behind the run, whatever it is, and the number run after it;
  // "-_" together are a plus sign. A character that is no sign and no number character reads 0.
  std::size_t start = e;
  std::size_t q = e + 1;
  double argument = 0.0;
  const char* stop = t + q;
  if (t[e] == '-' && q < v.end && t[q] == '_') {
    start = q = e + 2;
    argument = ReadRun(t + q, false, stop);
  } else if (t[e] == '_' || t[e] == '-' || t[e] == '+') {
    argument = ReadRun(t + q, t[e] != '+', stop);
  } else if (IsNumberChar(t[e])) {
    argument = ReadRun(t + e, false, stop);
  }
  q = static_cast<std::size_t>(stop - t);
  while (q < v.end && IsNumberChar(t[q])) ++q;
  NoteOperands(r, 'f', name->code, false, start, q, 0, 0);
  const double value = ComputeFunction(name->code, argument);
  RewriteAsNumber(r, v, e - name->length, q, value);
}
