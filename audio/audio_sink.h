// Where the output writes its samples: the sound server's stream, or a test's stand-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The output's format: stereo frames of 32-bit floats, interleaved (left, right).
constexpr int kAudioSampleRate = 44100;
constexpr int kAudioChannels = 2;

// Used on the output's worker thread only, except Interrupt.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Writes count frames; blocks while the server's buffer is full (a few milliseconds at most).
  // False when the server or the device is gone, or did not answer in time, or after Interrupt.
  virtual bool Write(const float* frames, std::size_t count) = 0;
  // Frames written but not yet heard (the buffer and the device's latency), or -1 when unknown.
  virtual std::int64_t PendingFrames() = 0;
  // From any thread, while the sink exists: every wait of the sink's, now or to come, ends at
  // once and fails. A sink whose calls cannot wait long need not do anything.
  virtual void Interrupt() {}
};

// Opens a sink; nullptr when there is no server or no device. Called on the output's worker; it
// must not wait on the server (a sink that must connect does so in its first Write, which
// Interrupt can cut).
using SinkOpener = std::function<std::unique_ptr<AudioSink>()>;

// A playback stream on the desktop's sound server (PulseAudio, or PipeWire's pulse server), with
// a buffer of about 30 ms. It connects at its first Write; each call that talks to the server
// has a deadline, and a missed one is a failure.
std::unique_ptr<AudioSink> OpenServerSink();
