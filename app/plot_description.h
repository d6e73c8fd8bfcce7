// The plot picture in words, for a screen reader: the formulas it draws, in list order, then the
// two scales it draws them in.
#pragma once

#include <string>

// Up to kFormulasNamedOneByOne formulas are said as the box shows them:
//   "F(x)=x^2; F(x)=sinx. Mashtab X 1 cm, Mashtab Y 0.5 cm"
// A longer list says its count first and then the bare formulas, so that a listener knows how
// much is coming and does not hear the prompt each time:
//   "5 F(x): x^2; sinx; cosx; x; 1/x. Mashtab X 1 cm, Mashtab Y 1 cm"
// With nothing drawn (at start, after "Reset") only the scales are said.
constexpr int kFormulasNamedOneByOne = 3;
std::string DescribePlot();
