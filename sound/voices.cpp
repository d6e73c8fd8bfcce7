#include "sound/voices.h"

#include <cmath>

#include "sound/graph_sound.h"

namespace {

// The noise's low-pass: each sample moves this share of the way to the new white value.
constexpr double kNoiseSmoothing = 0.45;
// The thump glides from kThumpStartHz down toward kThumpEndHz with this time constant, and decays
// with its own; its attack and its last taper are short raised cosines.
constexpr double kThumpStartHz = 95.0;
constexpr double kThumpEndHz = 45.0;
constexpr double kThumpGlide = 0.020;
constexpr double kThumpDecay = 0.015;
constexpr double kThumpAttack = 0.003;
constexpr double kThumpTaper = 0.010;

}  // namespace

double SoftNoise::Next() {
  state_ = state_ * kMultiplier + kIncrement;
  const double white = static_cast<double>(state_ >> kDroppedBits) / kHalfOfTop - 1.0;
  low_ += kNoiseSmoothing * (white - low_);
  return low_;
}

double ClickAt(double t) {
  if (t < 0.0 || t >= kClickSeconds) return 0.0;
  const double window = 0.5 - 0.5 * std::cos(kTwoPi * t / kClickSeconds);
  return kClickLevel * window * std::sin(kTwoPi * kClickPitch * t);
}

double ThumpAt(double t) {
  if (t < 0.0 || t >= kThumpSeconds) return 0.0;
  const double glide = kThumpGlide * (1.0 - std::exp(-t / kThumpGlide));
  const double phase = kTwoPi * (kThumpEndHz * t + (kThumpStartHz - kThumpEndHz) * glide);
  double gain = std::exp(-t / kThumpDecay);
  if (t < kThumpAttack) gain *= SoftEdge(t, kThumpAttack);
  if (kThumpSeconds - t < kThumpTaper) gain *= SoftEdge(kThumpSeconds - t, kThumpTaper);
  return kThumpLevel * gain * std::sin(phase);
}

double FlutterAt(double t) {
  const double swing = std::cos(kTwoPi * kMarkerFlutterHz * t);
  return (1.0 - kMarkerFlutterDepth) + kMarkerFlutterDepth * swing;
}

double SoftEdge(double i, double n) {
  if (i <= 0.0) return 0.0;
  if (i >= n) return 1.0;
  return 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / n);
}

void PanGains(double pan, double& left, double& right) {
  const double angle = kTwoPi * 0.25 * (pan < 0.0 ? 0.0 : pan > 1.0 ? 1.0 : pan);
  left = std::cos(angle);
  right = std::sin(angle);
}
