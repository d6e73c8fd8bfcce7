// The plot's keys, in one table: what each does while the plot has the keyboard focus, whether
// it sounds, what it does to a sweep that plays, and how the README and the manual page name
// and describe it. The main dialog finds its keys here; the documents' key lists are printed
// from it (tests/app/key_docs.sh checks them and writes them anew).
#pragma once

#include <string>
#include <vector>

#include "plot/graph_walk.h"
#include "types/wnd_types.h"

enum class PlotAction {
  kNothing,        // taken, and nothing happens (a modifier alone; Enter)
  kFocus,          // into the plot from any control, and back out
  kLeave,          // out of the plot, back to the control that had the focus
  kMove,           // the crosshair along the columns (KeyBinding::move)
  kPreviousGraph,  // the chosen graph, round the list
  kNextGraph,
  kAllValues,      // says every graph's value in the column
  kSweepRight,     // plays the graph from the crosshair to its last column
  kSweepLeft,      // ...or to its first
  kFaster,         // the sweep's speed
  kSlower,
  kSoundSwitch,    // sound off and on
  kFullDescription,  // says the chosen graph's full description
  kKeysHelp,       // says the keys, briefly
  kTypeX,          // starts a typed x (G, or a digit that is its first character)
  kStopSweep,      // any key the table does not name, while a sweep plays
};

// Modifiers a binding needs held (others may be held too); of two bindings of a key, the one
// that needs more wins.
enum class KeyHeld { kAny, kShift, kCtrl };

struct KeyBinding {
  UINT key;  // virtual key code
  KeyHeld held;
  PlotAction action;
  WalkMove move;  // kMove only
};

// What a key does to a sweep that plays.
enum class WhileSweeping {
  kStops,         // stops it where the sound is, and does nothing else
  kStopsThenActs, // stops it, then does its own work
  kActs,          // does its own work only (the sweep plays on, or leaving stops it)
};

// What a key makes heard.
enum class KeySound { kNone, kTone, kSweep };

struct PlotKey {
  std::vector<KeyBinding> bindings;  // none: every key the table does not name
  KeySound sound;
  WhileSweeping whileSweeping;
  const char* names;  // as the documents name the keys (Markdown: `code` for characters)
  std::string does;   // what the documents say they do: a phrase, no full stop
};

// Every key of the plot, in the documents' order.
const std::vector<PlotKey>& PlotKeys();

struct FoundKey {
  const PlotKey* row;  // never null: a key not in the table finds the row of every other key
  PlotAction action;
  WalkMove move;
};
// The row and binding of key, with Shift and Ctrl held or not.
FoundKey FindPlotKey(UINT key, bool shift, bool ctrl);

// A typed x, key by key: the characters a key adds to it ('\0': none). G starts it empty, a
// digit starts it with itself; a digit, '.' and, first of all, '-' follow.
char TypedXCharacter(UINT key, const std::string& typed);
