// EvaluateFormula per call at the 464 x values of one paint at 1 cm, beside muparser as a
// yardstick: parsing and evaluating the text with x written in at every point (as the plotter
// does), and parsing once to evaluate many times. The release build of the evaluator; the floor
// of the text procedure is floor_bench.cpp.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_formulas.h"
#include "eval/evaluate.h"
#include "formulas/formula_list.h"

namespace {

using namespace bench;  // the formulas and x values that the benchmarks share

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

}  // namespace

// Per-evaluation time is the reciprocal of items_per_second.
BENCHMARK_CAPTURE(BM_Evaluate, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseEach, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseOnce, short_five, kShort, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseEach, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_YardstickParseOnce, long_one, &kLong, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullListYardstick)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
