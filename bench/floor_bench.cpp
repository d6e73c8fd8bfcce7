// The floor: the work that the text procedure cannot skip, per call, for the formulas of
// eval_bench. The writes of every evaluation are recorded once from the procedure itself,
// through the write observer of the checked build. The replay then does only what no
// implementation of the procedure can avoid: copy the formula and write x, e and pi; per step
// read the operands back from the text, make the step's own computation, write the result as
// number text, move the rest of the text and look once at the characters written; the group
// removals and sign writes; the final read. Finding the steps costs nothing in the replay.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "bench/bench_formulas.h"
#include "eval/checked.h"
#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/reduction.h"
#include "eval/syntax.h"  // ComputeOperator
#include "eval/text_scan.h"
#include "formulas/formula_list.h"

namespace {

using namespace bench;  // the formulas and x values that the benchmarks share

// One write of the procedure. A number's write (`computed`) follows the reads of its operands:
// `kind` says what computes it, with `symbol` the operator and `function` the function's code;
// other writes have their text.
struct RecordedWrite {
  bool computed;
  StepOperands::Kind kind;
  char symbol;
  unsigned char function;
  bool leftNegative;
  bool fromText;  // the inserted characters are those at from + 1 on (a group's contents)
  std::uint16_t from, to, length;
  std::uint16_t leftFrom, leftTo, rightFrom, rightTo;  // operand texts, where they are read
  char insert[4];                                       // the characters of a short plain write
};

class WriteRecording : public WriteObserver {
 public:
  void Operands(const StepOperands& o) override {
    pending_ = RecordedWrite{};
    pending_.computed = true;
    pending_.kind = o.kind;
    pending_.symbol = o.symbol;
    pending_.function = static_cast<unsigned char>(o.function);
    pending_.leftNegative = o.leftNegative;
    pending_.leftFrom = static_cast<std::uint16_t>(o.leftFrom);
    pending_.leftTo = static_cast<std::uint16_t>(o.leftTo);
    pending_.rightFrom = static_cast<std::uint16_t>(o.rightFrom);
    pending_.rightTo = static_cast<std::uint16_t>(o.rightTo);
  }
  void Wrote(std::size_t from, std::size_t to, const char* insert, std::size_t length,
             const char* text) override {
    if (count == static_cast<int>(std::size(writes))) return;
    RecordedWrite& w = writes[count++];
    w = pending_;
    pending_ = RecordedWrite{};
    w.from = static_cast<std::uint16_t>(from);
    w.to = static_cast<std::uint16_t>(to);
    w.length = static_cast<std::uint16_t>(length);
    w.fromText = insert == text + from + 1;  // a group's contents, moved one place left
    if (!w.computed && !w.fromText) std::memcpy(w.insert, insert, length < 4 ? length : 4);
  }

  RecordedWrite writes[400];
  int count = 0;

 private:
  RecordedWrite pending_{};
};

// Operands are read with the procedure's own reader: every recorded operand ends in a character
// that is no number character.
double ReplayValue(const RecordedWrite& w, const char* t) {
  const double right = ReadNumberAt(t + w.rightFrom);
  if (w.kind == StepOperands::kFunction) {
    return ComputeFunction(w.function, ReadNumberAt(t + w.leftFrom));
  }
  const double leftMagnitude = ReadNumberAt(t + w.leftFrom);
  if (w.kind == StepOperands::kLogarithm) return std::log(right) / std::log(leftMagnitude);
  return ComputeOperator(w.symbol, w.leftNegative ? -leftMagnitude : leftMagnitude, right);
}

double ReplayFloor(const char* formula, double x, const WriteRecording& recording,
                   char (&t)[kWorkTextSize]) {
  std::size_t total = InstantiateFormula(formula, FormatNumber(x), t);
  unsigned seen = 0;
  for (int i = 0; i < recording.count; ++i) {
    const RecordedWrite& w = recording.writes[i];
    const std::size_t rest = total - w.to + 1;
    if (w.computed) {
      const NumberText number = FormatNumber(ReplayValue(w, t));
      std::memmove(t + w.from + number.length, t + w.to, rest);
      std::memcpy(t + w.from, number.text, static_cast<std::size_t>(number.length));
      for (int c = 0; c < number.length; ++c) seen += static_cast<unsigned char>(number.text[c]);
      total = total - (w.to - w.from) + static_cast<std::size_t>(number.length);
      continue;
    }
    if (w.fromText) {
      std::memmove(t + w.from, t + w.from + 1, w.length);
      std::memmove(t + w.from + w.length, t + w.to, rest);
    } else {
      std::memmove(t + w.from + w.length, t + w.to, rest);
      std::memcpy(t + w.from, w.insert, w.length);
    }
    total = total - (w.to - w.from) + w.length;
  }
  benchmark::DoNotOptimize(seen);
  return -ReadNumberAt(t);
}

// Records the writes of every x once and checks that the replay gives the procedure's values.
std::vector<WriteRecording> RecordPaint(const char* formula, const std::vector<double>& xs) {
  std::vector<WriteRecording> recordings(xs.size());
  static char work[kWorkTextSize];
  for (std::size_t i = 0; i < xs.size(); ++i) {
    g_valid = 1;
    InstantiateFormula(formula, FormatNumber(xs[i]), work);
    ReduceExpression(work, sizeof work, ReduceOptions{true, &recordings[i]});
    Store(kFormulaSlots - 1, formula);
    g_currentFormula = kFormulaSlots - 1;
    const double expected = EvaluateFormula(xs[i]);
    const double replayed = ReplayFloor(formula, xs[i], recordings[i], work);
    if (g_valid != 0 && expected != replayed) {
      std::fprintf(stderr, "replay of %s at %g: %.17g, not %.17g\n", formula, xs[i], replayed,
                   expected);
      std::abort();
    }
  }
  return recordings;
}

void BM_Floor(benchmark::State& state, const Formula* formulas, int count) {
  const std::vector<double> xs = PaintXs();
  std::vector<std::vector<WriteRecording>> recordings;
  for (int i = 0; i < count; ++i) recordings.push_back(RecordPaint(formulas[i].ours, xs));
  static char work[kWorkTextSize];
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      for (std::size_t j = 0; j < xs.size(); ++j) {
        benchmark::DoNotOptimize(ReplayFloor(formulas[i].ours, xs[j], recordings[i][j], work));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * count * static_cast<long>(xs.size()));
}

}  // namespace

// Per-evaluation time is the reciprocal of items_per_second.
BENCHMARK_CAPTURE(BM_Floor, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
