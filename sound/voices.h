// The voices that the step tone and the sweep share: noise, the click, the thump, the markers'
// flutter, the pan, the soft edges. Each is a function of time (or a small generator), so that a
// tone and a sweep sound alike.
#pragma once

#include <cstdint>

// Deterministic soft noise: white noise from a linear congruential generator, through a one-pole
// low-pass, so that the same seed always gives the same samples.
class SoftNoise {
 public:
  explicit SoftNoise(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  // The next sample, within [-1, 1].
  double Next();

 private:
  std::uint32_t state_;
  double low_ = 0.0;
};

// The click t seconds after it starts: a few milliseconds of a high tone under a Hann window
// (0 before and after), peak kClickLevel.
double ClickAt(double t);

// The thump t seconds after it starts: a low tone gliding down, with a short soft attack and a
// quick decay to exactly 0 at kThumpSeconds, peak below kThumpLevel.
double ThumpAt(double t);

// The markers' gain t seconds into a marker: between 0.5 and 1, smooth.
double FlutterAt(double t);

// The rise of a soft edge over n samples at sample i: 0 at i = 0, 1 at i >= n (raised cosine).
double SoftEdge(double i, double n);

// Equal-power pan: the gains of the left and right channel for pan 0 (left) .. 1 (right).
void PanGains(double pan, double& left, double& right);
