// The output's rules, against the stand-in for the server that lets the test say when each block
// may be written: no server is said once, a new sound cuts the old with a fade, sounds never
// queue, a stop cuts at once, a stream runs until its source ends, the off switch; a server that
// fails is said once per outage and found again when it is back, the sink is let go of when idle,
// and the output's end neither waits on a stuck sink nor calls its listener afterwards.
#include "audio/audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/fake_sound_server.h"

namespace {

using soundtest::kServerHolds;

// The stand-in server, and the output's events as its listener heard them (under mutex).
struct Server : soundtest::FakeSoundServer {
  std::vector<std::pair<AudioEvent, std::uint64_t>> events;
};

// Waits until ready() holds, at most 20 s, for state that another thread changes without a
// signal; false if it never did.
template <typename Ready>
bool Eventually(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class AudioOutputTest : public testing::Test {
 protected:
  // The quit time is long: the stand-in's writes end when interrupted, and a worker left
  // behind would outlive the stand-in.
  AudioOutputTest() : output_(server_.Opener(), Timing(std::chrono::seconds(20))) {
    Listen(output_);
  }
  ~AudioOutputTest() override { server_.Allow(1000000); }  // let the worker end

  void Listen(AudioOutput& output) {
    output.SetListener([this](AudioEvent event, std::uint64_t sound) {
      std::lock_guard<std::mutex> lock(server_.mutex);
      server_.events.emplace_back(event, sound);
      server_.changed.notify_all();
    });
  }
  // The clock of the retry time, which the test moves on.
  static inline std::atomic<int> retryClockSeconds{0};
  static std::chrono::steady_clock::time_point RetryClock() {
    return std::chrono::steady_clock::time_point(std::chrono::seconds(retryClockSeconds.load()));
  }
  static AudioTiming Timing(std::chrono::milliseconds quit) {
    AudioTiming timing;
    timing.quit = quit;
    return timing;
  }
  // An output with a short idle time and the test's retry clock.
  std::unique_ptr<AudioOutput> Quick(std::chrono::milliseconds quit = std::chrono::seconds(20)) {
    AudioTiming timing = Timing(quit);
    timing.idle = std::chrono::milliseconds(30);
    timing.retry = std::chrono::seconds(1);
    timing.now = RetryClock;
    auto output = std::make_unique<AudioOutput>(server_.Opener(), timing);
    Listen(*output);
    return output;
  }
  void Set(bool Server::*flag, bool value) {
    std::lock_guard<std::mutex> lock(server_.mutex);
    server_.*flag = value;
    server_.changed.notify_all();
  }
  std::size_t Events() {
    std::lock_guard<std::mutex> lock(server_.mutex);
    return server_.events.size();
  }

  static std::vector<float> Constant(float value, int frames) {
    return std::vector<float>(2 * static_cast<std::size_t>(frames), value);
  }

  Server server_;
  AudioOutput output_;
};

TEST_F(AudioOutputTest, NoServerIsSaidOnceAndLaterSoundsAreDroppedAtOnce) {
  server_.SetAbsent(true);
  EXPECT_NE(output_.Play(Constant(0.5f, 1000)), 0u);
  ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
  EXPECT_TRUE(output_.NoOutput());
  EXPECT_FALSE(output_.Playing());
  EXPECT_EQ(output_.Play(Constant(0.5f, 1000)), 0u);
  EXPECT_EQ(output_.Stream([](float*, std::size_t) { return std::size_t{0}; }), 0u);
  // Off and on again: the server is tried anew, and its absence said again.
  output_.SetEnabled(false);
  output_.SetEnabled(true);
  EXPECT_NE(output_.Play(Constant(0.5f, 1000)), 0u);
  ASSERT_TRUE(server_.WaitFor([&] { return server_.events.size() == 2; }));
  std::lock_guard<std::mutex> lock(server_.mutex);
  EXPECT_EQ(server_.opened, 2);
  for (const auto& event : server_.events) EXPECT_EQ(event.first, AudioEvent::kNoOutput);
}

// A tone to its end: every frame written, then silence until the server has played it, then
// the end is reported and the frames heard are the tone's.
TEST_F(AudioOutputTest, ATonePlaysWholeAndItsEndIsReported) {
  const std::uint64_t tone = output_.Play(Constant(0.5f, 1000));
  EXPECT_TRUE(output_.Playing());
  server_.Allow(1000);
  ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
  EXPECT_FALSE(output_.Playing());
  EXPECT_EQ(output_.PlayedFrames(), 1000);
  std::lock_guard<std::mutex> lock(server_.mutex);
  EXPECT_EQ(server_.events.front(), std::make_pair(AudioEvent::kFinished, tone));
  EXPECT_EQ(std::count(server_.received.begin(), server_.received.end(), 0.5f), 1000);
  const std::size_t silence = server_.received.size() - 1000;
  EXPECT_GE(silence, static_cast<std::size_t>(kServerHolds));  // the tail pushes it out
  EXPECT_LT(silence, static_cast<std::size_t>(kServerHolds) + 2 * 256);
}

// A new tone cuts the one playing with a fade to 0, and only the newest of several waiting
// tones plays: they never queue.
TEST_F(AudioOutputTest, ANewToneCutsTheOldWithAFadeAndTonesNeverQueue) {
  output_.Play(Constant(0.5f, 100000));
  server_.Allow(2);
  // The worker waits in its third write: the tones below all come while it does.
  ASSERT_TRUE(server_.WaitFor([&] { return server_.blocks == 2 && server_.writes == 3; }));
  output_.Play(Constant(0.333f, 1000));  // values that no fade step takes
  output_.Play(Constant(0.111f, 1000));
  const std::uint64_t last = output_.Play(Constant(-0.25f, 1000));
  server_.Allow(1000);
  ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
  std::lock_guard<std::mutex> lock(server_.mutex);
  EXPECT_EQ(server_.events.front(), std::make_pair(AudioEvent::kFinished, last));
  const std::vector<float>& r = server_.received;
  std::size_t i = 0;
  while (i < r.size() && r[i] == 0.5f) ++i;
  const std::size_t fadeStart = i;
  EXPECT_GE(fadeStart, 3u * 256u - 256u);  // the blocks allowed, and perhaps one more
  for (; i < r.size() && r[i] >= 0.0f && r[i] < 0.5f; ++i) {
    EXPECT_LE(r[i], i == fadeStart ? 0.5f : r[i - 1]);  // falls steadily...
  }
  EXPECT_LE(i - fadeStart, 256u);  // ...within a few milliseconds
  EXPECT_EQ(std::count(r.begin(), r.end(), 0.333f), 0);
  EXPECT_EQ(std::count(r.begin(), r.end(), 0.111f), 0);
  EXPECT_EQ(std::count(r.begin(), r.end(), -0.25f), 1000);
}

// A stream is asked for block after block until it supplies fewer frames than asked; a stop
// cuts it at once: one fade, and the source is not asked again.
TEST_F(AudioOutputTest, AStreamRunsUntilItsSourceEndsOrAStop) {
  std::atomic<int> asked{0};
  output_.Stream([&](float* out, std::size_t frames) {
    ++asked;
    std::fill(out, out + 2 * frames, 0.5f);
    return frames;
  });
  server_.Allow(4);
  ASSERT_TRUE(server_.WaitFor([&] { return server_.blocks == 4; }));
  // The worker counts what is heard just after each write, then waits to write the fifth block.
  ASSERT_TRUE(Eventually([&] { return output_.PlayedFrames() == 4 * 256 - kServerHolds; }));
  output_.Stop();
  EXPECT_FALSE(output_.Playing());
  server_.Allow(1000);
  // The fade; before it, the fifth block when the worker was already writing it.
  ASSERT_TRUE(server_.WaitFor([&] { return server_.blocks >= 5; }));
  // A tone after it plays to its end: by then the worker has left the stream, which it asked
  // for four blocks, perhaps the fifth, and the fade, and never again.
  output_.Play(Constant(0.25f, 100));
  ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
  EXPECT_LE(asked.load(), 4 + 1 + 1);

  int supplied = 0;
  const std::uint64_t stream = output_.Stream([&](float* out, std::size_t frames) {
    const std::size_t n = std::min<std::size_t>(frames, 600 - supplied);
    std::fill(out, out + 2 * n, 0.5f);
    supplied += static_cast<int>(n);
    return n;
  });
  ASSERT_TRUE(server_.WaitFor([&] { return server_.events.size() == 2; }));
  EXPECT_EQ(server_.events.back(), std::make_pair(AudioEvent::kFinished, stream));
  EXPECT_EQ(output_.PlayedFrames(), 600);
}

// Off: nothing plays and the connection is closed; on again: the next sound connects anew.
TEST_F(AudioOutputTest, TheOffSwitchSilencesAndDisconnects) {
  output_.Play(Constant(0.5f, 100000));
  server_.Allow(1);
  ASSERT_TRUE(server_.WaitFor([&] { return server_.blocks == 1; }));
  output_.SetEnabled(false);
  EXPECT_FALSE(output_.Enabled());
  EXPECT_EQ(output_.Play(Constant(0.5f, 1000)), 0u);
  server_.Allow(1000);
  ASSERT_TRUE(server_.WaitFor([&] { return server_.closed == 1; }));
  output_.SetEnabled(true);
  output_.Play(Constant(0.25f, 100));
  ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
  std::lock_guard<std::mutex> lock(server_.mutex);
  EXPECT_EQ(server_.opened, 2);
}

// A server that is not there, or that fails in the middle of a sound (a missed deadline is such
// a failure): one "no output" for the outage, sounds dropped for the retry time, then tried again
// at the next sound without a second word; when the server is back, sounds play again.
TEST_F(AudioOutputTest, AFailingServerIsSaidOncePerOutageAndFoundAgain) {
  for (bool Server::*failure : {&Server::absent, &Server::failing}) {
    server_.events.clear();
    auto output = Quick();
    Set(failure, true);
    server_.Allow(2);
    ASSERT_NE(output->Play(Constant(0.5f, 100000)), 0u);
    ASSERT_TRUE(server_.WaitFor([&] { return !server_.events.empty(); }));
    EXPECT_TRUE(output->NoOutput());
    EXPECT_EQ(output->Play(Constant(0.5f, 1000)), 0u);  // within the retry time: dropped
    // After it, the next sound tries again, and fails without a word.
    ++retryClockSeconds;
    EXPECT_FALSE(output->NoOutput());
    const int opened = server_.opened;
    ASSERT_NE(output->Play(Constant(0.5f, 1000)), 0u);
    ASSERT_TRUE(Eventually([&] { return output->NoOutput(); }));
    EXPECT_EQ(server_.opened, opened + 1);  // tried anew
    // Back: the next sound after the retry time plays to its end.
    Set(failure, false);
    ++retryClockSeconds;
    EXPECT_FALSE(output->NoOutput());
    server_.Allow(1000);
    const std::uint64_t tone = output->Play(Constant(0.25f, 1000));
    ASSERT_TRUE(server_.WaitFor([&] { return server_.events.size() >= 2; }));
    std::lock_guard<std::mutex> lock(server_.mutex);
    EXPECT_EQ(server_.events.size(), 2u);
    EXPECT_EQ(server_.events[0], std::make_pair(AudioEvent::kNoOutput, std::uint64_t{0}));
    EXPECT_EQ(server_.events[1], std::make_pair(AudioEvent::kFinished, tone));
  }
}

// Idle for the idle time after a sound's end or its stop: the sink is closed; the next sound
// opens it again.
TEST_F(AudioOutputTest, TheSinkIsClosedWhenIdleAndOpenedAgainByTheNextSound) {
  auto output = Quick();
  server_.Allow(1000000);
  output->Play(Constant(0.5f, 1000));
  ASSERT_TRUE(server_.WaitFor([&] { return server_.closed == 1; }));
  EXPECT_EQ(server_.events.size(), 1u);  // the tone ended first
  output->Stream([](float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.5f);
    return frames;
  });
  ASSERT_TRUE(server_.WaitFor([&] { return server_.opened == 2 && server_.blocks > 100; }));
  EXPECT_EQ(server_.closed, 1);  // not while it plays
  output->Stop();
  ASSERT_TRUE(server_.WaitFor([&] { return server_.closed == 2; }));
}

// The end of the output while the sink's write waits on a server that takes nothing: the wait is
// interrupted and the worker has ended (its sink closed) when the destructor returns. A sink that
// ignores the interrupt is left behind after the quit time; it ends by itself later, and the
// listener is not called after the destructor.
TEST_F(AudioOutputTest, TheEndInterruptsAStuckWriteAndNeverCallsTheListenerAfter) {
  for (bool interruptible : {true, false}) {
    {
      std::lock_guard<std::mutex> lock(server_.mutex);
      server_.interruptible = interruptible;
      server_.stuck = true;
      server_.writes = server_.interrupts = server_.closed = 0;
    }
    // Waited for until it ends when interruptible, else for a short time only.
    auto output = Quick(interruptible ? std::chrono::seconds(20) : std::chrono::milliseconds(30));
    output->Play(Constant(0.5f, 1000));
    ASSERT_TRUE(server_.WaitFor([&] { return server_.writes > 0; }));
    output.reset();
    std::unique_lock<std::mutex> lock(server_.mutex);
    EXPECT_EQ(server_.interrupts, 1);
    if (interruptible) {
      EXPECT_EQ(server_.closed, 1);
    } else {
      EXPECT_EQ(server_.closed, 0);  // still in its write
      server_.stuck = false;
      server_.allowed = 1000;
      server_.changed.notify_all();
      ASSERT_TRUE(server_.changed.wait_for(lock, std::chrono::seconds(20),
                                           [&] { return server_.closed == 1; }));
    }
    EXPECT_TRUE(server_.events.empty());
  }
}

// Detaching the listener waits for a call in progress: after SetListener(nullptr) returns, the
// former listener is not running.
TEST_F(AudioOutputTest, DetachingTheListenerWaitsForACallInProgress) {
  std::atomic<bool> inCall{false};
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  output_.SetListener([&](AudioEvent, std::uint64_t) {
    inCall = true;
    std::unique_lock<std::mutex> lock(mutex);
    released.wait(lock, [&] { return release; });
    inCall = false;
  });
  server_.Allow(1000);
  output_.Play(Constant(0.5f, 100));
  ASSERT_TRUE(Eventually([&] { return inCall.load(); }));
  std::atomic<bool> runningAfter{true};
  std::thread detach([&] {
    output_.SetListener(nullptr);
    runningAfter = inCall.load();
  });
  for (int i = 0; i < 100; ++i) std::this_thread::yield();  // (the detach may wait by now)
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
  detach.join();
  EXPECT_FALSE(runningAfter.load());
}

}  // namespace
