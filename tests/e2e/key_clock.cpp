// Reports each key pressed in a window with the time the X server gave the key event: one line
//   <key name> <server time on CLOCK_MONOTONIC, ms> <received, CLOCK_MONOTONIC ms>
// and "ready" once it listens. The server stamps an event with its monotonic clock in ms (32 bits);
// the line gives it back whole, lifted by the time it was received. Another client of the same
// server selects the same key events as the program and gets them at the same time; the server's
// stamp is the moment the key was there for the program to read.
// Usage: key_clock WINDOW_ID   (DISPLAY as for the program)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: key_clock WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "key_clock: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == DestroyNotify) return 0;
    if (event.type != KeyPress) continue;
    const long long received = MonotonicMs();
    const unsigned long elapsed = (static_cast<unsigned long>(received) - event.xkey.time) &
                                  0xffffffffUL;
    const KeySym sym = XLookupKeysym(&event.xkey, 0);
    const char* name = XKeysymToString(sym);
    std::printf("%s %lld %lld\n", name != nullptr ? name : "?",
                received - static_cast<long long>(elapsed), received);
    std::fflush(stdout);
  }
}
