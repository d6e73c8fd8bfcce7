// The start of the toolkit's platform (the connection to X11, Wayland or another window system),
// reported in one line when it fails. Layer-internal.
#pragma once

#include <string>
#include <vector>

// While it exists, holds back the toolkit's messages. When no platform plugin can start, the
// toolkit would print a paragraph of misleading advice and abort; instead this prints one line
// to stderr and ends the process with status 1. Its destructor passes the held messages on, in
// order, to the handler that was installed before it.
class PlatformStartGuard {
 public:
  // arguments: the program's name, then the toolkit's options as given to the application object.
  explicit PlatformStartGuard(const std::vector<std::string>& arguments);
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
  ~PlatformStartGuard();
};
