// Where a graph's value lands in the plot at one y scale: the row it stands on, and whether a dot
// is drawn there. The painter, the keyboard's walk, the readout, the sound and the tests all place
// values through it, so that a dot, the crosshair on it, its coordinates and its tone agree.
#pragma once

#include <climits>
#include <cmath>

#include "plot/plot_geometry.h"
#include "types/wnd_types.h"

// Rows grow downward from the x axis, which lies on the client's middle row. A value y stands on
// row axis - trunc(y * scaleY * 32), its offset truncated toward zero, and a dot is drawn there
// when that row lies strictly inside the band: kPlotBandTop < row < bottom - kPlotBandBottomMargin.
class PlotBand {
 public:
  constexpr PlotBand(const CRect& client, double scaleY)
      : axisRow_(client.bottom / 2),
        bottomEdge_(client.bottom - kPlotBandBottomMargin),
        scaleY_(scaleY) {}

  constexpr int AxisRow() const { return axisRow_; }

  // The row that y stands on; false when y is not finite or its offset from the axis is beyond
  // int (far outside the band).
  bool RowOf(double y, long long& row) const {
    const double offset = std::trunc(-y * scaleY_ * kPixelsPerCm);
    if (!(offset >= static_cast<double>(INT_MIN) && offset <= static_cast<double>(INT_MAX))) {
      return false;
    }
    row = axisRow_ + static_cast<long long>(offset);
    return true;
  }
  // Whether a dot on row stands inside the band.
  bool Holds(long long row) const { return kPlotBandTop < row && row < bottomEdge_; }
  // Whether y is drawn as a dot, and on which row.
  bool Draws(double y, long long& row) const { return RowOf(y, row) && Holds(row); }

  // The value that a row stands for: what the readout shows for a point on it.
  constexpr double ValueOfRow(int row) const {
    return (static_cast<double>(axisRow_) - row) / (scaleY_ * kPixelsPerCm);
  }
  // The values of the band's highest and lowest rows: the visible range of y.
  constexpr double TopValue() const { return ValueOfRow(kPlotBandTop + 1); }
  constexpr double BottomValue() const { return ValueOfRow(bottomEdge_ - 1); }

 private:
  int axisRow_;
  int bottomEdge_;  // the first row below the band
  double scaleY_;
};
