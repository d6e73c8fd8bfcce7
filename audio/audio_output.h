// The sound output: plays a tone or a stream of blocks on a worker thread of its own, so that no
// call blocks its caller for more than a lock. A new sound cuts the one before it (a fade of a
// few milliseconds, no click); sounds never queue. The server is reached only when a sound is
// played, on the worker, and let go of when no sound has played for a while (so that the device
// may sleep). When the server is not reached, or stops answering, the output says so once per
// outage (NoOutput(), and the listener), drops sounds for a while, then tries again at the next.
//
// Threads and ownership: the output's methods are called from one thread, its owner's. The
// worker owns the sink and the sound it plays, and touches them only on its own thread. What
// both sides use (the commands, the flags below, the opener) is a State held by both through a
// shared pointer, under its mutex; a worker that does not end in time on destruction is left to
// end by itself with that State, and never touches the output again. The listener is called on
// the worker only, never after SetListener(nullptr) or the destructor has returned.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "audio/audio_sink.h"

enum class AudioEvent {
  kNoOutput,  // no server or no device, or it stopped answering: said once per outage
  kFinished,  // a sound played to its end (not when cut or stopped)
};

// The output's times; tests shorten them.
struct AudioTiming {
  // The sink is closed when no sound has played for this long; while closed, no wakeups.
  std::chrono::milliseconds idle{2000};
  // After a failure, sounds are dropped (NoOutput() holds) for this long; the next sound after
  // it tries the server again.
  std::chrono::milliseconds retry{2000};
  // The destructor waits this long at most for the worker to end.
  std::chrono::milliseconds quit{250};
  // The clock of the retry time.
  std::chrono::steady_clock::time_point (*now)() = [] { return std::chrono::steady_clock::now(); };
};

class AudioOutput {
 public:
  // Fills up to `frames` frames at out; returns how many it wrote, fewer only at the end. Called
  // on the worker thread, one block at a time, a few milliseconds ahead of what is heard.
  using Render = std::function<std::size_t(float* out, std::size_t frames)>;
  // Called on the worker thread with the event and the sound's number; it must not block, and
  // must not call SetListener.
  using Listener = std::function<void(AudioEvent, std::uint64_t sound)>;

  explicit AudioOutput(SinkOpener open = OpenServerSink, AudioTiming timing = AudioTiming());
  // Detaches the listener, tells the worker to quit (cutting any wait on the server) and waits
  // for it at most timing.quit.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Sets the listener, or detaches it with nullptr: once this returns, no call of the former
  // listener is in progress, and none will come.
  void SetListener(Listener listener);

  // Plays stereo frames (interleaved floats at kAudioSampleRate), cutting whatever plays; returns
  // the sound's number (0 when the output is off, or NoOutput()).
  std::uint64_t Play(std::vector<float> frames);
  // Plays what render supplies, block by block, until it supplies fewer frames than asked.
  std::uint64_t Stream(Render render);
  // Cuts whatever plays.
  void Stop();

  // The off switch: off stops the sound and closes the connection; on again ends an outage, so
  // that the next sound tries the server at once.
  void SetEnabled(bool enabled);
  bool Enabled() const;
  // True while sounds are dropped after a failure (timing.retry from it).
  bool NoOutput() const;
  // True from Play or Stream until that sound has been heard to its end, cut or stopped.
  bool Playing() const;
  // How many frames of the latest sound have been heard by now (written, less what the server
  // holds), as of the worker's latest block.
  std::int64_t PlayedFrames() const;

 private:
  struct Source;
  struct State;
  class Worker;
  std::uint64_t Start(std::unique_ptr<Source> source);

  std::shared_ptr<State> state_;
  std::thread worker_;  // started by the first sound
};
