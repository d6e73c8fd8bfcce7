// The x values at which the painter evaluates the formulas: the 464 graph columns, offsets -232
// to 231 from the origin column, at every scale of the X list (32 pixels to the centimetre).
#pragma once

#include <vector>

inline std::vector<double> PainterXs() {
  std::vector<double> xs;
  for (double scale : {0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}) {
    for (int p = -232; p <= 231; ++p) xs.push_back(static_cast<double>(p) / (scale * 32));
  }
  return xs;
}
