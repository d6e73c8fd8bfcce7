#include "wnd/qt/application.h"

#include <QGuiApplication>

#include "wnd/qt/accessible_interfaces.h"
#include "wnd/qt/look.h"
#include "wnd/qt/platform_start.h"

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
