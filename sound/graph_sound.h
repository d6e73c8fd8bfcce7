// The sound of one graph: what each painted column sounds like, and the short tone that a step
// of the keyboard crosshair plays. Pure: columns and the visible y range in, stereo samples out,
// with no device and nothing kept between calls.
//
// Samples are 32-bit floats in [-1, 1], two channels interleaved (left, right), at the caller's
// sample rate.
#pragma once

#include <vector>

// One painted column as the sound takes it.
enum class SoundKind : unsigned char {
  kGap,     // no value (outside the domain, or not evaluable): silence
  kOnPlot,  // a dot in the plot band: a pitch
  kAbove,   // a value above the visible plot: the high marker
  kBelow,   // a value below the visible plot: the low marker
};

struct SoundColumn {
  SoundKind kind = SoundKind::kGap;
  double value = 0.0;  // y, read where kind is not kGap
  bool meetsAxis = false;  // the graph meets the x axis here (it crosses or touches it)
};

// The visible y range, in plot units: the plot band's bottom and top.
struct SoundRange {
  double bottom = -1.0;
  double top = 1.0;
};

// The pitch scale: y = bottom sounds C3, y = top sounds C6; equal steps of y are equal intervals.
constexpr double kLowestPitch = 130.8128;
constexpr double kHighestPitch = 1046.502;
// The markers of a value above or below the visible plot: fixed pitches outside the scale,
// fluttering, softer than a tone.
constexpr double kHighMarkerPitch = 1567.98;
constexpr double kLowMarkerPitch = 97.999;
constexpr double kMarkerFlutterHz = 12.0;
constexpr double kMarkerFlutterDepth = 0.25;  // the gain swings from 1 down to 0.5 and back

// Levels (peak, before the pan).
constexpr double kToneLevel = 0.30;
constexpr double kMarkerLevel = 0.16;
constexpr double kNoiseLevel = 0.07;  // the soft noise below the x axis, under the tone
constexpr double kClickLevel = 0.30;
constexpr double kThumpLevel = 0.45;

// Durations, in seconds.
constexpr double kStepToneSeconds = 0.120;
constexpr double kAttackSeconds = 0.010;
constexpr double kReleaseSeconds = 0.030;
constexpr double kClickSeconds = 0.004;
constexpr double kClickPitch = 3000.0;
constexpr double kThumpSeconds = 0.050;

// What one column sounds like, derived once from the columns and the range.
struct ColumnSound {
  SoundKind kind = SoundKind::kGap;
  double pitch = 0.0;        // Hz: the scale's pitch on the plot, the marker's off it, 0 in a gap
  bool belowAxis = false;    // y < 0: noise under the tone
  bool meetsAxis = false;    // the graph meets the x axis here: a click
  double pan = 0.5;          // 0 left .. 1 right
};

// A graph's columns with their sounds. A click marks where the graph meets the x axis: the
// columns the plot's facts mark so (the rule of the plot's description and walk), given as data.
class GraphSound {
 public:
  GraphSound(const std::vector<SoundColumn>& columns, SoundRange range);

  int ColumnCount() const { return static_cast<int>(sounds_.size()); }
  const ColumnSound& At(int column) const { return sounds_[column]; }
  bool IsGap(int column) const { return sounds_[column].kind == SoundKind::kGap; }
  // True when every column from a to b (either order) is a gap: moving between them stays in
  // one gap.
  bool SameGap(int a, int b) const;

 private:
  std::vector<ColumnSound> sounds_;
};

// The pitch of y on the scale over range (clamped to the range's ends).
double PitchOf(double y, SoundRange range);

// The tone of one step of the crosshair onto column, coming from previous (-1: from nowhere).
// Always kStepToneSeconds long, so that it also stands for the silence that cuts the tone
// before it. A gap is silent, with a thump when the step enters it; a column where the graph
// meets the x axis adds a click at the start. Starts and ends at 0 (soft attack and release).
std::vector<float> StepTone(const GraphSound& graph, int column, int previous, int sampleRate);
