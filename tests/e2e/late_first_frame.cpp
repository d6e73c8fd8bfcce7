// Loaded into Weston (LD_PRELOAD) by the end-to-end tests to make its start slow on purpose:
// every timer it arms in the first second after it first arms one fires half a second late.
// Weston's first repaint of its output waits on such a timer, so an X pointer that stands in
// Weston's window when the window is mapped enters it long before that repaint, the order that
// breaks Weston's pointer on a loaded machine. The harness must cope with it.
#include <dlfcn.h>
#include <sys/timerfd.h>

#include <cerrno>
#include <ctime>

namespace {

using TimerSetter = int (*)(int, int, const itimerspec*, itimerspec*);

constexpr long kDelayNs = 500'000'000;
constexpr long kSecondNs = 1'000'000'000;

}  // namespace

extern "C" int timerfd_settime(int fd, int flags, const itimerspec* value, itimerspec* old) {
  static const auto real = reinterpret_cast<TimerSetter>(dlsym(RTLD_NEXT, "timerfd_settime"));
  static timespec first{};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (first.tv_sec == 0 && first.tv_nsec == 0) first = now;
  const bool relative = flags == 0;
  const bool arms = value != nullptr && (value->it_value.tv_sec != 0 || value->it_value.tv_nsec != 0);
  if (real == nullptr || !relative || !arms || now.tv_sec - first.tv_sec >= 1) {
    if (real != nullptr) return real(fd, flags, value, old);
    errno = ENOSYS;
    return -1;
  }
  itimerspec later = *value;
  later.it_value.tv_nsec += kDelayNs;
  if (later.it_value.tv_nsec >= kSecondNs) {
    later.it_value.tv_sec += 1;
    later.it_value.tv_nsec -= kSecondNs;
  }
  return real(fd, flags, &later, old);
}
