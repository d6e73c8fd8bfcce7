// A graph's columns made from a plain function, as the paint would find them over its 464
// columns at the x scale 1 cm: NaN is a gap, a value beyond the range is above or below it.
// Shared by the synthesis tests and the tool that plays a graph without the program.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "sound/graph_sound.h"

namespace soundtest {

constexpr int kColumns = 464;
// The plot band at the y scale 1 cm: 148 pixels above the x axis, 169 below it.
constexpr SoundRange kScale1{-169.0 / 32.0, 148.0 / 32.0};

inline std::vector<SoundColumn> ColumnsOf(const std::function<double(double)>& f,
                                          SoundRange range) {
  std::vector<SoundColumn> columns(kColumns);
  for (int c = 0; c < kColumns; ++c) {
    const double y = f((c - kColumns / 2) / 32.0);
    columns[c].value = y;
    columns[c].kind = std::isnan(y)       ? SoundKind::kGap
                      : y > range.top     ? SoundKind::kAbove
                      : y < range.bottom  ? SoundKind::kBelow
                                          : SoundKind::kOnPlot;
  }
  return columns;
}

inline GraphSound GraphOf(const std::function<double(double)>& f, SoundRange range = kScale1) {
  return GraphSound(ColumnsOf(f, range), range);
}

}  // namespace soundtest
