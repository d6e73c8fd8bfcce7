// The program's command line: its own options (--help, --version), and the toolkit's options
// that it passes on to the window system (-platform NAME, ...).
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  // For kRun: the program's name, then the toolkit's options with their values, then a null
  // pointer; they point into the argv parsed, as RunWinApp takes them.
  std::vector<char*> toolkitArguments;
  std::string error;  // for kError: what is wrong, in a few words
  bool sound = true;  // false with --no-sound: the plot's keys make no sound until switched on
};

// Reads argv from left to right; the first --help, --version or fault decides.
CommandLine ParseCommandLine(int argc, char** argv);

// The text of --help: what the program is, its options and the environment that matters.
const char* UsageText();
