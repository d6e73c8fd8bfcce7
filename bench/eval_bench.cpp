// EvaluateFormula per call at the 464 x values of one paint at 1 cm, beside muparser as a
// yardstick: parsing and evaluating the text with x written in at every point (as the plotter
// does), and parsing once to evaluate many times.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "eval/number_text.h"
#include "eval/reduction.h"
#include "eval/text_scan.h"
#include "formulas/formula_list.h"

namespace {

struct Formula {
  const char* ours;
  const char* yardstick;  // the same function in muparser's syntax
};

const Formula kShort[] = {
    {"x^2", "x^2"},
    {"sin(x)*x", "sin(x)*x"},
    {"(x+1)/(x-1)", "(x+1)/(x-1)"},
    {"|x-1|+log(2,x+3)", "abs(x-1)+log2(x+3)"},
    {"sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
};
// About 90 characters: groups, bars, functions and all five operators.
const Formula kLong = {
    "sin(x)*|x-2|/(1+x^2)-cos(x/2)^2+log(2,x^2+1)*th(x)-|sin(x)|/(2+cos(x))+sh(x/4)*ln(x^2+3)",
    "sin(x)*abs(x-2)/(1+x^2)-cos(x/2)^2+log2(x^2+1)*tanh(x)-abs(sin(x))/(2+cos(x))+"
    "sinh(x/4)*ln(x^2+3)"};

std::vector<double> PaintXs() {
  std::vector<double> xs;
  for (int p = -232; p <= 231; ++p) xs.push_back(p / 32.0);
  return xs;
}

void Store(int slot, const char* formula) {
  std::strncpy(g_formulas[slot], formula, kFormulaSlotSize - 1);
}

// The yardstick's text with x written in, in brackets so that a negative x stays one operand.
std::string WithX(const char* yardstick, double x) {
  char number[32];
  std::snprintf(number, sizeof number, "(%.17g)", x);
  std::string text;
  for (const char* p = yardstick; *p != '\0'; ++p) {
    if (*p == 'x' && (p == yardstick || !std::isalpha(static_cast<unsigned char>(p[-1]))) &&
        !std::isalpha(static_cast<unsigned char>(p[1]))) {
      text += number;
    } else {
      text += *p;
    }
  }
  return text;
}

// Our values and muparser's agree within what the five-decimal truncation of every step loses,
// so the yardstick measures real work and not parse errors.
void CheckAgreement(const Formula& f) {
  constexpr int kCheckSlot = kFormulaSlots - 1;  // apart from the slots the benchmarks use
  mu::Parser parser;
  Store(kCheckSlot, f.ours);
  for (double x : PaintXs()) {
    g_currentFormula = kCheckSlot;
    const double ours = -EvaluateFormula(x);
    if (g_valid == 0) continue;
    parser.SetExpr(WithX(f.yardstick, x));
    const double theirs = parser.Eval();
    if (!std::isfinite(theirs)) continue;
    const double tolerance = 1e-3 * std::max(1.0, std::fabs(theirs));
    if (std::fabs(ours - theirs) > tolerance) {
      std::fprintf(stderr, "%s at %g: ours %.10g, muparser %.10g\n", f.ours, x, ours, theirs);
      std::abort();
    }
  }
}

void BM_Evaluate(benchmark::State& state, const Formula* formulas, int count) {
  for (int i = 0; i < count; ++i) {
    CheckAgreement(formulas[i]);
    Store(i, formulas[i].ours);
  }
  const std::vector<double> xs = PaintXs();
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      g_currentFormula = i;
      for (double x : xs) benchmark::DoNotOptimize(EvaluateFormula(x));
    }
  }
  state.SetItemsProcessed(state.iterations() * count * static_cast<long>(xs.size()));
}

void BM_YardstickParseEach(benchmark::State& state, const Formula* formulas, int count) {
  const std::vector<double> xs = PaintXs();
  std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    for (double x : xs) texts[i].push_back(WithX(formulas[i].yardstick, x));
  }
  mu::Parser parser;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      for (const std::string& text : texts[i]) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * count * static_cast<long>(xs.size()));
}

void BM_YardstickParseOnce(benchmark::State& state, const Formula* formulas, int count) {
  const std::vector<double> xs = PaintXs();
  double x = 0;
  std::vector<mu::Parser> parsers(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    parsers[i].DefineVar("x", &x);
    parsers[i].SetExpr(formulas[i].yardstick);
  }
  for (auto _ : state) {
    for (mu::Parser& parser : parsers) {
      for (double value : xs) {
        x = value;
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * count * static_cast<long>(xs.size()));
}

// One paint's worth: the five short formulas twenty times each, 100 formulas at 464 columns.
void BM_FullList(benchmark::State& state) {
  for (int i = 0; i < kFormulaSlots; ++i) Store(i, kShort[i % 5].ours);
  const std::vector<double> xs = PaintXs();
  for (auto _ : state) {
    for (int i = 0; i < kFormulaSlots; ++i) {
      g_currentFormula = i;
      for (double x : xs) benchmark::DoNotOptimize(EvaluateFormula(x));
    }
  }
}

void BM_FullListYardstick(benchmark::State& state) {
  const std::vector<double> xs = PaintXs();
  mu::Parser parser;
  std::vector<std::string> texts;
  for (const Formula& f : kShort) {
    for (double x : xs) texts.push_back(WithX(f.yardstick, x));
  }
  for (auto _ : state) {
    for (int repeat = 0; repeat < 20; ++repeat) {
      for (const std::string& text : texts) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  }
}

// ---- The floor: the work that the text procedure cannot skip --------------------------------
//
// The writes of every evaluation are recorded once from the procedure itself. The replay then
// does only what no implementation of it can avoid: copy the formula and write x, e and pi; per
// step read the operands back from the text, make the same library call, write the result as
// number text, move the rest of the text and look once at the characters written; the group
// removals and sign writes; the final read. Finding the steps costs nothing in the replay.

std::size_t InstantiateForReplay(const char* formula, double x, char* work) {
  const NumberText xText = FormatNumber(x);
  std::size_t out = 0;
  for (const char* p = formula; *p != '\0'; ++p) {
    const char* insert = nullptr;
    std::size_t length = 5;
    if (*p == 'x' || *p == 'X') {
      insert = xText.text;
      length = static_cast<std::size_t>(xText.length);
    } else if (*p == 'e') {
      insert = "2.719";
    } else if (*p == 'p' || *p == 'P') {
      insert = "3.142";
      if (p[1] != '\0') ++p;
    }
    if (insert == nullptr) {
      work[out++] = *p;
    } else {
      std::memcpy(work + out, insert, length);
      out += length;
    }
  }
  work[out] = '\0';
  return out;
}

// The library calls of the function step, by function code.
double ReplayFunction(int code, double v) {
  switch (code) {
    case 0: return std::sin(v);
    case 1: return std::cos(v);
    case 2: return std::tan(v);
    case 3: return 1.0 / std::tan(v);
    case 4: return v > 0 ? 1.0 : v < 0 ? -1.0 : v;
    case 5: return std::log(v) / std::log(10.0);
    case 6: return std::log(v);
    case 7: return std::asin(v);
    case 8: return std::acos(v);
    case 9: return std::atan(v);
    case 10: return std::atan(1.0 / v);
    case 11: return (std::exp(v) - std::exp(-v)) / 2;
    case 12: return (std::exp(v) + std::exp(-v)) / 2;
    case 13: return (std::exp(v) - std::exp(-v)) / (std::exp(v) + std::exp(-v));
    default: return (std::exp(v) + std::exp(-v)) / (std::exp(v) - std::exp(-v));
  }
}

// Operands are read with the procedure's own reader: every recorded operand ends in a character
// that is no number character.
double ReplayValue(const RecordedWrite& w, const char* t) {
  const double right = ReadNumberAt(t + w.rightFrom);
  if (w.operation == 'f') return ReplayFunction(w.function, ReadNumberAt(t + w.leftFrom));
  const double leftMagnitude = ReadNumberAt(t + w.leftFrom);
  if (w.operation == 'l') return std::log(right) / std::log(leftMagnitude);
  const double left = w.leftNegative ? -leftMagnitude : leftMagnitude;
  switch (w.operation) {
    case '^': return std::pow(left, right);
    case '*': return left * right;
    case '/': return left / right;
    case '+': return left + right;
    default: return left - right;
  }
}

double ReplayFloor(const char* formula, double x, const WriteRecording& recording, char* t) {
  std::size_t total = InstantiateForReplay(formula, x, t);
  unsigned seen = 0;
  for (int i = 0; i < recording.count; ++i) {
    const RecordedWrite& w = recording.writes[i];
    const std::size_t rest = total - w.to + 1;
    if (w.operation != 0) {
      const NumberText number = FormatNumber(ReplayValue(w, t));
      std::memmove(t + w.from + number.length, t + w.to, rest);
      std::memcpy(t + w.from, number.text, static_cast<std::size_t>(number.length));
      for (int c = 0; c < number.length; ++c) seen += static_cast<unsigned char>(number.text[c]);
      total = total - (w.to - w.from) + static_cast<std::size_t>(number.length);
      continue;
    }
    if (w.fromText) {
      std::memmove(t + w.from, t + w.from + 1, w.length);
    } else {
      std::memmove(t + w.from + w.length, t + w.to, rest);
      std::memcpy(t + w.from, w.insert, w.length);
    }
    if (w.fromText) std::memmove(t + w.from + w.length, t + w.to, rest);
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
    const std::size_t length = InstantiateForReplay(formula, xs[i], work);
    ReduceTextRecorded(work, length, sizeof work, recordings[i]);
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
BENCHMARK_CAPTURE(BM_Evaluate, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseEach, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseOnce, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Floor, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseEach, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseOnce, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullListYardstick)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
