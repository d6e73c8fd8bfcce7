#include "audio/audio_output.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// The worker writes blocks of this many frames (5.8 ms): a command waits at most one block.
constexpr std::size_t kBlockFrames = 256;
// A cut sound fades out over this many frames (5 ms), so that the cut does not click.
constexpr std::size_t kFadeFrames = 220;

}  // namespace

struct AudioOutput::Source {
  std::uint64_t id = 0;
  std::vector<float> frames;  // a tone: its frames, and the next one to write
  std::size_t next = 0;
  Render render;              // or a stream
  bool ended = false;         // everything supplied
  std::int64_t written = 0;   // frames of the sound written
  std::int64_t tail = 0;      // frames of silence written after its end

  std::size_t Fill(float* out, std::size_t count) {
    if (render) return render(out, count);
    const std::size_t n = std::min(count, frames.size() / kAudioChannels - next);
    std::copy_n(frames.begin() + next * kAudioChannels, n * kAudioChannels, out);
    next += n;
    return n;
  }
};

// What the output and its worker share. Everything but the listener is under mutex.
struct AudioOutput::State {
  State(SinkOpener opener, AudioTiming times) : open(std::move(opener)), timing(times) {}

  const SinkOpener open;
  const AudioTiming timing;

  std::mutex mutex;
  std::condition_variable wake;   // the worker waits here for a command
  std::condition_variable ended;  // the destructor waits here for the worker's end
  // Commands, from the owner:
  std::unique_ptr<Source> pending;  // the sound to start next (replaced, never queued)
  bool stop = false;                // cut the sound now
  bool disconnect = false;          // close the connection (the output was switched off)
  bool quit = false;
  bool enabled = true;
  // From the worker:
  AudioSink* sink = nullptr;  // the worker's open sink, which quitting interrupts
  bool workerEnded = false;
  bool outage = false;        // a failure was said, and nothing has played since
  Clock::time_point retryAt;  // after a failure, sounds are dropped until then
  std::uint64_t latest = 0;   // the number of the latest sound started
  bool latestPlaying = false;  // the latest sound is still to be heard
  std::int64_t latestPlayed = 0;

  // Held for each call of the listener, so that replacing it waits for a call in progress.
  std::mutex listenerMutex;
  Listener listener;

  bool Dropping() const { return outage && timing.now() < retryAt; }
  void Report(AudioEvent event, std::uint64_t sound) {
    std::lock_guard<std::mutex> lock(listenerMutex);
    if (listener) listener(event, sound);
  }
};

// The worker thread: connects when a sound comes, writes the current sound block by block,
// taking each command between two blocks, and closes the sink after a while without sound.
class AudioOutput::Worker {
 public:
  explicit Worker(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void Run();

 private:
  bool TakeCommand();
  bool OpenSink();
  void CloseSink();
  void EndSound();
  void FadeOut();
  enum class Written { kFailed, kGoing, kDone };
  Written WriteBlock();
  void Fail();

  std::shared_ptr<State> state_;
  std::unique_ptr<AudioSink> sink_;
  std::unique_ptr<Source> current_;
  Clock::time_point idleAt_;  // when the open sink is closed if no sound comes before
};

void AudioOutput::Worker::Run() {
  while (TakeCommand()) {
    if (!current_) continue;
    if (!sink_ && !OpenSink()) {
      Fail();
      continue;
    }
    const Written written = WriteBlock();
    if (written == Written::kFailed) {
      CloseSink();
      Fail();
    } else if (written == Written::kDone) {
      EndSound();
    }
  }
  current_.reset();
  CloseSink();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->workerEnded = true;
  state_->ended.notify_all();
}

// Waits for something to do: without a sound, until a command comes, and with the sink open at
// most until its idle time; cuts the current sound for a new one, a stop or the off switch.
// False when the output is being destroyed.
bool AudioOutput::Worker::TakeCommand() {
  State& s = *state_;
  std::unique_ptr<Source> next;
  bool cut = false;
  bool disconnect = false;
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    const auto ready = [&] { return s.quit || s.pending || s.stop || s.disconnect || current_; };
    if (sink_ && !current_) {
      disconnect = !s.wake.wait_until(lock, idleAt_, ready);  // idle: let the device sleep
    } else {
      s.wake.wait(lock, ready);
    }
    if (s.quit) return false;
    next = std::move(s.pending);
    cut = next || s.stop;
    disconnect = disconnect || s.disconnect;
    s.stop = s.disconnect = false;
  }
  if (cut && current_) {
    FadeOut();
    EndSound();
  }
  if (disconnect) CloseSink();
  if (next) current_ = std::move(next);
  return true;
}

// The sink is made known to the owner before it is used, so that quitting can interrupt it.
bool AudioOutput::Worker::OpenSink() {
  std::unique_ptr<AudioSink> sink = state_->open();
  if (!sink) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->quit) return false;
  state_->sink = sink.get();
  sink_ = std::move(sink);
  return true;
}

void AudioOutput::Worker::CloseSink() {
  if (!sink_) return;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->sink = nullptr;
  }
  sink_.reset();
}

void AudioOutput::Worker::EndSound() {
  current_.reset();
  idleAt_ = Clock::now() + state_->timing.idle;
}

void AudioOutput::Worker::FadeOut() {
  if (!sink_ || current_->ended) return;  // an ended sound is already in its silence
  float block[kFadeFrames * kAudioChannels] = {};
  const std::size_t n = current_->Fill(block, kFadeFrames);
  for (std::size_t i = 0; i < n; ++i) {
    const float gain = 1.0f - static_cast<float>(i + 1) / kFadeFrames;
    for (int c = 0; c < kAudioChannels; ++c) block[i * kAudioChannels + c] *= gain;
  }
  sink_->Write(block, kFadeFrames);  // a failure shows at the next sound's first block
}

// Writes the sound's next block; after its end, blocks of silence until the server has played
// the sound's last frame (this also starts a short sound that would not fill the server's
// buffer).
AudioOutput::Worker::Written AudioOutput::Worker::WriteBlock() {
  Source& source = *current_;
  float block[kBlockFrames * kAudioChannels] = {};
  std::size_t n = 0;
  if (!source.ended) {
    n = source.Fill(block, kBlockFrames);
    source.ended = n < kBlockFrames;
    source.written += static_cast<std::int64_t>(n);
  }
  if (!sink_->Write(block, kBlockFrames)) return Written::kFailed;
  if (source.ended) source.tail += static_cast<std::int64_t>(kBlockFrames - n);
  const std::int64_t pending = std::max<std::int64_t>(sink_->PendingFrames(), 0);
  const bool done = source.ended && source.tail >= pending;
  const std::int64_t heard =
      done ? source.written
           : std::clamp<std::int64_t>(source.written + source.tail - pending, 0, source.written);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->outage = false;  // the server took the block: it is back, if it was away
    if (source.id == state_->latest) {
      state_->latestPlayed = heard;
      if (done) state_->latestPlaying = false;
    }
  }
  if (done) state_->Report(AudioEvent::kFinished, source.id);
  return done ? Written::kDone : Written::kGoing;
}

// The sound is dropped, and with it any that waits; the first failure of an outage is said.
void AudioOutput::Worker::Fail() {
  current_.reset();
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    first = !state_->outage && !state_->quit;
    state_->outage = true;
    state_->retryAt = state_->timing.now() + state_->timing.retry;
    state_->latestPlaying = false;
    state_->pending.reset();
  }
  if (first) state_->Report(AudioEvent::kNoOutput, 0);
}

AudioOutput::AudioOutput(SinkOpener open, AudioTiming timing)
    : state_(std::make_shared<State>(std::move(open), timing)) {}

AudioOutput::~AudioOutput() {
  SetListener(nullptr);
  State& s = *state_;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quit = true;
    s.pending.reset();
    if (s.sink != nullptr) s.sink->Interrupt();
  }
  s.wake.notify_all();
  if (!worker_.joinable()) return;
  bool ended = false;
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    ended = s.ended.wait_for(lock, s.timing.quit, [&] { return s.workerEnded; });
  }
  // A sink that ignores Interrupt may hold the worker longer: it ends by itself, on the State.
  if (ended) {
    worker_.join();
  } else {
    worker_.detach();
  }
}

void AudioOutput::SetListener(Listener listener) {
  std::lock_guard<std::mutex> lock(state_->listenerMutex);
  state_->listener = std::move(listener);
}

std::uint64_t AudioOutput::Play(std::vector<float> frames) {
  auto source = std::make_unique<Source>();
  source->frames = std::move(frames);
  return Start(std::move(source));
}

std::uint64_t AudioOutput::Stream(Render render) {
  auto source = std::make_unique<Source>();
  source->render = std::move(render);
  return Start(std::move(source));
}

std::uint64_t AudioOutput::Start(std::unique_ptr<Source> source) {
  State& s = *state_;
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.enabled || s.Dropping()) return 0;
    id = source->id = ++s.latest;
    s.latestPlaying = true;
    s.latestPlayed = 0;
    s.pending = std::move(source);
    if (!worker_.joinable()) worker_ = std::thread([state = state_] { Worker(state).Run(); });
  }
  s.wake.notify_one();
  return id;
}

void AudioOutput::Stop() {
  State& s = *state_;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.pending.reset();
    s.stop = true;
    s.latestPlaying = false;
  }
  s.wake.notify_one();
}

void AudioOutput::SetEnabled(bool enabled) {
  State& s = *state_;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enabled = enabled;
    if (enabled) {
      s.outage = false;
    } else {
      s.pending.reset();
      s.stop = true;
      s.disconnect = true;
      s.latestPlaying = false;
    }
  }
  s.wake.notify_one();
}

bool AudioOutput::Enabled() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->enabled;
}

bool AudioOutput::NoOutput() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->Dropping();
}

bool AudioOutput::Playing() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->latestPlaying;
}

std::int64_t AudioOutput::PlayedFrames() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->latestPlayed;
}
