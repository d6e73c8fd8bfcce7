// The whole graph as a sweep: one phase-continuous gliding tone from one column to another, with
// the step tone's cues (noise below the x axis, a click where the graph meets it, silence and a
// thump at a gap, the markers off the plot, the pan). Rendered in blocks, each at the speed the
// caller gives, so that the speed can change while it plays; the phase, the levels and the
// position carry over from block to block.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "sound/graph_sound.h"
#include "sound/voices.h"

// The sweep's speed: seconds for the graph's full width (all its columns).
constexpr double kDefaultSweepSeconds = 3.0;
// The speeds the keys step through, fastest first.
constexpr double kSweepSpeeds[] = {1.0, 1.5, 2.0, 3.0, 4.5, 6.0, 9.0, 12.0};
// The next speed up or down from seconds (the same at either end of the list).
double FasterSweep(double seconds);
double SlowerSweep(double seconds);

class GraphSweep {
 public:
  // Plays graph's columns from `from` to `to`, both included, in either direction.
  GraphSweep(const GraphSound& graph, int from, int to, int sampleRate);

  // Writes up to `frames` stereo frames (2 * frames floats) at the speed secondsPerWidth; returns
  // how many it wrote: fewer than asked only when the sweep ends, 0 after it ended.
  std::size_t Render(float* out, std::size_t frames, double secondsPerWidth);
  bool Finished() const { return finished_; }
  std::int64_t FramesRendered() const { return frame_; }
  // The column sounding at `frame` (counted from the sweep's first frame); past the frames
  // rendered so far, the column of the last one.
  int ColumnAt(std::int64_t frame) const;

 private:
  // A stretch rendered at one speed: from its first frame on, the position grows by step.
  struct Segment {
    std::int64_t frame;
    double position;  // columns travelled at that frame
    double step;      // columns per frame
  };

  double PositionAt(const Segment& segment, std::int64_t frame) const;
  void EnterColumn(int index);
  double TargetPitch(int index, double position) const;
  double NextSample(double position, double step, double& pan);

  GraphSound graph_;
  int from_;
  int direction_;
  int length_;  // columns played
  int rate_;
  std::vector<Segment> segments_;
  std::int64_t frame_ = 0;
  bool finished_ = false;
  int index_ = -1;          // the sweep's column index (0 .. length_ - 1) sounding last
  double phase_ = 0.0;      // the tone's phase, radians, carried across blocks
  double pitch_ = 0.0;      // the pitch now (held through gaps, so that a fade keeps its pitch)
  double tone_ = 0.0;       // the tone's level now, moving toward its target
  double noise_ = 0.0;      // the noise's level now
  double flutter_ = 0.0;    // how much of the markers' flutter applies now, 0 .. 1
  double envelope_ = 0.0;   // the sweep's overall gain: rises at the start, falls at the end
  // Where the last click and thump started; before the first, so long before the sweep's start
  // that neither sounds.
  static constexpr std::int64_t kNoCueYet = -1000000;
  std::int64_t clickFrame_ = kNoCueYet;
  std::int64_t thumpFrame_ = kNoCueYet;
  // Every sweep's noise starts from this seed, so that a sweep sounds the same each time.
  static constexpr std::uint32_t kNoiseSeed = 1;
  SoftNoise noiseSource_{kNoiseSeed};
};

// A sweep shared between the thread that renders it (the output's worker) and the one that
// changes its speed and asks where it is (the user interface). Every call is short.
class SharedSweep {
 public:
  SharedSweep(const GraphSound& graph, int from, int to, int sampleRate, double secondsPerWidth)
      : sweep_(graph, from, to, sampleRate), seconds_(secondsPerWidth) {}
  std::size_t Render(float* out, std::size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    return sweep_.Render(out, frames, seconds_.load());
  }
  void SetSecondsPerWidth(double seconds) { seconds_.store(seconds); }
  double SecondsPerWidth() const { return seconds_.load(); }
  int ColumnAt(std::int64_t frame) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sweep_.ColumnAt(frame);
  }

 private:
  mutable std::mutex mutex_;
  GraphSweep sweep_;
  std::atomic<double> seconds_;
};
