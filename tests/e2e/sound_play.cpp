// Plays the sound of a built-in graph through the sound output, as the program would: a sweep,
// or step tones one after the other, or a sweep stopped after a while. For recording with
// sound_lib.sh and looking at the result without the program.
// Usage: sound_play sweep GRAPH [SECONDS [FROM TO]]
//        sound_play steps GRAPH MS COLUMN...      (a step every MS milliseconds, each cutting)
//        sound_play stop GRAPH MS                  (a 3 s sweep from the left, stopped after MS)
// GRAPH: x2, x3-x, 1/x, sinx. Prints "no sound output" and ends with status 1 without a server.
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/audio_output.h"
#include "sound/graph_sweep.h"
#include "tests/sound/function_graph.h"

namespace {

using soundtest::kColumns;

double Value(const std::string& graph, double x) {
  if (graph == "x2") return x * x;
  if (graph == "x3-x") return x * x * x - x;
  if (graph == "1/x") return std::abs(x) < 0.17 ? NAN : 1.0 / x;  // the paint's gap at 1 cm
  return std::sin(x);
}

GraphSound GraphOf(const std::string& graph) {
  return soundtest::GraphOf([&graph](double x) { return Value(graph, x); });
}

struct Ending {
  std::uint64_t awaited = 0;  // the sound whose end counts (0: any)
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  bool noOutput = false;
};

// Waits until the output reports an end or no output; false when there is no output.
bool WaitForEnd(Ending& ending) {
  std::unique_lock<std::mutex> lock(ending.mutex);
  ending.changed.wait(lock, [&] { return ending.finished || ending.noOutput; });
  ending.finished = false;
  return !ending.noOutput;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sound_play sweep|steps|stop GRAPH ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const GraphSound graph = GraphOf(argv[2]);
  Ending ending;
  AudioOutput output;
  output.SetListener([&](AudioEvent event, std::uint64_t sound) {
    std::lock_guard<std::mutex> lock(ending.mutex);
    if (event == AudioEvent::kNoOutput) ending.noOutput = true;
    if (event == AudioEvent::kFinished && (ending.awaited == 0 || sound == ending.awaited)) {
      ending.finished = true;
    }
    ending.changed.notify_all();
  });
  if (mode == "steps") {
    const int ms = argc > 3 ? std::atoi(argv[3]) : 200;
    int previous = -1;
    for (int i = 4; i < argc; ++i) {
      const int column = std::atoi(argv[i]);
      const std::uint64_t sound = output.Play(StepTone(graph, column, previous, kAudioSampleRate));
      {
        std::lock_guard<std::mutex> lock(ending.mutex);
        ending.awaited = sound;
      }
      previous = column;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
  } else {
    const double seconds = mode == "sweep" && argc > 3 ? std::atof(argv[3]) : kDefaultSweepSeconds;
    const int from = argc > 5 ? std::atoi(argv[4]) : 0;
    const int to = argc > 5 ? std::atoi(argv[5]) : kColumns - 1;
    auto sweep = std::make_shared<SharedSweep>(graph, from, to, kAudioSampleRate, seconds);
    output.Stream([sweep](float* out, std::size_t frames) { return sweep->Render(out, frames); });
    if (mode == "stop") {
      std::this_thread::sleep_for(std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 1000));
      const std::int64_t heard = output.PlayedFrames();
      output.Stop();
      std::printf("stopped at column %d (%lld frames heard)\n", sweep->ColumnAt(heard),
                  static_cast<long long>(heard));
      return output.NoOutput() ? 1 : 0;
    }
  }
  if (!WaitForEnd(ending)) {
    std::printf("no sound output\n");
    return 1;
  }
  return 0;
}
