// The list of entered formulas, the flags that say how the next "OK" treats it, and the two scales.
// Plain process-wide data of the dialog's one thread.
#pragma once

constexpr int kFormulaSlots = 100;
constexpr int kFormulaSlotSize = 100;  // 99 characters and the terminator
constexpr int kScaleTextSize = 5;      // 4 characters and the terminator

extern char g_formulas[kFormulaSlots][kFormulaSlotSize];
extern int g_lastFormula;            // last slot in use, -1 when the list is empty
extern unsigned char g_formulaEdited;  // the edit box changed since the last "OK"
extern int g_plotEnabled;            // the painter draws the list only while this is 1
extern char g_scaleTextX[kScaleTextSize];
extern char g_scaleTextY[kScaleTextSize];
extern double g_scaleX;  // centimetres per unit; 0 stands for "0.25 cm" or "0.5 cm" until resolved
extern double g_scaleY;

// A stored scale of 0 becomes 0.25 when the third character of its text is '2', else 0.5.
void ResolveScale(double& scale, const char* scaleText);

// Puts the list, the flags and the scales back to their start values.
void ResetFormulaListState();
