// The voices that the step tone and the sweep share: noise, the click, the thump, the markers'
// flutter, the pan, the soft edges. Each is a function of time (or a small generator), so that a
// tone and a sweep sound alike.
#pragma once

#include <cstdint>

constexpr double kTwoPi = 6.283185307179586;

// Deterministic soft noise: white noise from a linear congruential generator, through a one-pole
// low-pass, so that the same seed always gives the same samples.
class SoftNoise {
 public:
  explicit SoftNoise(std::uint32_t seed) : state_(seed * kSeedSpread + kSeedOffset) {}
  // The next sample, within [-1, 1].
  double Next();

 private:
  // A seed is spread over the state by a multiplicative hash (the golden ratio's share of 2^32);
  // the offset keeps seed 0 from starting at state 0.
  static constexpr std::uint32_t kSeedSpread = 2654435761u;
  static constexpr std::uint32_t kSeedOffset = 12345u;
  // The generator: state * kMultiplier + kIncrement, modulo 2^32 (a full period of 2^32).
  static constexpr std::uint32_t kMultiplier = 1664525u;
  static constexpr std::uint32_t kIncrement = 1013904223u;
  // A white sample is the state's top 24 bits over 2^23, less 1: evenly in [-1, 1).
  static constexpr int kDroppedBits = 8;
  static constexpr double kHalfOfTop = 8388608.0;  // 2^23

  std::uint32_t state_;
  double low_ = 0.0;
};

// The click t seconds after it starts: a few milliseconds of a high tone under a Hann window
// (0 before and after), peak kClickLevel.
double ClickAt(double t);

// The thump t seconds after it starts: a low tone gliding down, with a short soft attack and a
// quick decay to exactly 0 at kThumpSeconds, peak below kThumpLevel.
double ThumpAt(double t);

// The markers' gain t seconds into a marker: between 1 - 2 * kMarkerFlutterDepth and 1, smooth.
double FlutterAt(double t);

// The rise of a soft edge over n samples at sample i: 0 at i = 0, 1 at i >= n (raised cosine).
double SoftEdge(double i, double n);

// Equal-power pan: the gains of the left and right channel for pan 0 (left) .. 1 (right).
void PanGains(double pan, double& left, double& right);
