// The plot picture in words, for a screen reader: the formulas it draws, in list order, each with
// what the latest paint drew of its graph, then the two scales it draws them in.
#pragma once

#include <string>

// Up to kFormulasNamedOneByOne formulas are said as the box shows them:
//   "F(x)=x^2; F(x)=sinx. Mashtab X 1 cm, Mashtab Y 0.5 cm"
// A longer list says its count first and then the bare formulas, so that a listener knows how
// much is coming and does not hear the prompt each time:
//   "5 F(x): x^2; sinx; cosx; x; 1/x. Mashtab X 1 cm, Mashtab Y 1 cm"
// Each formula that the latest paint drew is followed by what its graph looks like (numbers as
// the readout writes them): "F(x)=x^2: from x -2.15 to 2.15, lowest 0 at x 0, highest 4.64 at
// both ends, crosses the x axis at 0", "...: level at 1", "...: no points from x -0.18 to
// 0.18", "...: not visible".
// With nothing drawn (at start, after "Reset") only the scales are said.
constexpr int kFormulasNamedOneByOne = 3;
std::string DescribePlot();
