#include "audio/audio_output.h"

#include <algorithm>
#include <utility>

namespace {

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

AudioOutput::AudioOutput(SinkOpener open) : open_(std::move(open)) {}

AudioOutput::~AudioOutput() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
}

void AudioOutput::SetListener(Listener listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = std::move(listener);
}

std::uint64_t AudioOutput::Play(std::vector<float> frames) {
  Source source;
  source.frames = std::move(frames);
  return Start(std::move(source));
}

std::uint64_t AudioOutput::Stream(Render render) {
  Source source;
  source.render = std::move(render);
  return Start(std::move(source));
}

std::uint64_t AudioOutput::Start(Source source) {
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_ || noOutput_) return 0;
    id = source.id = ++latest_;
    latestPlaying_ = true;
    latestPlayed_ = 0;
    pending_ = std::make_unique<Source>(std::move(source));
    if (!worker_.joinable()) worker_ = std::thread(&AudioOutput::Work, this);
  }
  wake_.notify_one();
  return id;
}

void AudioOutput::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.reset();
    stop_ = true;
    latestPlaying_ = false;
  }
  wake_.notify_one();
}

void AudioOutput::SetEnabled(bool enabled) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = enabled;
    if (enabled) {
      noOutput_ = false;
    } else {
      pending_.reset();
      stop_ = true;
      disconnect_ = true;
      latestPlaying_ = false;
    }
  }
  wake_.notify_one();
}

bool AudioOutput::Enabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabled_;
}

bool AudioOutput::NoOutput() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return noOutput_;
}

bool AudioOutput::Playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latestPlaying_;
}

std::int64_t AudioOutput::PlayedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latestPlayed_;
}

// The worker: connects when the first sound comes, then writes the current sound block by block,
// taking each command between two blocks.
void AudioOutput::Work() {
  std::unique_ptr<AudioSink> sink;
  std::optional<Source> current;
  while (TakeCommand(current, sink)) {
    if (!current) continue;
    if (!sink) sink = open_();
    const Written written = sink ? WriteBlock(*current, *sink) : Written::kFailed;
    if (written == Written::kFailed) {
      sink.reset();
      Fail();
    }
    if (written != Written::kGoing) current.reset();
  }
}

// Waits for something to do; cuts the current sound for a new one, a stop or the off switch.
// False when the output is being destroyed.
bool AudioOutput::TakeCommand(std::optional<Source>& current, std::unique_ptr<AudioSink>& sink) {
  std::unique_ptr<Source> next;
  bool cut = false;
  bool disconnect = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return quit_ || pending_ || stop_ || disconnect_ || current; });
    if (quit_) return false;
    next = std::move(pending_);
    cut = next || stop_;
    disconnect = disconnect_;
    stop_ = disconnect_ = false;
  }
  if (cut && current) {
    FadeOut(*current, sink.get());
    current.reset();
  }
  if (disconnect) sink.reset();
  if (next) current = std::move(*next);
  return true;
}

void AudioOutput::FadeOut(Source& source, AudioSink* sink) {
  if (sink == nullptr || source.ended) return;  // an ended sound is already in its silence
  float block[kFadeFrames * kAudioChannels] = {};
  const std::size_t n = source.Fill(block, kFadeFrames);
  for (std::size_t i = 0; i < n; ++i) {
    const float gain = 1.0f - static_cast<float>(i + 1) / kFadeFrames;
    for (int c = 0; c < kAudioChannels; ++c) block[i * kAudioChannels + c] *= gain;
  }
  sink->Write(block, kFadeFrames);  // a failure shows at the next sound's first block
}

// Writes the sound's next block; after its end, blocks of silence until the server has played
// the sound's last frame (this also starts a short sound that would not fill the server's
// buffer).
AudioOutput::Written AudioOutput::WriteBlock(Source& source, AudioSink& sink) {
  float block[kBlockFrames * kAudioChannels] = {};
  std::size_t n = 0;
  if (!source.ended) {
    n = source.Fill(block, kBlockFrames);
    source.ended = n < kBlockFrames;
    source.written += static_cast<std::int64_t>(n);
  }
  if (!sink.Write(block, kBlockFrames)) return Written::kFailed;
  if (source.ended) source.tail += static_cast<std::int64_t>(kBlockFrames - n);
  const std::int64_t pending = std::max<std::int64_t>(sink.PendingFrames(), 0);
  const bool done = source.ended && source.tail >= pending;
  const std::int64_t heard =
      done ? source.written
           : std::clamp<std::int64_t>(source.written + source.tail - pending, 0, source.written);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (source.id == latest_) {
      latestPlayed_ = heard;
      if (done) latestPlaying_ = false;
    }
  }
  if (done) Report(AudioEvent::kFinished, source.id);
  return done ? Written::kDone : Written::kGoing;
}

void AudioOutput::Report(AudioEvent event, std::uint64_t sound) {
  Listener listener;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listener = listener_;
  }
  if (listener) listener(event, sound);
}

void AudioOutput::Fail() {
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    first = !noOutput_;
    noOutput_ = true;
    latestPlaying_ = false;
    pending_.reset();
  }
  if (first) Report(AudioEvent::kNoOutput, 0);
}
