// The program: its one application object, and the start that runs it.
#include <cstdio>

#include "app/command_line.h"
#include "app/plot_app.h"
#include "wnd/cwinapp.h"

CPlotApp theApp;

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::puts("fxplot " FX_VERSION);
      return 0;
    case CommandLine::Action::kError:
      // A fault leaves stdout empty and exits with 2, so a script can tell it from --help, which
      // exits with 0.
      std::fprintf(stderr, "fxplot: %s\n\n%s", line.error.c_str(), UsageText());
      return 2;
    case CommandLine::Action::kRun:
      break;
  }
  // Must come before RunWinApp, as InitInstance copies the flag into the dialog.
  theApp.m_bSound = line.sound;
  // The closing null is not counted: a name, "-platform", "xcb" and the null make a size of 4 and
  // a count of 3.
  return RunWinApp(static_cast<int>(line.toolkitArguments.size()) - 1,
                   line.toolkitArguments.data());
}
