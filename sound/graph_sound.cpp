/*
 * Works out pitch, pan and cue flags for a graph's columns once, at construction, then synthesises
 * a step's stereo samples from them. The constructor calls SoundOf per column, which needs PitchOf
 * only for dots on the plot. StepTone reads the stored result, lets SameGap decide between silence
 * and a thump, and mixes tone, noise and click sample by sample.
 */
#include "sound/graph_sound.h"

#include <cmath>

#include "sound/voices.h"

namespace {

ColumnSound SoundOf(const SoundColumn& column, SoundRange range) {
  ColumnSound sound;
  sound.kind = column.kind;
  // A gap leaves before its value is read, keeping pitch 0 and belowAxis false.
  if (column.kind == SoundKind::kGap) return sound;
  sound.belowAxis = column.value < 0.0;
  switch (column.kind) {
    case SoundKind::kOnPlot: sound.pitch = PitchOf(column.value, range); break;
    case SoundKind::kAbove: sound.pitch = kHighMarkerPitch; break;
    default: sound.pitch = kLowMarkerPitch; break;
  }
  return sound;
}

}  // namespace

double PitchOf(double y, SoundRange range) {
  // An empty or reversed range falls back to the middle of the scale. Over -2 to 2, y = 0 also has
  // share 0.5: 130.8128 * 8^0.5, about 370 Hz.
  double share = range.top > range.bottom ? (y - range.bottom) / (range.top - range.bottom) : 0.5;
  share = share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
  return kLowestPitch * std::pow(kHighestPitch / kLowestPitch, share);
}

GraphSound::GraphSound(const std::vector<SoundColumn>& columns, SoundRange range) {
  sounds_.reserve(columns.size());
  const int count = static_cast<int>(columns.size());
  for (int c = 0; c < count; ++c) {
    sounds_.push_back(SoundOf(columns[c], range));
    // Column 1 of 5 pans to 0.25; a lone column is centred, avoiding a division by zero.
    sounds_.back().pan = count > 1 ? static_cast<double>(c) / (count - 1) : 0.5;
    sounds_.back().meetsAxis = columns[c].kind == SoundKind::kOnPlot && columns[c].meetsAxis;
  }
}

bool GraphSound::SameGap(int a, int b) const {
  // A previous column of -1 ends here, so a first step into a gap still thumps.
  if (a < 0 || b < 0 || a >= ColumnCount() || b >= ColumnCount()) return false;
  for (int c = a < b ? a : b; c <= (a < b ? b : a); ++c) {
    if (!IsGap(c)) return false;
  }
  return true;
}

std::vector<float> StepTone(const GraphSound& graph, int column, int previous, int sampleRate) {
  const int frames = static_cast<int>(std::lround(kStepToneSeconds * sampleRate));
  std::vector<float> out(2 * static_cast<std::size_t>(frames), 0.0f);
  const ColumnSound& sound = graph.At(column);
  const bool gap = sound.kind == SoundKind::kGap;
  if (gap && graph.SameGap(previous, column)) return out;  // moving inside one gap: silence
  double left = 0.0;
  double right = 0.0;
  PanGains(sound.pan, left, right);
  const bool marker = sound.kind == SoundKind::kAbove || sound.kind == SoundKind::kBelow;
  const double level = marker ? kMarkerLevel : kToneLevel;
  const double attack = kAttackSeconds * sampleRate;
  const double release = kReleaseSeconds * sampleRate;
  SoftNoise noise(static_cast<std::uint32_t>(column));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double s = 0.0;
    if (gap) {
      s = ThumpAt(t);
    } else {
      const double edge = SoftEdge(i, attack) * SoftEdge(frames - i, release);
      s = level * std::sin(kTwoPi * sound.pitch * t) * (marker ? FlutterAt(t) : 1.0);
      if (sound.belowAxis) s += kNoiseLevel * noise.Next();
      s *= edge;
      // Added after the edge is applied, because the 10 ms attack would otherwise muffle the 4 ms
      // click.
      if (sound.meetsAxis) s += ClickAt(t);
    }
    out[2 * i] = static_cast<float>(s * left);
    out[2 * i + 1] = static_cast<float>(s * right);
  }
  return out;
}
