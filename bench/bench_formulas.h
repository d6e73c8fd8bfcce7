// The formulas and x values that the evaluator's benchmarks share.
#pragma once

#include <cstring>
#include <vector>

#include "formulas/formula_list.h"

namespace bench {

struct Formula {
  const char* ours;
  const char* yardstick;  // the same function in muparser's syntax
};

inline const Formula kShort[] = {
    {"x^2", "x^2"},
    {"sin(x)*x", "sin(x)*x"},
    {"(x+1)/(x-1)", "(x+1)/(x-1)"},
    {"|x-1|+log(2,x+3)", "abs(x-1)+log2(x+3)"},
    {"sin(x)^2+cos(x)^2", "sin(x)^2+cos(x)^2"},
};
// About 90 characters: groups, bars, functions and all five operators.
inline const Formula kLong = {
    "sin(x)*|x-2|/(1+x^2)-cos(x/2)^2+log(2,x^2+1)*th(x)-|sin(x)|/(2+cos(x))+sh(x/4)*ln(x^2+3)",
    "sin(x)*abs(x-2)/(1+x^2)-cos(x/2)^2+log2(x^2+1)*tanh(x)-abs(sin(x))/(2+cos(x))+"
    "sinh(x/4)*ln(x^2+3)"};

// The 464 x values of one paint at 1 cm.
inline std::vector<double> PaintXs() {
  std::vector<double> xs;
  for (int p = -232; p <= 231; ++p) xs.push_back(p / 32.0);
  return xs;
}

inline void Store(int slot, const char* formula) {
  std::strncpy(g_formulas[slot], formula, kFormulaSlotSize - 1);
}

}  // namespace bench
