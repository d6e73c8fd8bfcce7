/*
 * Holds the plot's keys as a table of rows and looks a pressed key up in it. A row groups the
 * bindings that share a sound, an effect on a running sweep and a text for the documents; a
 * binding ties a key and a modifier to an action. The lookup knows nothing of focus or of a
 * running sweep: CPlotDlg weighs those, using the row and action it gets back.
 */
#include "app/plot_keys.h"

namespace {

// It equals a real move, so a caller has to test action for kMove before it reads move.
constexpr WalkMove kNoMove = WalkMove::kLeft;  // the move of a binding that is no move

// held comes last here so that it can be left out, but second in KeyBinding.
KeyBinding Bind(UINT key, PlotAction action, KeyHeld held = KeyHeld::kAny) {
  return {key, held, action, kNoMove};
}

KeyBinding Move(UINT key, WalkMove move, KeyHeld held = KeyHeld::kAny) {
  return {key, held, PlotAction::kMove, move};
}

// A key that needs its own sound or its own effect on a sweep needs its own row, since these are
// set per row. The order of rows is the order of the documents' lists; the lookup depends on it
// only when two bindings of a key ask for equally many modifiers.
std::vector<PlotKey> MakeTable() {
  using A = PlotAction;
  using S = WhileSweeping;
  return {
      {{Bind(VK_F6, A::kFocus)}, KeySound::kTone, S::kActs, "F6",
       "into the plot from any control, where the crosshair then shows and sounds, and back "
       "out"},
      {{Move(VK_LEFT, WalkMove::kLeft), Move(VK_RIGHT, WalkMove::kRight)}, KeySound::kTone,
       S::kStops, "Left, Right", "one pixel column (1/32 of a centimetre)"},
      {{Move(VK_PRIOR, WalkMove::kPageLeft), Move(VK_NEXT, WalkMove::kPageRight),
        Move(VK_LEFT, WalkMove::kPageLeft, KeyHeld::kCtrl),
        Move(VK_RIGHT, WalkMove::kPageRight, KeyHeld::kCtrl)},
       KeySound::kTone, S::kStops, "Page Up, Page Down (or Ctrl+Left, Ctrl+Right)",
       "a tenth of the width (46 columns), left and right"},
      {{Move(VK_HOME, WalkMove::kFirst), Move(VK_END, WalkMove::kLast)}, KeySound::kTone,
       S::kStops, "Home, End", "the first and the last column"},
      {{Bind(VK_UP, A::kPreviousGraph), Bind(VK_DOWN, A::kNextGraph)}, KeySound::kTone, S::kStops,
       "Up, Down",
       "the previous and the next formula of the list, round from the last to the first and "
       "back (`F(x)=sinx, 2 of 3, x 1.5, 0.99`)"},
      {{Move(VK_OEM_4, WalkMove::kPreviousPlace), Move(VK_OEM_6, WalkMove::kNextPlace)},
       KeySound::kTone, S::kStops, "`[`, `]`",
       "the previous and the next place the plot's description names: where the graph is "
       "first and last seen, meets the x axis, is lowest and highest, and where a gap without "
       "points begins and ends; and every turning point (`x -0.56, F(x)=x^3-x 0.38, a high`), "
       "every point where the chosen graph meets another (`x 2, F(x)=x^2 4, meets "
       "F(x)=x+2`), and where it meets the y axis (`x 0, F(x)=x^2 0, a low, lowest, crosses "
       "the x axis, meets the y axis`)"},
      {{Bind(VK_SPACE, A::kAllValues)}, KeySound::kNone, S::kStops, "Space",
       "the value of every formula at this x (`x 1.5: F(x)=x^2 2.25; F(x)=sinx 0.99`)"},
      {{Bind('H', A::kSweepRight), Bind('H', A::kSweepLeft, KeyHeld::kShift)}, KeySound::kSweep,
       S::kStops, "H, Shift+H",
       "plays the graph from the crosshair to the right end (to the left end), about 3 s for "
       "the whole width; the crosshair then stands where the sound ended and says its value"},
      {{Bind(VK_OEM_PLUS, A::kFaster), Bind(VK_ADD, A::kFaster), Bind(VK_OEM_MINUS, A::kSlower),
        Bind(VK_SUBTRACT, A::kSlower)},
       KeySound::kNone, S::kActs, "`+` (or `=`), `-`; also the keypad's `+` and `-`",
       "the sweep faster or slower (1 s to 12 s for the whole width), also while it plays"},
      {{Bind('S', A::kSoundSwitch)}, KeySound::kNone, S::kStops, "S",
       "sound off and on (said: \"sound off\", \"sound on\")"},
      {{Bind(VK_SHIFT, A::kNothing), Bind(VK_CONTROL, A::kNothing), Bind(VK_MENU, A::kNothing),
        Bind(VK_LWIN, A::kNothing), Bind(VK_CAPITAL, A::kNothing),
        Bind(VK_NUMLOCK, A::kNothing)},
       KeySound::kNone, S::kActs, "Shift, Ctrl, Alt, AltGr, Super, Caps Lock or Num Lock alone",
       "nothing: a sweep plays on, the crosshair stays, nothing is said"},
      {{}, KeySound::kNone, S::kStops, "any other key while a sweep plays",
       "stops it at once; the crosshair stands where the sound was and says its value"},
      {{Bind(VK_ESCAPE, A::kLeave), Bind(VK_TAB, A::kLeave)}, KeySound::kNone, S::kStopsThenActs,
       "Esc, Tab, Shift+Tab",
       "leave the plot as F6 does, back to the control that had the focus; the crosshair and "
       "the readout go away"},
      {{Bind(VK_RETURN, A::kNothing)}, KeySound::kNone, S::kStops, "Enter",
       "nothing (the plot presses no button)"},
  };
}

// The rank of a binding when several match. A KeyHeld value names one modifier at most, so 0 and 1
// are enough; one that asked for two would have to count as 2.
int HeldCount(KeyHeld held) { return held == KeyHeld::kAny ? 0 : 1; }

// Tests only the modifier the binding asks for and ignores the others, so Shift+Tab matches the
// plain Tab binding.
bool IsHeld(KeyHeld held, bool shift, bool ctrl) {
  switch (held) {
    case KeyHeld::kAny:
      return true;
    case KeyHeld::kShift:
      return shift;
    case KeyHeld::kCtrl:
      return ctrl;
  }
  return false;
}

}  // namespace

const std::vector<PlotKey>& PlotKeys() {
  // Built on the first call and kept until the program ends, so the row pointers in FoundKey stay
  // valid.
  static const std::vector<PlotKey> table = MakeTable();
  return table;
}

// Scans the whole table instead of stopping at the first match, because a binding that asks for a
// modifier may stand after a plain one. Ctrl+Left first matches Left with rank 0, then the Page Up
// row's Ctrl binding with rank 1, and moves by a page.
FoundKey FindPlotKey(UINT key, bool shift, bool ctrl) {
  const PlotKey* otherKeys = nullptr;
  // What an unmatched key keeps: kStopSweep, which OnSoundAction turns down, so with no sweep
  // playing the key goes on to the dialog's default handling.
  FoundKey found{nullptr, PlotAction::kStopSweep, kNoMove};
  const KeyBinding* best = nullptr;
  for (const PlotKey& row : PlotKeys()) {
    // The row without bindings can't match in the inner loop, so it is remembered here. The table
    // must keep such a row: without it an unknown key would get a null row, which OnPlotKey reads
    // through while a sweep plays.
    if (row.bindings.empty()) otherKeys = &row;
    for (const KeyBinding& binding : row.bindings) {
      if (binding.key != key || !IsHeld(binding.held, shift, ctrl)) continue;
      // On equal rank the earlier binding stays. For H with Shift held, the plain binding is found
      // first and kShift then replaces it, giving kSweepLeft; with Ctrl held instead, kShift fails
      // IsHeld and kSweepRight stays.
      if (best != nullptr && HeldCount(binding.held) <= HeldCount(best->held)) continue;
      best = &binding;
      found = {&row, binding.action, binding.move};
    }
  }
  if (best == nullptr) found.row = otherKeys;
  return found;
}
