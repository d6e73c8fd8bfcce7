#include "wnd/qt/application.h"

#include <QGuiApplication>
#include <cstdio>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/look.h"

std::unique_ptr<QApplication> CreateApplication(const char* programName) {
  // The toolkit keeps references to these for the application object's lifetime.
  static char name[256];
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  std::snprintf(name, sizeof name, "%s", programName != nullptr ? programName : "fxplot");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FixGlyphRendering();
  auto app = std::make_unique<QApplication>(count, arguments);
  // Ties the windows to the desktop entry (its icon and name) where the platform asks for it.
  QGuiApplication::setDesktopFileName(QStringLiteral("fxplot"));
  app->setQuitOnLastWindowClosed(false);
  ApplyLook(*app);
  InstallAccessibleInterfaces();
  return app;
}
