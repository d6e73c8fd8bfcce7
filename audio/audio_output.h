// The sound output: plays a tone or a stream of blocks on a worker thread of its own, so that no
// call blocks its caller for more than a lock. A new sound cuts the one before it (a fade of a
// few milliseconds, no click); sounds never queue. The server is reached only when the first
// sound is played, on the worker; when none answers, the output says so once (NoOutput(), and
// the listener) and every later sound is dropped at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "audio/audio_sink.h"

enum class AudioEvent {
  kNoOutput,  // no server or no device: said once, until the output is switched off and on
  kFinished,  // a sound played to its end (not when cut or stopped)
};

class AudioOutput {
 public:
  // Fills up to `frames` frames at out; returns how many it wrote, fewer only at the end. Called
  // on the worker thread, one block at a time, a few milliseconds ahead of what is heard.
  using Render = std::function<std::size_t(float* out, std::size_t frames)>;
  // Called on the worker thread with the event and the sound's number; it must not block.
  using Listener = std::function<void(AudioEvent, std::uint64_t sound)>;

  explicit AudioOutput(SinkOpener open = OpenServerSink);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Before the first sound.
  void SetListener(Listener listener);

  // Plays stereo frames (interleaved floats at kAudioSampleRate), cutting whatever plays; returns
  // the sound's number (0 when the output is off or has no device).
  std::uint64_t Play(std::vector<float> frames);
  // Plays what render supplies, block by block, until it supplies fewer frames than asked.
  std::uint64_t Stream(Render render);
  // Cuts whatever plays.
  void Stop();

  // The off switch: off stops the sound and closes the connection; on again tries the server
  // anew at the next sound.
  void SetEnabled(bool enabled);
  bool Enabled() const;
  bool NoOutput() const;
  // True from Play or Stream until that sound has been heard to its end, cut or stopped.
  bool Playing() const;
  // How many frames of the latest sound have been heard by now (written, less what the server
  // holds), as of the worker's latest block.
  std::int64_t PlayedFrames() const;

 private:
  struct Source;
  std::uint64_t Start(Source source);
  void Work();
  bool TakeCommand(std::optional<Source>& current, std::unique_ptr<AudioSink>& sink);
  void FadeOut(Source& source, AudioSink* sink);
  enum class Written { kFailed, kGoing, kDone };
  Written WriteBlock(Source& source, AudioSink& sink);
  void Report(AudioEvent event, std::uint64_t sound);
  void Fail();

  SinkOpener open_;
  Listener listener_;
  std::thread worker_;  // started by the first sound
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Shared with the worker, under mutex_:
  std::unique_ptr<Source> pending_;  // the sound to start next (replaced, never queued)
  bool stop_ = false;                // cut the sound now
  bool disconnect_ = false;          // close the connection (the output was switched off)
  bool quit_ = false;
  bool enabled_ = true;
  bool noOutput_ = false;
  std::uint64_t latest_ = 0;    // the number of the latest sound started
  bool latestPlaying_ = false;  // the latest sound is still to be heard
  std::int64_t latestPlayed_ = 0;
};
