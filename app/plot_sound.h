// The sound of the keyboard's crosshair: a short tone at each step, whose pitch is the chosen
// graph's value in that column, and the whole graph as a sweep from the crosshair to either end.
// Made from the latest paint's traces and played off the event loop, on the output its maker
// gives it (the desktop's sound server in the program, a stand-in in the tests). Sound is
// optional: without a server the output says so once and everything else goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/audio_output.h"
#include "sound/graph_sweep.h"
#include "types/wnd_types.h"

class PlotSound {
 public:
  // open connects to the output when the first sound plays. notify is called on the output's
  // worker thread; it must only pass the event on (post it).
  PlotSound(const CRect& client, SinkOpener open, AudioOutput::Listener notify);

  void SetEnabled(bool enabled);
  bool Enabled() const;

  // The tone of a step onto column of the latest paint's graph number graph (none: silence),
  // coming from previous (-1: from elsewhere); it cuts any sound.
  void Step(int graph, int column, int previous);
  // Plays graph from column to its last column (toRight) or its first; the sweep's number, 0
  // when nothing plays (sound off, no output, no graph).
  std::uint64_t Sweep(int graph, int column, bool toRight);
  bool Sweeping() const { return sweep_ != nullptr; }
  // Stops a sweep; the column that sounded last.
  int StopSweep();
  // The sweep numbered sound ended by itself: true, and the column where it ended.
  bool SweepEnded(std::uint64_t sound, int* column);
  // The sweep's speed, in seconds for the whole width: one step faster or slower, also while a
  // sweep plays (from its next block on). Returns the new speed.
  double Faster();
  double Slower();
  // Cuts whatever plays.
  void Stop();

 private:
  GraphSound SoundOf(int graph) const;

  CRect client_;
  AudioOutput output_;
  std::shared_ptr<SharedSweep> sweep_;  // the sweep that plays, if any
  std::uint64_t sweepSound_ = 0;
  int sweepTo_ = 0;
  double seconds_ = kDefaultSweepSeconds;
};
