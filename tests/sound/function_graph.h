// A graph's columns made from a plain function, as the paint would find them on the designed
// client at the x scale 1 cm: NaN is a gap, a value is on the plot where the plot band draws it,
// and above or below it elsewhere. Shared by the synthesis tests and the tool that plays a graph
// without the program.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "plot/graph_trace.h"
#include "plot/plot_band.h"
#include "plot/plot_geometry.h"
#include "sound/graph_sound.h"

namespace soundtest {

constexpr int kColumns = kGraphColumns;

// The visible range of y at a y scale: the values of the plot band's lowest and highest rows.
constexpr SoundRange RangeAt(double scaleY) {
  const PlotBand band(kDesignedClient, scaleY);
  return {band.BottomValue(), band.TopValue()};
}
constexpr SoundRange kScale1 = RangeAt(1.0);

inline std::vector<SoundColumn> ColumnsOf(const std::function<double(double)>& f,
                                          double scaleY = 1.0) {
  const PlotBand band(kDesignedClient, scaleY);
  std::vector<SoundColumn> columns(kColumns);
  for (int c = 0; c < kColumns; ++c) {
    const double y = f((c - kGraphHalfWidth) / static_cast<double>(kPixelsPerCm));
    long long row = 0;
    columns[c].value = y;
    columns[c].kind = std::isnan(y)            ? SoundKind::kGap
                      : band.Draws(y, row)     ? SoundKind::kOnPlot
                      : y > band.TopValue()    ? SoundKind::kAbove
                                               : SoundKind::kBelow;
  }
  // Where the graph meets the x axis, as the plot's facts mark it for such plain graphs: a 0 on
  // the plot, and the nearer to 0 of two neighbours on the plot of opposite signs.
  auto on = [&columns](int c) { return columns[c].kind == SoundKind::kOnPlot; };
  for (int c = 0; c < kColumns; ++c) {
    if (on(c) && columns[c].value == 0.0) columns[c].meetsAxis = true;
    if (c == 0 || !on(c) || !on(c - 1)) continue;
    const double a = columns[c - 1].value;
    const double b = columns[c].value;
    if (a != 0.0 && b != 0.0 && (a < 0.0) != (b < 0.0)) {
      columns[std::fabs(a) < std::fabs(b) ? c - 1 : c].meetsAxis = true;
    }
  }
  return columns;
}

inline GraphSound GraphOf(const std::function<double(double)>& f, double scaleY = 1.0) {
  return GraphSound(ColumnsOf(f, scaleY), RangeAt(scaleY));
}

}  // namespace soundtest
