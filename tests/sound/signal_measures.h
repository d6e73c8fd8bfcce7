// Measures taken on stereo samples, as an ear (or a tuner) would take them: the strongest pitch,
// the energy near a frequency, how rough the signal is, the largest step between samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "sound/voices.h"

namespace measure {

// One channel (0 left, 1 right) of frames [first, last).
inline std::vector<double> Channel(const std::vector<float>& stereo, int channel, std::size_t first,
                                   std::size_t last) {
  std::vector<double> out;
  for (std::size_t i = first; i < last && 2 * i + 1 < stereo.size(); ++i) {
    out.push_back(stereo[2 * i + channel]);
  }
  return out;
}

// Both channels added, frames [first, last): what a listener hears wherever the pan puts it.
inline std::vector<double> Mono(const std::vector<float>& stereo, std::size_t first,
                                std::size_t last) {
  std::vector<double> out;
  for (std::size_t i = first; i < last && 2 * i + 1 < stereo.size(); ++i) {
    out.push_back(static_cast<double>(stereo[2 * i]) + stereo[2 * i + 1]);
  }
  return out;
}

// Power at frequency (Goertzel, under a Hann window), normalised so that a sine of amplitude a
// gives about a * a / 4 whatever the length.
inline double PowerAt(const std::vector<double>& x, double frequency, int rate) {
  const double w = kTwoPi * frequency / rate;
  const double coefficient = 2.0 * std::cos(w);
  double s1 = 0.0;
  double s2 = 0.0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double window = 0.5 - 0.5 * std::cos(kTwoPi * i / n);
    const double s0 = x[i] * window + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return power / (n * n / 4.0);
}

// The frequency of the strongest component between low and high, in steps of 1/400 octave.
inline double StrongestPitch(const std::vector<double>& x, double low, double high, int rate) {
  double best = low;
  double bestPower = -1.0;
  for (double f = low; f <= high; f *= std::pow(2.0, 1.0 / 400.0)) {
    const double p = PowerAt(x, f, rate);
    if (p > bestPower) {
      bestPower = p;
      best = f;
    }
  }
  return best;
}

// Distance between two frequencies in semitones.
inline double Semitones(double a, double b) { return std::abs(12.0 * std::log2(a / b)); }

// Root mean square of the second difference: a pure tone of this program's range stays far below
// what the soft noise gives.
inline double Roughness(const std::vector<double>& x) {
  double sum = 0.0;
  for (std::size_t i = 2; i < x.size(); ++i) {
    const double d = x[i] - 2.0 * x[i - 1] + x[i - 2];
    sum += d * d;
  }
  return x.size() > 2 ? std::sqrt(sum / (x.size() - 2)) : 0.0;
}

inline double Rms(const std::vector<double>& x) {
  double sum = 0.0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0.0 : std::sqrt(sum / x.size());
}

// The largest difference between neighbouring samples of either channel.
inline double LargestStep(const std::vector<float>& stereo) {
  double largest = 0.0;
  for (std::size_t i = 2; i < stereo.size(); ++i) {
    largest = std::fmax(largest, std::abs(stereo[i] - stereo[i - 2]));
  }
  return largest;
}

}  // namespace measure
