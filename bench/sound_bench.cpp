// The sound output's costs: from Play() to the first frame written to the sound server (a tone
// after silence, a tone that cuts one playing, and a tone after a pause of 5 s, by which the
// output has closed its stream and must connect again), with what the server then holds before
// the device; and, with no server, what the output costs the program's start (constructing it) and
// how long the worker takes to find that there is none (off the caller's thread).
// The server: PULSE_SERVER (tests/e2e/sound_lib.sh starts one); without it the first two skip.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "audio/audio_output.h"
#include "sound/graph_sound.h"

namespace {

using Clock = std::chrono::steady_clock;

// The server's sink, timing each write and reading the server's latency after it.
class TimedSink : public AudioSink {
 public:
  explicit TimedSink(std::unique_ptr<AudioSink> sink) : sink_(std::move(sink)) {}
  // The time is taken when the server has the block (after a connection that the write makes).
  bool Write(const float* frames, std::size_t count) override {
    const bool ok = sink_->Write(frames, count);
    lastWrite.store(Clock::now().time_since_epoch().count());
    pending.store(sink_->PendingFrames());
    return ok;
  }
  std::int64_t PendingFrames() override { return sink_->PendingFrames(); }
  void Interrupt() override { sink_->Interrupt(); }
  static inline std::atomic<Clock::rep> lastWrite{0};
  static inline std::atomic<std::int64_t> pending{0};

 private:
  std::unique_ptr<AudioSink> sink_;
};

std::unique_ptr<AudioSink> OpenTimed() {
  auto sink = OpenServerSink();
  return sink ? std::make_unique<TimedSink>(std::move(sink)) : nullptr;
}

std::vector<float> Tone() {
  std::vector<SoundColumn> columns(464, SoundColumn{SoundKind::kOnPlot, 1.0});
  return StepTone(GraphSound(columns, SoundRange{-5.0, 5.0}), 232, -1, kAudioSampleRate);
}

// Play() to the first write of its frames; 1: cutting a long sound that plays; 2: after a pause
// of 5 s.
void BM_PlayToFirstWrite(benchmark::State& state) {
  const bool cutting = state.range(0) == 1;
  const bool paused = state.range(0) == 2;
  AudioOutput output(OpenTimed);
  const std::vector<float> tone = Tone();
  output.Play(tone);
  while (output.Playing() && !output.NoOutput()) std::this_thread::yield();
  if (output.NoOutput()) {
    state.SkipWithError("no sound server (start one: tests/e2e/sound_lib.sh)");
    return;
  }
  double serverMs = 0.0;
  for (auto _ : state) {
    if (cutting) {
      output.Play(std::vector<float>(2 * kAudioSampleRate, 0.0f));
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    } else {
      while (output.Playing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(paused ? 5000 : 20));
    }
    const Clock::rep before = Clock::now().time_since_epoch().count();
    output.Play(tone);
    // The first write that starts after Play() is the cut's fade or the tone's first block.
    while (TimedSink::lastWrite.load() < before) std::this_thread::yield();
    const Clock::rep first = TimedSink::lastWrite.load();
    state.SetIterationTime(std::chrono::duration<double>(Clock::duration(first - before)).count());
    while (TimedSink::pending.load() < 0) std::this_thread::yield();
    serverMs += TimedSink::pending.load() * 1000.0 / kAudioSampleRate;
  }
  state.counters["server_ms"] = serverMs / state.iterations();
}
BENCHMARK(BM_PlayToFirstWrite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_PlayToFirstWrite)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// With no server: constructing the output (what the program's start pays).
void BM_ConstructWithoutServer(benchmark::State& state) {
  for (auto _ : state) {
    AudioOutput output;
    benchmark::DoNotOptimize(&output);
  }
}
BENCHMARK(BM_ConstructWithoutServer);

// With no server: Play() on the caller's thread, and the worker's failed connection until the
// output says "no output".
void BM_FirstPlayWithoutServer(benchmark::State& state) {
  double callUs = 0.0;
  for (auto _ : state) {
    AudioOutput output;
    const auto start = Clock::now();
    output.Play(std::vector<float>(2, 0.0f));
    callUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    while (!output.NoOutput()) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["play_call_us"] = callUs / state.iterations();
}
BENCHMARK(BM_FirstPlayWithoutServer)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
