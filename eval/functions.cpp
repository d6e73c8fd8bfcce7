// Function step: a named function applied to the number directly behind its name.
#include <cmath>
#include <cstring>

#include "eval/evaluate.h"
#include "eval/reduction.h"
#include "eval/syntax.h"
#include "eval/text_scan.h"

namespace {

// The names in the order in which a run's end is matched against them: where several names end
// the run the longest wins, so every name comes before the shorter ones (stable otherwise).
struct FunctionName {
  const char* name;
  std::size_t length;
  int code;  // the row of kFunctions
};

struct RecognitionOrder {
  FunctionName names[kFunctionCount] = {};
  constexpr RecognitionOrder() {
    std::size_t n = 0;
    std::size_t longest = 0;
    for (const FunctionRow& f : kFunctions) longest = f.name.size() > longest ? f.name.size() : longest;
    for (std::size_t length = longest; length > 0; --length) {
      for (std::size_t code = 0; code < kFunctionCount; ++code) {
        if (kFunctions[code].name.size() != length) continue;
        names[n++] = {kFunctions[code].name.data(), length, static_cast<int>(code)};
      }
    }
  }
};
constexpr RecognitionOrder kRecognition;

// The name that ends the run [begin, end), any case; null when none does.
const FunctionName* RecogniseName(const char* begin, const char* end) {
  if (begin == end) return nullptr;
  const char last = ToLower(end[-1]);
  for (const FunctionName& f : kRecognition.names) {
    const std::size_t length = f.length;
    if (f.name[length - 1] != last || static_cast<std::size_t>(end - begin) < length) continue;
    const char* p = end - length;
    std::size_t i = 0;
    while (i + 1 < length && ToLower(p[i]) == f.name[i]) ++i;
    if (i + 1 == length) return &f;
  }
  return nullptr;
}

}  // namespace

double ComputeFunction(int function, double v) { return kFunctions[function].compute(v); }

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
