// A stand-in for the desktop's sound server, for the output's and the dialog's tests: it counts
// the connections made to it and records what is written, and lets the test say how many blocks
// may still be written, so that a sound plays exactly as far as the test allows. Without a
// server (SetAbsent) every connection fails, as on a machine without one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/audio_sink.h"

namespace soundtest {

// What a stand-in sink holds unplayed: 20 ms.
constexpr std::int64_t kServerHolds = 882;

class FakeSoundServer {
 public:
  // Every counter and the record, under mutex.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<float> received;  // left channel of every frame written
  int blocks = 0;               // blocks written
  std::int64_t allowed = 0;     // blocks that may still be written
  int opened = 0;               // connections asked for, failed ones too
  int closed = 0;
  int waiting = 0;  // writes waiting to be allowed: the output's worker is parked in one
  int writes = 0;   // calls of Write begun
  bool absent = false;         // the opener finds no server
  bool failing = false;        // writes fail (the server went away or missed a deadline)
  bool stuck = false;          // writes wait, whatever is allowed, until interrupted
  bool interruptible = true;   // Interrupt ends a wait
  int interrupts = 0;

  // Opens a sink on this server (for AudioOutput); the server must outlive the output.
  SinkOpener Opener() {
    return [this]() -> std::unique_ptr<AudioSink> {
      std::lock_guard<std::mutex> lock(mutex);
      ++opened;
      if (absent) return nullptr;
      return std::make_unique<Sink>(*this);
    };
  }
  void SetAbsent(bool isAbsent) {
    std::lock_guard<std::mutex> lock(mutex);
    absent = isAbsent;
  }
  void Allow(int more) {
    std::lock_guard<std::mutex> lock(mutex);
    allowed += more;
    changed.notify_all();
  }
  // Lets every write through from now on (before the output is destroyed, so its worker ends).
  void AllowAll() {
    std::lock_guard<std::mutex> lock(mutex);
    allowed = std::int64_t{1} << 40;
    changed.notify_all();
  }
  // Waits until ready() holds (called under mutex), at most 20 s; false if it never did.
  template <typename Ready>
  bool WaitFor(Ready ready) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(20), ready);
  }
  int Blocks() {
    std::lock_guard<std::mutex> lock(mutex);
    return blocks;
  }
  int Opened() {
    std::lock_guard<std::mutex> lock(mutex);
    return opened;
  }

 private:
  class Sink : public AudioSink {
   public:
    explicit Sink(FakeSoundServer& server) : server_(server) {}
    ~Sink() override {
      std::lock_guard<std::mutex> lock(server_.mutex);
      ++server_.closed;
      server_.changed.notify_all();
    }
    bool Write(const float* frames, std::size_t count) override {
      std::unique_lock<std::mutex> lock(server_.mutex);
      ++server_.writes;
      ++server_.waiting;
      server_.changed.notify_all();
      server_.changed.wait(lock, [&] {
        return interrupted_ || server_.failing || (server_.allowed > 0 && !server_.stuck);
      });
      --server_.waiting;
      if (interrupted_ || server_.failing) return false;
      --server_.allowed;
      for (std::size_t i = 0; i < count; ++i) server_.received.push_back(frames[2 * i]);
      ++server_.blocks;
      server_.changed.notify_all();
      return true;
    }
    std::int64_t PendingFrames() override { return kServerHolds; }
    void Interrupt() override {
      std::lock_guard<std::mutex> lock(server_.mutex);
      ++server_.interrupts;
      interrupted_ = server_.interruptible;
      server_.changed.notify_all();
    }

   private:
    FakeSoundServer& server_;
    bool interrupted_ = false;  // under server_.mutex
  };
};

}  // namespace soundtest
