// The dialog commands that change the formula list and the scales. The dialog's handlers call
// these with its controls; they know the controls only as windows of the layer.
#pragma once

class CWnd;

// "OK": store the formula of the box (blanks removed, prompt dropped) with both scales, and have
// the dialog repainted. When all slots are in use, an edited formula goes into the last slot.
void OnPlotCommand(CWnd& dialog, CWnd& formulaBox, CWnd& scaleXList, CWnd& scaleYList);
// "Reset": empty the list and have the dialog repainted.
void OnResetCommand(CWnd& dialog);
// "<": put the prompt back into the box.
void OnPromptCommand(CWnd& formulaBox);
// Change notification of the box.
void OnChangeFormulaCommand();
