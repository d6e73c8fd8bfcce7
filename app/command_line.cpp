/*
 * Turns argv into a CommandLine value for main to act on, and holds the usage text, printed for
 * --help and after a fault. Arguments are settled one at a time: help, version and faults return
 * at once, while --no-sound and the toolkit's options are gathered until argv ends. Only that last
 * path adds the closing null pointer, so toolkitArguments is complete for kRun alone.
 */
#include "app/command_line.h"

#include <cstring>

#include "wnd/cwinapp.h"

namespace {

CommandLine Fault(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  // argv[0] may be missing when argc is 0; the literal then stands in, and must not be written
  // through.
  line.toolkitArguments.push_back(argc > 0 ? argv[0] : const_cast<char*>("fxplot"));
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (std::strcmp(arg, "--version") == 0) {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (std::strcmp(arg, "--no-sound") == 0) {
      line.sound = false;
      continue;
    }
    if (IsToolkitOption(arg)) {
      // Keeps argv[++i] below in range. With "fxplot -platform", argc is 2 and i is 1, so this is
      // a fault. A value that is present is taken unread, even one that looks like an option.
      if (i + 1 == argc) return Fault(std::string("option '") + arg + "' needs a value");
      line.toolkitArguments.push_back(argv[i]);
      line.toolkitArguments.push_back(argv[++i]);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return Fault(std::string("unknown option '") + arg + "'");
    } else {
      // A lone "-" and an empty argument end here too, as the test above wants a character after
      // the dash.
      return Fault(std::string("unexpected argument '") + arg + "': fxplot opens no files");
    }
  }
  line.toolkitArguments.push_back(nullptr);
  return line;
}

const char* UsageText() {
  return "Usage: fxplot [OPTION]...\n"
         "Plot functions of x, typed as formulas, in one window. See fxplot(1).\n"
         "\n"
         "Options:\n"
         "  -h, --help        print this help and exit\n"
         "      --version     print the version and exit\n"
         "      --no-sound    start with the plot's sounds off (S in the plot switches them)\n"
         "  -platform NAME    the window system: xcb (X11), wayland or offscreen\n"
         "  -display DISPLAY  the X display to open, with the xcb platform\n"
         "\n"
         "Environment:\n"
         "  DISPLAY, WAYLAND_DISPLAY  the display to open (X11, Wayland)\n"
         "  QT_QPA_PLATFORM           the window system, as -platform\n"
         "  QT_SCALE_FACTOR           enlarge the window by a whole factor, such as 2\n";
}
