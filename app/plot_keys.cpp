/*
 * Holds the plot's keyboard as one table that joins key bindings, the sound a key makes, what it
 * does to a playing sweep, and its help text. A key press is looked up in that table and comes
 * back as an action, a move and the row it was found in, which the dialog uses to decide whether
 * to stop a sweep first and whether to play a tone. The table is built on first use and not
 * changed afterwards. Characters of a typed x are judged separately, from the key and the text
 * typed so far.
 */
#include "app/plot_keys.h"

#include "eval/number_text.h"
#include "plot/plot_geometry.h"
#include "sound/graph_sweep.h"

namespace {

// Its value is a real move, so a binding's move means something only when its action is kMove.
constexpr WalkMove kNoMove = WalkMove::kLeft;  // the move of a binding that is no move

// With held left at kAny the binding matches whatever Shift and Ctrl are doing; a binding of the
// same key that names a modifier still takes precedence in FindPlotKey.
KeyBinding Bind(UINT key, PlotAction action, KeyHeld held = KeyHeld::kAny) {
  return {key, held, action, kNoMove};
}

KeyBinding Move(UINT key, WalkMove move, KeyHeld held = KeyHeld::kAny) {
  return {key, held, PlotAction::kMove, move};
}

std::string Number(double value) { return FormatNumber(value).text; }

// The help texts' numbers, from the constants that hold them.
std::string ColumnWidthText() { return "1/" + std::to_string(kPixelsPerCm) + " of a centimetre"; }
std::string PageText() {
  return "a tenth of the width (" + std::to_string(kWalkPage) + " columns), left and right";
}
std::string SweepText() {
  return "plays the graph from the crosshair to the right end (to the left end), about " +
         Number(kDefaultSweepSeconds) +
         " s for the whole width; the crosshair then stands where the sound ended and says its "
         "value";
}
std::string SpeedText() {
  // The text gives the first and the last entry as the range, so it is right only while the
  // array's ends are its extremes.
  const std::size_t speeds = sizeof kSweepSpeeds / sizeof kSweepSpeeds[0];
  return "the sweep faster or slower (" + Number(kSweepSpeeds[0]) + " s to " +
         Number(kSweepSpeeds[speeds - 1]) +
         " s for the whole width), also while it plays; a `-` right after `G` starts a typed "
         "x below 0";
}

// Virtual-key codes of letters and digits equal their ASCII capitals and digits, hence the
// character literals. A digit both opens the entry and becomes its first character, while G opens
// it empty, since TypedXCharacter returns '\0' for G.
std::vector<KeyBinding> TypedXKeys() {
  std::vector<KeyBinding> keys{Bind('G', PlotAction::kTypeX)};
  for (UINT digit = '0'; digit <= '9'; ++digit) keys.push_back(Bind(digit, PlotAction::kTypeX));
  return keys;
}

// Each row lists its bindings, its sound, its effect on a sweep, the keys as shown to the user and
// what they do. One row must keep an empty binding list: FindPlotKey returns it for every key that
// has no binding.
std::vector<PlotKey> MakeTable() {
  using A = PlotAction;
  using S = WhileSweeping;
  return {
      {{Bind(VK_F6, A::kFocus)}, KeySound::kTone, S::kActs, "F6",
       "into the plot from any control, where the crosshair then shows, sounds and says the "
       "chosen formula, its value and the places there, as `]` does (`x 0, F(x)=x^2 0, a low, "
       "lowest, touches the x axis, meets the y axis`), and back out"},
      {{Move(VK_LEFT, WalkMove::kLeft), Move(VK_RIGHT, WalkMove::kRight)}, KeySound::kTone,
       S::kStops, "Left, Right",
       "one pixel column (" + ColumnWidthText() + "); a step says x and the value, `x 0.03, "
       "0`, and names the formula only when the chosen one changes (F6, Up, Down, Space)"},
      {{Move(VK_PRIOR, WalkMove::kPageLeft), Move(VK_NEXT, WalkMove::kPageRight),
        Move(VK_LEFT, WalkMove::kPageLeft, KeyHeld::kCtrl),
        Move(VK_RIGHT, WalkMove::kPageRight, KeyHeld::kCtrl)},
       KeySound::kTone, S::kStops, "Page Up, Page Down (or Ctrl+Left, Ctrl+Right)", PageText()},
      {{Move(VK_HOME, WalkMove::kFirst), Move(VK_END, WalkMove::kLast)}, KeySound::kTone,
       S::kStops, "Home, End", "the first and the last column"},
      {{Bind(VK_UP, A::kPreviousGraph), Bind(VK_DOWN, A::kNextGraph)}, KeySound::kTone, S::kStops,
       "Up, Down",
       "the previous and the next formula of the list, round from the last to the first and "
       "back (`F(x)=sinx, 2 of 3, x 1.5, 0.99`)"},
      {{Move(VK_OEM_4, WalkMove::kPreviousPlace), Move(VK_OEM_6, WalkMove::kNextPlace)},
       KeySound::kTone, S::kStops, "`[`, `]`",
       "the previous and the next place of the graph's description: where the graph is first "
       "and last seen, crosses or touches the x axis, is lowest and highest, and where a "
       "stretch without dots (above or below the plot, or without a value) begins and ends; "
       "and every turning point (`x -0.56, 0.38, a high`), every point where the chosen graph "
       "meets another (`x 2, 4, meets F(x)=x+2`), and where it meets the y axis (`x 0, 0, a "
       "low, lowest, touches the x axis, meets the y axis`); past the last (first) place, "
       "\"last place\" (\"first place\")"},
      {TypedXKeys(), KeySound::kNone, S::kStops, "`G`, or a digit",
       "go to a typed x: `G` or a digit starts a number (`-` and `.` may follow `G`; "
       "Backspace takes back a character), Enter moves the crosshair to the column nearest it, "
       "with its tone, and says it as `]` does, Esc forgets it; an x outside the plot is said "
       "as such (`x 9 is outside the plot, which shows x -7.25 to 7.21`)"},
      {{Bind(VK_SPACE, A::kAllValues)}, KeySound::kNone, S::kStops, "Space",
       "the value of every formula at this x (`x 1.5: F(x)=x^2 2.25; F(x)=sinx 0.99`)"},
      {{Bind('D', A::kFullDescription)}, KeySound::kNone, S::kStops, "D",
       "the chosen graph's full description: every turn and place, its lowest and highest, "
       "every stretch without dots, with no period cut short"},
      {{Bind(VK_F1, A::kKeysHelp)}, KeySound::kNone, S::kStops, "F1",
       "the plot's keys, briefly"},
      {{Bind('H', A::kSweepRight), Bind('H', A::kSweepLeft, KeyHeld::kShift)}, KeySound::kSweep,
       S::kStops, "H, Shift+H", SweepText()},
      {{Bind(VK_OEM_PLUS, A::kFaster), Bind(VK_ADD, A::kFaster), Bind(VK_OEM_MINUS, A::kSlower),
        Bind(VK_SUBTRACT, A::kSlower)},
       KeySound::kNone, S::kActs, "`+` (or `=`), `-`; also the keypad's `+` and `-`",
       SpeedText()},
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
       "the readout go away (Esc while an x is typed forgets the x instead)"},
      {{Bind(VK_RETURN, A::kNothing)}, KeySound::kNone, S::kStops, "Enter",
       "nothing (the plot presses no button), but ends a typed x"},
  };
}

// Ranks how specific a binding is: 1 when it names a modifier, 0 when it takes any state.
int HeldCount(KeyHeld held) { return held == KeyHeld::kAny ? 0 : 1; }

// Tests only the modifier the binding names and ignores the other one, so Ctrl+Shift+Left still
// matches a kCtrl binding.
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

// The table lives until the program ends and is handed out as const, so the row pointers in a
// FoundKey stay valid.
const std::vector<PlotKey>& PlotKeys() {
  static const std::vector<PlotKey> table = MakeTable();
  return table;
}

// Scans the whole table, because a more specific binding may stand after a general one. Ctrl+Left
// first matches plain Left (rank 0, kLeft), then the Ctrl binding of the page row (rank 1), and
// the result is kPageLeft. Shift+H likewise ends as kSweepLeft, although the plain H binding comes
// first.
FoundKey FindPlotKey(UINT key, bool shift, bool ctrl) {
  const PlotKey* otherKeys = nullptr;
  // The result for an unbound key: while a sweep plays, the dialog stops it by the row's rule;
  // otherwise kStopSweep falls through its switches and the key gets its default handling.
  FoundKey found{nullptr, PlotAction::kStopSweep, kNoMove};
  const KeyBinding* best = nullptr;
  for (const PlotKey& row : PlotKeys()) {
    if (row.bindings.empty()) otherKeys = &row;
    for (const KeyBinding& binding : row.bindings) {
      if (binding.key != key || !IsHeld(binding.held, shift, ctrl)) continue;
      // An equal rank does not replace the earlier match, so between two bindings of the same rank
      // the one nearer the top of the table wins.
      if (best != nullptr && HeldCount(binding.held) <= HeldCount(best->held)) continue;
      best = &binding;
      found = {&row, binding.action, binding.move};
    }
  }
  // The dialog reads the row without a null check, so an unbound key must get the row with no
  // bindings.
  if (best == nullptr) found.row = otherKeys;
  return found;
}

// Returns '\0' for a key that cannot continue the number; the dialog then ends the entry and lets
// the key act as usual. The minus is taken only as the first character and the point only once:
// after "-1.5" a second point gives '\0', and after "1" a minus does too, so it slows the sweep
// instead.
char TypedXCharacter(UINT key, const std::string& typed) {
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  if (key == VK_OEM_PERIOD) return typed.find('.') == std::string::npos ? '.' : '\0';
  if (key == VK_OEM_MINUS || key == VK_SUBTRACT) return typed.empty() ? '-' : '\0';
  return '\0';
}
