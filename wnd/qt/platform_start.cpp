#include "wnd/qt/platform_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// What was asked of the window system: a platform named by -platform or QT_QPA_PLATFORM, and
// the displays named by -display, DISPLAY and WAYLAND_DISPLAY (empty where nothing was named).
struct PlatformRequest {
  std::string program;         // the program's name, without its folder
  std::string platform;        // "" when the toolkit chooses
  std::string platformSource;  // "-platform" or "QT_QPA_PLATFORM"
  std::string x11Display;      // "-display :1" or "DISPLAY=:1"
  std::string waylandDisplay;  // "WAYLAND_DISPLAY=wayland-1"
};

struct HeldMessage {
  QtMsgType type;
  std::string category, file, function;
  int line;
  QString text;
};

// The guard's state; the toolkit's message handler is a plain function.
struct GuardState {
  std::mutex mutex;  // messages may come from the toolkit's own threads
  std::vector<HeldMessage> held;
  QtMessageHandler previous = nullptr;
  std::string failureLine;  // NoWindowMessage, worked out before the toolkit starts
};
GuardState g_guard;

std::string Text(const char* s) { return s != nullptr ? s : ""; }

// Empty when not set: the toolkit treats an empty variable as one not set.
std::string Variable(const char* name) { return qEnvironmentVariable(name).toStdString(); }

std::vector<HeldMessage> TakeHeld() {
  std::lock_guard<std::mutex> lock(g_guard.mutex);
  std::vector<HeldMessage> held;
  held.swap(g_guard.held);
  return held;
}

void PassOn(const std::vector<HeldMessage>& held) {
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                     m.function.empty() ? nullptr : m.function.c_str(),
                                     m.category.c_str());
    g_guard.previous(m.type, context, m.text);
  }
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    std::lock_guard<std::mutex> lock(g_guard.mutex);
    g_guard.held.push_back({type, Text(context.category), Text(context.file),
                            Text(context.function), context.line, text});
    return;
  }
  // The toolkit's own report of a platform that did not start, after which it aborts.
  if (text.contains(QLatin1String("platform plugin"))) {
    std::fputs(g_guard.failureLine.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // no destructors: the toolkit is half constructed
  }
  // Any other fatal message is shown as before, after what was held.
  PassOn(TakeHeld());
  g_guard.previous(type, context, text);
}

PlatformRequest ReadPlatformRequest(const std::vector<std::string>& arguments) {
  PlatformRequest request;
  if (!arguments.empty()) {
    const std::string& path = arguments.front();
    request.program = path.substr(path.find_last_of('/') + 1);
  }
  request.platform = Variable("QT_QPA_PLATFORM");
  if (!request.platform.empty()) request.platformSource = "QT_QPA_PLATFORM";
  const std::string display = Variable("DISPLAY");
  if (!display.empty()) request.x11Display = "DISPLAY=" + display;
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  if (!wayland.empty()) request.waylandDisplay = "WAYLAND_DISPLAY=" + wayland;
  // The toolkit takes its options with one dash or two; the command line wins over the variables.
  for (size_t i = 1; i + 1 < arguments.size(); ++i) {
    std::string option = arguments[i];
    if (option.rfind("--", 0) == 0) option.erase(0, 1);
    if (option == "-platform") {
      request.platform = arguments[++i];
      request.platformSource = "-platform";
    } else if (option == "-display") {
      request.x11Display = "-display " + arguments[++i];
    }
  }
  return request;
}

// One line, without the line end: that no window can be opened, what is missing, what to do.
std::string NoWindowMessage(const PlatformRequest& request) {
  const std::string start = request.program + ": cannot open a window: ";
  if (!request.platform.empty()) {
    return start + "the platform \"" + request.platform + "\" (from " + request.platformSource +
           ") is not installed or its display is not running; start that display, or name "
           "another platform (xcb, wayland or offscreen)";
  }
  std::string displays = request.x11Display;
  if (!request.waylandDisplay.empty()) {
    displays += (displays.empty() ? "" : " or ") + request.waylandDisplay;
  }
  if (displays.empty()) {
    return start + "no display is set; set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run "
           "it under xvfb-run";
  }
  return start + "no display answers at " + displays +
         "; start it, set DISPLAY or WAYLAND_DISPLAY to a running one, or run it under xvfb-run";
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(const std::vector<std::string>& arguments) {
  g_guard.failureLine = NoWindowMessage(ReadPlatformRequest(arguments)) + "\n";
  g_guard.held.clear();
  g_guard.previous = qInstallMessageHandler(HoldMessage);
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(g_guard.previous);
  PassOn(TakeHeld());
}
