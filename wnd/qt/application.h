// Creation of the toolkit's application object with the layer's fixed look. Layer-internal.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

// arguments: the program's name, then the toolkit's options (-platform NAME, ...), which the
// application object takes. Whole-number scale factors are set before the object exists, as the
// toolkit requires. When no window system can be reached, prints one line and ends the process
// with status 1 (PlatformStartGuard). The character encoding is chosen first (toolkit_locale.h).
std::unique_ptr<QApplication> CreateApplication(const std::vector<std::string>& arguments);

// Ends the process with `status` once the program is done with the toolkit. On Wayland it ends
// without destroying the application object, because the toolkit's own teardown of its Wayland
// connection can hang for ever there (see the definition); elsewhere the object is destroyed as
// usual and the status returned.
int LeaveToolkit(std::unique_ptr<QApplication> app, int status);
