#include "app/plot_sound.h"

#include <utility>
#include <vector>

#include "plot/graph_trace.h"
#include "plot/plot_band.h"
#include "plot/plot_geometry.h"

PlotSound::PlotSound(const CRect& client, SinkOpener open, AudioOutput::Listener notify)
    : client_(client), output_(std::move(open)) {
  output_.SetListener(std::move(notify));
}

void PlotSound::SetEnabled(bool enabled) {
  if (!enabled) sweep_.reset();
  output_.SetEnabled(enabled);
}

bool PlotSound::Enabled() const { return output_.Enabled(); }

// The paint's columns as the sound takes them, over the plot band's range of values: from the
// value of its lowest row to that of its highest, at the y scale the paint drew in.
GraphSound PlotSound::SoundOf(int graph) const {
  const PlotBand band(client_, TracedScaleY());
  const SoundRange range{band.BottomValue(), band.TopValue()};
  std::vector<SoundColumn> columns(kGraphColumns);
  if (graph < TracedGraphCount()) {
    const GraphTrace& trace = TraceOf(graph);
    for (int c = 0; c < kGraphColumns; ++c) {
      const double value = trace.value[c];
      switch (trace.kind[c]) {
        case ColumnKind::kNoValue:
          break;  // a gap
        case ColumnKind::kOffPlot:
          columns[c] = {value > range.top ? SoundKind::kAbove : SoundKind::kBelow, value, false};
          break;
        case ColumnKind::kDot:
          columns[c] = {SoundKind::kOnPlot, value, false};
          break;
      }
    }
    for (int c : PlacesOf(trace).meetings) columns[c].meetsAxis = true;
  }
  return GraphSound(columns, range);
}

void PlotSound::Step(int graph, int column, int previous) {
  sweep_.reset();
  if (!output_.Enabled() || output_.NoOutput()) return;
  output_.Play(StepTone(SoundOf(graph), column, previous, kAudioSampleRate));
}

std::uint64_t PlotSound::Sweep(int graph, int column, bool toRight) {
  sweep_.reset();
  if (!output_.Enabled() || output_.NoOutput() || graph >= TracedGraphCount()) return 0;
  sweepTo_ = toRight ? kGraphColumns - 1 : 0;
  auto sweep = std::make_shared<SharedSweep>(SoundOf(graph), column, sweepTo_, kAudioSampleRate,
                                             seconds_);
  sweepSound_ = output_.Stream([sweep](float* out, std::size_t frames) {
    return sweep->Render(out, frames);
  });
  if (sweepSound_ != 0) sweep_ = sweep;
  return sweepSound_;
}

int PlotSound::StopSweep() {
  if (sweep_ == nullptr) return -1;
  // Where the sound was: read before the stop, which ends the count of frames heard.
  const int column = sweep_->ColumnAt(output_.PlayedFrames());
  output_.Stop();
  sweep_.reset();
  return column;
}

bool PlotSound::SweepEnded(std::uint64_t sound, int* column) {
  if (sweep_ == nullptr || sound != sweepSound_) return false;  // stopped or replaced since
  sweep_.reset();
  *column = sweepTo_;
  return true;
}

double PlotSound::Faster() {
  seconds_ = FasterSweep(seconds_);
  if (sweep_ != nullptr) sweep_->SetSecondsPerWidth(seconds_);
  return seconds_;
}

double PlotSound::Slower() {
  seconds_ = SlowerSweep(seconds_);
  if (sweep_ != nullptr) sweep_->SetSecondsPerWidth(seconds_);
  return seconds_;
}

void PlotSound::Stop() {
  sweep_.reset();
  output_.Stop();
}
