#include "wnd/qt/platform.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>
#include <cmath>

bool OnWayland() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The toolkit offers no public way to ask for the compositor's scale, but its own factor is
// the one the user gave it: the window's ratio divided by that is what the compositor applies.
int CompositorScale(const QWidget& window) {
  if (!OnWayland()) return 1;
  bool ok = false;
  double toolkitFactor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  if (!ok || !(toolkitFactor > 0)) toolkitFactor = 1;
  const long scale = std::lround(window.devicePixelRatioF() / toolkitFactor);
  return scale < 1 ? 1 : static_cast<int>(scale);
}
