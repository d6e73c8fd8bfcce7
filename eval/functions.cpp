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
    for (const FunctionRow& f : kFunctions) {
      if (f.name.size() > longest) longest = f.name.size();
    }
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
    const char* nameStart = end - length;
    std::size_t i = 0;
    while (i + 1 < length && ToLower(nameStart[i]) == f.name[i]) ++i;
    if (i + 1 == length) return &f;
  }
  return nullptr;
}

}  // namespace

double ComputeFunction(int function, double v) { return kFunctions[function].compute(v); }

// The first letter of the view: the name that ends its run of letters, applied to the number
// behind it; the result takes the place of both. Flattened, as ReduceView is (see there).
[[gnu::flatten]] void FunctionStep(Reduction& r, View& v, std::size_t firstLetter) {
  const char* t = r.text;
  std::size_t runEnd = firstLetter;
  while (runEnd < v.end && IsRunChar(t[runEnd])) ++runEnd;
  const FunctionName* name = RecogniseName(t + firstLetter, t + runEnd);
  if (name == nullptr) return Stop(r);  // no function of that name
  if (runEnd >= v.end) return Stop(r);  // a name with nothing behind it

  // The argument: the character behind the run, whatever it is, and the number run after it;
  // "-_" together are a plus sign. A character that is no sign and no number character reads 0.
  const char behind = t[runEnd];
  std::size_t argumentStart = runEnd;
  std::size_t runStart = runEnd + 1;
  double argument = 0.0;
  const char* stop = t + runStart;
  if (behind == '-' && runStart < v.end && t[runStart] == '_') {
    argumentStart = runStart = runEnd + 2;
    argument = ReadRun(t + runStart, false, stop);
  } else if (IsSign(behind)) {
    argument = ReadRun(t + runStart, behind != '+', stop);
  } else if (IsNumberChar(behind)) {
    argument = ReadRun(t + runEnd, false, stop);
  }
  auto argumentEnd = static_cast<std::size_t>(stop - t);
  while (argumentEnd < v.end && IsNumberChar(t[argumentEnd])) ++argumentEnd;
  NoteOperands(r, {StepOperands::kFunction, 0, name->code, false, argumentStart, argumentEnd, 0,
                   0});
  const double value = ComputeFunction(name->code, argument);
  RewriteAsNumber(r, v, runEnd - name->length, argumentEnd, value);
}
