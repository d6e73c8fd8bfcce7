// Reads a raw recording of the sound server's monitor (32-bit float, stereo, 44,100 frames a
// second, as tests/e2e/sound_lib.sh records it) and prints what a listener hears in each window
// of 20 ms, one line each:
//   <start ms> <silence|tone|noisy> <pitch Hz> <rms> <right share>
// "noisy" is a tone with noise under it (the graph below the x axis); the pitch is the strongest
// frequency between 60 and 2,000 Hz (0 in silence); the right share is the right channel's part of
// the energy (0 left .. 1 right). Usage: pitch_track FILE [WINDOW_MS]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "sound/voices.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSilentRms = 0.002;
// Rougher than this many times a pure tone of the same pitch and level, and by this much at
// least, is a tone with noise.
constexpr double kNoisyRatio = 4.0;
constexpr double kNoisyFloor = 0.004;

double PowerAt(const std::vector<double>& x, double frequency) {
  const double coefficient = 2.0 * std::cos(kTwoPi * frequency / kRate);
  double s1 = 0.0;
  double s2 = 0.0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double s0 = x[i] * (0.5 - 0.5 * std::cos(kTwoPi * i / n)) + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

double StrongestPitch(const std::vector<double>& x) {
  double best = 0.0;
  double bestPower = -1.0;
  for (double f = 60.0; f <= 2000.0; f *= std::pow(2.0, 1.0 / 240.0)) {
    const double p = PowerAt(x, f);
    if (p > bestPower) {
      bestPower = p;
      best = f;
    }
  }
  return best;
}

double Rms(const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) sum += v * v;
  return std::sqrt(sum / x.size());
}

// Root mean square of the second difference, which a low tone barely has and noise has a lot of.
double Roughness(const std::vector<double>& x) {
  double sum = 0.0;
  for (std::size_t i = 2; i < x.size(); ++i) {
    const double d = x[i] - 2.0 * x[i - 1] + x[i - 2];
    sum += d * d;
  }
  return std::sqrt(sum / (x.size() - 2));
}

void PrintWindow(double startMs, const std::vector<double>& left, const std::vector<double>& right) {
  std::vector<double> mono(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) mono[i] = left[i] + right[i];
  const double rms = Rms(mono);
  const double l = Rms(left);
  const double r = Rms(right);
  const double share = l + r > 0.0 ? r * r / (l * l + r * r) : 0.5;
  if (rms < kSilentRms) {
    std::printf("%.0f silence 0 %.4f %.2f\n", startMs, rms, share);
    return;
  }
  const double pitch = StrongestPitch(mono);
  const double pure = rms * 2.0 * (1.0 - std::cos(kTwoPi * pitch / kRate));
  const double rough = Roughness(mono);
  const bool noisy = rough > kNoisyRatio * pure && rough > kNoisyFloor;
  std::printf("%.0f %s %.1f %.4f %.2f\n", startMs, noisy ? "noisy" : "tone", pitch, rms, share);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pitch_track FILE [WINDOW_MS]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pitch_track: cannot read %s\n", argv[1]);
    return 1;
  }
  const double windowMs = argc > 2 ? std::atof(argv[2]) : 20.0;
  const std::size_t window = static_cast<std::size_t>(windowMs * kRate / 1000.0);
  std::vector<double> left;
  std::vector<double> right;
  float frame[2];
  double startMs = 0.0;
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
    left.push_back(frame[0]);
    right.push_back(frame[1]);
    if (left.size() == window) {
      PrintWindow(startMs, left, right);
      startMs += windowMs;
      left.clear();
      right.clear();
    }
  }
  return 0;
}
