// The one file that talks to the sound server, through libpulse-simple: a blocking playback
// stream, which is what the output's worker wants (it writes small blocks and waits for room).
#include <pulse/simple.h>

#include "audio/audio_sink.h"

namespace {

// The server's buffer: short, so that a new tone is heard soon after the one it cuts (20 ms
// dropped out now and then on a loaded 2-core machine; 30 ms did not in our runs); the
// worker keeps it full with blocks of about 6 ms.
constexpr pa_usec_t kTargetLatencyUsec = 30000;

class ServerSink : public AudioSink {
 public:
  explicit ServerSink(pa_simple* stream) : stream_(stream) {}
  ~ServerSink() override { pa_simple_free(stream_); }
  ServerSink(const ServerSink&) = delete;
  ServerSink& operator=(const ServerSink&) = delete;

  bool Write(const float* frames, std::size_t count) override {
    int error = 0;
    return pa_simple_write(stream_, frames, count * kAudioChannels * sizeof(float), &error) == 0;
  }

  std::int64_t PendingFrames() override {
    int error = 0;
    const pa_usec_t usec = pa_simple_get_latency(stream_, &error);
    if (usec == static_cast<pa_usec_t>(-1)) return -1;
    return static_cast<std::int64_t>(usec * kAudioSampleRate / 1000000);
  }

 private:
  pa_simple* stream_;
};

}  // namespace

std::unique_ptr<AudioSink> OpenServerSink() {
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_FLOAT32NE;
  spec.rate = kAudioSampleRate;
  spec.channels = kAudioChannels;
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUsec, &spec));
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "fxplot", PA_STREAM_PLAYBACK, nullptr,
                                    "graph sound", &spec, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<ServerSink>(stream);
}
