#include "commands/dialog_commands.h"

#include <cstring>

#include "eval/evaluate.h"
#include "formulas/formula_list.h"
#include "res/accessible_texts.h"
#include "wnd/cwnd.h"

namespace {

constexpr std::size_t kPromptLength = sizeof kFormulaPrompt - 1;
static_assert(kFormulaSlotSize - 1 - kPromptLength == kLongestFormula,
              "a stored formula is a slot's text less the prompt");

void RemoveBlanks(char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in != ' ') *out++ = *in;
  }
  *out = '\0';
}

// Our rule, not a slip: a scale is its text's first digit ("0.25 cm" and "0.5 cm" give 0, which
// ResolveScale later tells apart by the third character).
double ScaleFromText(const char* scaleText) { return static_cast<double>(scaleText[0] - '0'); }

}  // namespace

void OnPlotCommand(CWnd& dialog, CWnd& formulaBox, CWnd& scaleXList, CWnd& scaleYList) {
  if (g_formulaEdited != 0 && g_lastFormula < kFormulaSlots - 1) ++g_lastFormula;
  if (g_lastFormula < 0) g_lastFormula = 0;
  scaleXList.GetWindowText(g_scaleTextX, kScaleTextSize);
  scaleYList.GetWindowText(g_scaleTextY, kScaleTextSize);
  g_scaleX = ScaleFromText(g_scaleTextX);
  g_scaleY = ScaleFromText(g_scaleTextY);

  char* slot = g_formulas[g_lastFormula];
  formulaBox.GetWindowText(slot, kFormulaSlotSize);
  RemoveBlanks(slot);
  formulaBox.SetWindowText(slot);
  // Our rule: the first characters, as many as the prompt has, are dropped, whatever they are.
  const std::size_t length = std::strlen(slot);
  if (length <= kPromptLength) {
    slot[0] = '\0';
  } else {
    std::memmove(slot, slot + kPromptLength, length - kPromptLength + 1);
  }

  g_plotEnabled = 1;
  g_formulaEdited = 0;
  dialog.InvalidateRect(nullptr, TRUE);
}

void OnResetCommand(CWnd& dialog) {
  g_plotEnabled = 0;
  g_lastFormula = -1;
  g_formulaEdited = 1;
  dialog.InvalidateRect(nullptr, TRUE);
}

void OnPromptCommand(CWnd& formulaBox) { formulaBox.SetWindowText(kFormulaPrompt); }

void OnChangeFormulaCommand() { g_formulaEdited = 1; }
