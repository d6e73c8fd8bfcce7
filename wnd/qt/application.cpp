#include "wnd/qt/application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/look.h"
#include "wnd/qt/platform.h"
#include "wnd/qt/platform_start.h"
#include "wnd/qt/toolkit_locale.h"

std::unique_ptr<QApplication> CreateApplication(const std::vector<std::string>& arguments) {
  // The toolkit keeps references to these for the application object's lifetime.
  static std::vector<std::string> kept;
  static std::vector<char*> pointers;
  static int count = 0;
  kept = arguments;
  if (kept.empty()) kept.emplace_back("fxplot");
  pointers.clear();
  for (std::string& argument : kept) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  count = static_cast<int>(kept.size());

  ChooseUtf8CharacterLocale();
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FixGlyphRendering();
  std::unique_ptr<QApplication> app;
  {
    const PlatformStartGuard guard(kept);
    app = std::make_unique<QApplication>(count, pointers.data());
  }
  // Ties the windows to the desktop entry (its icon and name) where the platform asks for it.
  QGuiApplication::setDesktopFileName(QStringLiteral("fxplot"));
  app->setQuitOnLastWindowClosed(false);
  ApplyLook(*app);
  InstallAccessibleInterfaces();
  return app;
}

// Why the Wayland connection is not torn down: the toolkit reads the compositor's messages on
// two threads of its own (QtWaylandClient's EventThread: one for the main queue, whose reads the
// main thread prepares, and one for the frame queue), stopped in turn when the application object
// goes. In Qt 6.4.2, what Debian 12 ships (later versions were not tried), the first thread can
// see its quit flag just after the main thread prepared a read of the connection for it, and
// leave its loop without wl_display_cancel_read. libwayland lets no reader finish until every
// prepared read is read or cancelled, so the second thread, woken by a message, waits in
// wl_display_read_events for ever, and the main thread waits for it in the second stop(): the
// window is gone but the process never ends (once in about 20 closings on a busy machine). By now
// every window is closed and nothing is left to save or flush but the standard streams, so the
// process ends here; the compositor frees what the connection held.
int LeaveToolkit(std::unique_ptr<QApplication> app, int status) {
  if (OnWayland()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  app.reset();
  return status;
}
