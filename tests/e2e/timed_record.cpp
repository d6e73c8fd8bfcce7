// Records a source of the sound server (the null sink's monitor) as sound_lib.sh's parec does
// (raw 32-bit float, stereo, 44,100 frames a second) and, for each block of 10 ms read, one line
// in a time file:
//   <frames recorded so far> <CLOCK_MONOTONIC ns when the block was read> <rms of the block>
// A block cannot be read before it was played into the sink, so the smallest (read time - frames
// / rate) over the recording puts its first frame on the monotonic clock (within the sink's
// render-ahead, a few ms): the time line that the X server's key times are compared with. The
// level lets a test wait for sound or for silence without analysing the recording.
// Usage: timed_record SOURCE RAW_FILE TIME_FILE   (ends on SIGTERM or SIGINT)
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = kRate / 100;
volatile std::sig_atomic_t g_stop = 0;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

double Rms(const float* block) {
  double sum = 0.0;
  for (int i = 0; i < kBlockFrames; ++i) {
    const double mono = block[2 * i] + block[2 * i + 1];
    sum += mono * mono;
  }
  return std::sqrt(sum / kBlockFrames);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: timed_record SOURCE RAW_FILE TIME_FILE\n");
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = [](int) { g_stop = 1; };
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_FLOAT32LE;
  spec.rate = kRate;
  spec.channels = 2;
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(10000, &spec));
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "timed_record", PA_STREAM_RECORD, argv[1],
                                    "recording", &spec, nullptr, &buffer, &error);
  if (stream == nullptr) {
    std::fprintf(stderr, "timed_record: %s\n", pa_strerror(error));
    return 1;
  }
  std::FILE* raw = std::fopen(argv[2], "wb");
  std::FILE* times = std::fopen(argv[3], "w");
  if (raw == nullptr || times == nullptr) {
    std::fprintf(stderr, "timed_record: cannot write %s or %s\n", argv[2], argv[3]);
    return 1;
  }
  float block[kBlockFrames * 2];
  long long frames = 0;
  while (!g_stop) {
    if (pa_simple_read(stream, block, sizeof block, &error) < 0) break;  // interrupted, or gone
    const long long readAt = MonotonicNs();
    frames += kBlockFrames;
    std::fwrite(block, sizeof block, 1, raw);
    std::fflush(raw);
    std::fprintf(times, "%lld %lld %.5f\n", frames, readAt, Rms(block));
    std::fflush(times);
  }
  std::fclose(raw);
  std::fclose(times);
  pa_simple_free(stream);
  return 0;
}
