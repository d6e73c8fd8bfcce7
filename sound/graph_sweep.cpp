#include "sound/graph_sweep.h"

#include <cmath>

namespace {

// The levels glide to a new column's level within this time, so that no step jumps.
constexpr double kGlideSeconds = 0.003;
// The sweep's end fades out over this time before the last column ends.
constexpr double kSweepReleaseSeconds = 0.020;

// value moved toward target by at most most.
double Toward(double value, double target, double most) {
  if (value < target) return value + most < target ? value + most : target;
  return value - most > target ? value - most : target;
}

}  // namespace

double FasterSweep(double seconds) {
  double faster = kSweepSpeeds[0];
  for (double s : kSweepSpeeds) {
    if (s < seconds) faster = s;
  }
  return faster;
}

double SlowerSweep(double seconds) {
  for (double s : kSweepSpeeds) {
    if (s > seconds) return s;
  }
  return kSweepSpeeds[sizeof kSweepSpeeds / sizeof kSweepSpeeds[0] - 1];
}

GraphSweep::GraphSweep(const GraphSound& graph, int from, int to, int sampleRate)
    : graph_(graph),
      from_(from),
      direction_(to >= from ? 1 : -1),
      length_((to >= from ? to - from : from - to) + 1),
      rate_(sampleRate) {}

double GraphSweep::PositionAt(const Segment& segment, std::int64_t frame) const {
  return segment.position + static_cast<double>(frame - segment.frame) * segment.step;
}

int GraphSweep::ColumnAt(std::int64_t frame) const {
  if (segments_.empty()) return from_;
  if (frame > frame_ - 1) frame = frame_ - 1;
  const Segment* segment = &segments_.front();
  for (const Segment& s : segments_) {
    if (s.frame <= frame) segment = &s;
  }
  int index = static_cast<int>(std::floor(PositionAt(*segment, frame)));
  index = index < 0 ? 0 : index >= length_ ? length_ - 1 : index;
  return from_ + direction_ * index;
}

// The cues that start where a column begins to sound: the click, and the thump of a gap entered.
void GraphSweep::EnterColumn(int index) {
  const int column = from_ + direction_ * index;
  if (graph_.At(column).meetsAxis) clickFrame_ = frame_;
  const bool cameFromGap = index_ >= 0 && graph_.IsGap(column - direction_);
  if (graph_.IsGap(column) && !cameFromGap) thumpFrame_ = frame_;
  index_ = index;
}

// On the plot and toward a neighbour on the plot, the pitch glides (evenly in interval) from the
// column's own to the neighbour's; elsewhere it is the column's own, and a gap keeps the last.
double GraphSweep::TargetPitch(int index, double position) const {
  const ColumnSound& sound = graph_.At(from_ + direction_ * index);
  if (sound.kind == SoundKind::kGap) return pitch_;
  if (sound.kind != SoundKind::kOnPlot || index + 1 >= length_) return sound.pitch;
  const ColumnSound& next = graph_.At(from_ + direction_ * (index + 1));
  if (next.kind != SoundKind::kOnPlot) return sound.pitch;
  const double share = position - index;
  return sound.pitch * std::pow(next.pitch / sound.pitch, share);
}

// One sample (before the pan) at `position`; moves the levels, the phase and the envelope on.
double GraphSweep::NextSample(double position, double step, double& pan) {
  int index = static_cast<int>(position);
  index = index >= length_ ? length_ - 1 : index;
  if (index != index_) EnterColumn(index);
  const ColumnSound& sound = graph_.At(from_ + direction_ * index);
  const bool marker = sound.kind == SoundKind::kAbove || sound.kind == SoundKind::kBelow;
  const double glide = 1.0 / (kGlideSeconds * rate_);
  tone_ = Toward(tone_, sound.kind == SoundKind::kGap ? 0.0 : marker ? kMarkerLevel : kToneLevel,
                 kToneLevel * glide);
  noise_ = Toward(noise_, sound.belowAxis ? kNoiseLevel : 0.0, kNoiseLevel * glide);
  flutter_ = Toward(flutter_, marker ? 1.0 : 0.0, glide);
  pitch_ = TargetPitch(index, position);
  if (pitch_ == 0.0) pitch_ = sound.pitch;  // a sweep that starts in a gap
  const double remaining = (length_ - position) / step / (kSweepReleaseSeconds * rate_);
  envelope_ = Toward(envelope_, remaining < 1.0 ? remaining : 1.0, 1.0 / (kAttackSeconds * rate_));
  const double t = static_cast<double>(frame_) / rate_;
  const double gain = 1.0 - flutter_ * (1.0 - FlutterAt(t));
  double s = tone_ * gain * std::sin(phase_) + noise_ * noiseSource_.Next();
  s = s * envelope_ + ClickAt(static_cast<double>(frame_ - clickFrame_) / rate_) +
      ThumpAt(static_cast<double>(frame_ - thumpFrame_) / rate_);
  phase_ = std::fmod(phase_ + kTwoPi * pitch_ / rate_, kTwoPi);
  const int count = graph_.ColumnCount();
  pan = count > 1 ? (from_ + direction_ * position) / (count - 1) : 0.5;
  return s;
}

std::size_t GraphSweep::Render(float* out, std::size_t frames, double secondsPerWidth) {
  const double step = graph_.ColumnCount() / (secondsPerWidth * rate_);
  if (segments_.empty() || segments_.back().step != step) {
    const double position = segments_.empty() ? 0.0 : PositionAt(segments_.back(), frame_);
    segments_.push_back({frame_, position, step});
  }
  const Segment segment = segments_.back();
  std::size_t written = 0;
  while (written < frames && !finished_) {
    const double position = PositionAt(segment, frame_);
    if (position >= length_) {
      finished_ = true;
      break;
    }
    double pan = 0.5;
    const double s = NextSample(position, step, pan);
    double left = 0.0;
    double right = 0.0;
    PanGains(pan, left, right);
    out[2 * written] = static_cast<float>(s * left);
    out[2 * written + 1] = static_cast<float>(s * right);
    ++written;
    ++frame_;
  }
  if (PositionAt(segment, frame_) >= length_) finished_ = true;
  return written;
}
