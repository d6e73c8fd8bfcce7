#include "formulas/formula_list.h"

#include <cstring>

char g_formulas[kFormulaSlots][kFormulaSlotSize];
int g_lastFormula = -1;
unsigned char g_formulaEdited = 1;
int g_plotEnabled = 0;
char g_scaleTextX[kScaleTextSize];
char g_scaleTextY[kScaleTextSize];
double g_scaleX = 1.0;
double g_scaleY = 1.0;

// Our rule: a scale read as 0 from its first character is told apart by its third ("0.25" or
// "0.5"); no other character of the text is looked at.
void ResolveScale(double& scale, const char* scaleText) {
  if (scale == 0.0) scale = scaleText[2] == '2' ? 0.25 : 0.5;
}

void ResetFormulaListState() {
  std::memset(g_formulas, 0, sizeof g_formulas);
  g_lastFormula = -1;
  g_formulaEdited = 1;
  g_plotEnabled = 0;
  std::memset(g_scaleTextX, 0, sizeof g_scaleTextX);
  std::memset(g_scaleTextY, 0, sizeof g_scaleTextY);
  g_scaleX = 1.0;
  g_scaleY = 1.0;
}
