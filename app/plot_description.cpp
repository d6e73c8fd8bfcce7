#include "app/plot_description.h"

#include "eval/number_text.h"
#include "formulas/formula_list.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"

namespace {

// "Mashtab X 0.25 cm": the scale as the painter uses it (resolved), in the lists' own form.
std::string ScaleWords(const char* name, double scale, const char* scaleText) {
  ResolveScale(scale, scaleText);
  return std::string(name) + ' ' + FormatNumber(scale).text + ' ' + kScaleUnit;
}

std::string FormulaWords(int count) {
  const bool oneByOne = count <= kFormulasNamedOneByOne;
  std::string words = oneByOne ? "" : std::to_string(count) + ' ' + kFormulaPrompt;
  if (!oneByOne) words.back() = ':';  // "5 F(x):"
  for (int f = 0; f < count; ++f) {
    words += f == 0 ? (oneByOne ? "" : " ") : "; ";
    // An empty formula keeps its prompt, so that it is heard at all.
    if (oneByOne || g_formulas[f][0] == '\0') words += kFormulaPrompt;
    words += g_formulas[f];
  }
  return words;
}

}  // namespace

std::string DescribePlot() {
  const int count = DrawnFormulaCount();
  const std::string scales = ScaleWords(kScaleXName, g_scaleX, g_scaleTextX) + ", " +
                             ScaleWords(kScaleYName, g_scaleY, g_scaleTextY);
  return count == 0 ? scales : FormulaWords(count) + ". " + scales;
}
