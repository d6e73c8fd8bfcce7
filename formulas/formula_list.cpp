#include "formulas/formula_list.h"

#include <cstring>

namespace {

// The start values, which the definitions and ResetFormulaListState both take; the texts start
// empty (all zero).
constexpr int kStartLastFormula = -1;
constexpr unsigned char kStartFormulaEdited = 1;
constexpr int kStartPlotEnabled = 0;
constexpr double kStartScale = 1.0;

}  // namespace

char g_formulas[kFormulaSlots][kFormulaSlotSize];
int g_lastFormula = kStartLastFormula;
unsigned char g_formulaEdited = kStartFormulaEdited;
int g_plotEnabled = kStartPlotEnabled;
char g_scaleTextX[kScaleTextSize];
char g_scaleTextY[kScaleTextSize];
double g_scaleX = kStartScale;
double g_scaleY = kStartScale;

// Our rule: a scale read as 0 from its first character is told apart by its third ("0.25" or
// "0.5"); no other character of the text is looked at.
void ResolveScale(double& scale, const char* scaleText) {
  if (scale == 0.0) scale = scaleText[2] == '2' ? 0.25 : 0.5;
}

void ResetFormulaListState() {
  std::memset(g_formulas, 0, sizeof g_formulas);
  g_lastFormula = kStartLastFormula;
  g_formulaEdited = kStartFormulaEdited;
  g_plotEnabled = kStartPlotEnabled;
  std::memset(g_scaleTextX, 0, sizeof g_scaleTextX);
  std::memset(g_scaleTextY, 0, sizeof g_scaleTextY);
  g_scaleX = kStartScale;
  g_scaleY = kStartScale;
}
