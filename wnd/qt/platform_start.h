// The start of the toolkit's platform (the connection to X11, Wayland or another window system),
// reported in one line when it fails. Layer-internal.
#pragma once

#include <string>
#include <vector>

// While it exists, holds back the toolkit's messages. When no platform plugin can start, the
// toolkit would print a paragraph of misleading advice and abort; instead this prints one line
// (NoWindowMessage) to stderr and ends the process with status 1. Its destructor passes the held
// messages on, in order, to the handler that was installed before it.
class PlatformStartGuard {
 public:
  // arguments: the program's name, then the toolkit's options as given to the application object.
  explicit PlatformStartGuard(const std::vector<std::string>& arguments);
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
  ~PlatformStartGuard();
};

// What was asked of the window system: a platform named by -platform or QT_QPA_PLATFORM, and
// the displays named by -display, DISPLAY and WAYLAND_DISPLAY (empty where nothing was named).
struct PlatformRequest {
  std::string program;         // the program's name, without its folder
  std::string platform;        // "" when the toolkit chooses
  std::string platformSource;  // "-platform" or "QT_QPA_PLATFORM"
  std::string x11Display;      // "-display :1" or "DISPLAY=:1"
  std::string waylandDisplay;  // "WAYLAND_DISPLAY=wayland-1"
};

PlatformRequest ReadPlatformRequest(const std::vector<std::string>& arguments);

// One line, without the line end: that no window can be opened, what is missing, what to do.
std::string NoWindowMessage(const PlatformRequest& request);
