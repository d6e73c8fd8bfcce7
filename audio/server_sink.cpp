// The one file that talks to the sound server, through libpulse's asynchronous API on a main loop
// of the sink's own, which only the output's worker runs: every wait for the server is a run of
// that loop with a deadline, which Interrupt (from any thread) cuts at once.
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "audio/audio_sink.h"

namespace {

// The server's buffer: short, so that a new tone is heard soon after the one it cuts (about
// 28 ms here, on PulseAudio and on PipeWire's pulse server alike; 60 ms would make it about
// 51 ms, past what a key may take). With two or four busy processes beside it on 2 cores, 20
// sweeps played without a gap of 10 ms or more on either server (tests/e2e/sound_dropouts.sh);
// under a far heavier load (six builds) gaps come at any size we tried up to 100 ms. The worker
// keeps it full with blocks of about 6 ms.
constexpr pa_usec_t kTargetLatencyUsec = 30000;
// Deadlines: the connection and the stream ready; room in the buffer (a server that holds 30 ms
// and takes longer than this has stopped reading); an answer to a question.
constexpr pa_usec_t kConnectUsec = 2000000;
constexpr pa_usec_t kRoomUsec = 1000000;
constexpr pa_usec_t kAnswerUsec = 500000;

pa_sample_spec SampleSpec() {
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_FLOAT32NE;
  spec.rate = kAudioSampleRate;
  spec.channels = kAudioChannels;
  return spec;
}

class ServerSink : public AudioSink {
 public:
  explicit ServerSink(pa_mainloop* loop) : loop_(loop) {}
  ~ServerSink() override;
  ServerSink(const ServerSink&) = delete;
  ServerSink& operator=(const ServerSink&) = delete;

  bool Write(const float* frames, std::size_t count) override;
  std::int64_t PendingFrames() override;
  void Interrupt() override {
    interrupted_.store(true);
    pa_mainloop_wakeup(loop_);
  }

 private:
  bool Connect();
  bool Send(const float* frames, std::size_t count);
  bool Broken() const;
  void Flush();
  template <typename Done>
  bool WaitUntil(Done done, pa_usec_t limit);

  pa_mainloop* loop_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  bool ready_ = false;
  bool failed_ = false;  // a deadline missed or the server gone: every later call fails
  std::atomic<bool> interrupted_{false};
};

ServerSink::~ServerSink() {
  if (stream_ != nullptr) {
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  if (context_ != nullptr) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_mainloop_free(loop_);
}

bool ServerSink::Broken() const {
  const pa_context_state_t context = pa_context_get_state(context_);
  if (context == PA_CONTEXT_FAILED || context == PA_CONTEXT_TERMINATED) return true;
  if (stream_ == nullptr) return false;
  const pa_stream_state_t stream = pa_stream_get_state(stream_);
  return stream == PA_STREAM_FAILED || stream == PA_STREAM_TERMINATED;
}

// Runs the loop until done() holds: false, and the sink failed, when limit passes first, the
// server goes or Interrupt comes.
template <typename Done>
bool ServerSink::WaitUntil(Done done, pa_usec_t limit) {
  bool expired = false;
  pa_time_event* timer = pa_context_rttime_new(
      context_, pa_rtclock_now() + limit,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* flag) {
        *static_cast<bool*>(flag) = true;
      },
      &expired);
  while (!failed_ && !done()) {
    if (expired || interrupted_.load() || Broken() || pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
      failed_ = true;
    }
  }
  pa_mainloop_get_api(loop_)->time_free(timer);
  return !failed_;
}

// Sends what is queued without waiting (the loop runs only in the sink's calls).
void ServerSink::Flush() {
  for (int i = 0; i < 16 && pa_mainloop_iterate(loop_, 0, nullptr) > 0; ++i) {
  }
}

bool ServerSink::Connect() {
  // No autospawn: starting a server blocks with no deadline.
  context_ = pa_context_new(pa_mainloop_get_api(loop_), "fxplot");
  if (context_ == nullptr ||
      pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return false;
  }
  if (!WaitUntil([&] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                 kConnectUsec)) {
    return false;
  }
  const pa_sample_spec spec = SampleSpec();
  stream_ = pa_stream_new(context_, "graph sound", &spec, nullptr);
  if (stream_ == nullptr) return false;
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUsec, &spec));
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  const auto flags = static_cast<pa_stream_flags_t>(
      PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
    return false;
  }
  return WaitUntil([&] { return pa_stream_get_state(stream_) == PA_STREAM_READY; }, kConnectUsec);
}

bool ServerSink::Write(const float* frames, std::size_t count) {
  if (failed_ || interrupted_.load()) return false;
  if (!ready_) ready_ = Connect();
  if (!ready_ || !Send(frames, count)) failed_ = true;
  return !failed_;
}

// Writes as the buffer makes room, then sends it on.
bool ServerSink::Send(const float* frames, std::size_t count) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(frames);
  std::size_t left = count * kAudioChannels * sizeof(float);
  while (left > 0) {
    std::size_t room = 0;
    const auto hasRoom = [&] {
      room = pa_stream_writable_size(stream_);
      return room != static_cast<std::size_t>(-1) && room > 0;
    };
    if (!WaitUntil(hasRoom, kRoomUsec)) return false;
    const std::size_t n = std::min(room, left);
    if (pa_stream_write(stream_, bytes, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
    bytes += n;
    left -= n;
  }
  Flush();
  return !Broken();
}

std::int64_t ServerSink::PendingFrames() {
  if (!ready_ || failed_) return -1;
  pa_usec_t usec = 0;
  int negative = 0;
  const auto known = [&] { return pa_stream_get_latency(stream_, &usec, &negative) == 0; };
  if (!known()) {
    // No timing yet: ask for it.
    pa_operation* update = pa_stream_update_timing_info(stream_, nullptr, nullptr);
    const bool answered = WaitUntil(known, kAnswerUsec);
    if (update != nullptr) pa_operation_unref(update);
    if (!answered) return -1;
  }
  if (negative != 0) return 0;
  return static_cast<std::int64_t>(usec * kAudioSampleRate / 1000000);
}

}  // namespace

std::unique_ptr<AudioSink> OpenServerSink() {
  pa_mainloop* loop = pa_mainloop_new();
  if (loop == nullptr) return nullptr;
  return std::make_unique<ServerSink>(loop);
}
