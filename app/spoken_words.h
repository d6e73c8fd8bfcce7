// Every sentence the program says to a listener, in one language and one number format
// (SpokenNumber: as the readout writes it, two decimals, cut): the plot's description after
// "OK", the keyboard's walk over the graphs, the sound keys, and the dialog's own notices. The
// phrases stand once, in the table below; the functions only put them together.
#pragma once

#include <string>

#include "plot/graph_walk.h"

// The phrases, each once.
namespace phrase {
constexpr char kNoGraph[] = "no graph";
constexpr char kNoPoint[] = "no point";
constexpr char kAbovePlot[] = "above the plot";
constexpr char kBelowPlot[] = "below the plot";
constexpr char kFirstPoint[] = "first point";
constexpr char kLastPoint[] = "last point";
constexpr char kLowest[] = "lowest";
constexpr char kHighest[] = "highest";
constexpr char kCrossesXAxis[] = "crosses the x axis";
constexpr char kMeetsYAxis[] = "meets the y axis";
constexpr char kNoPoints[] = "no points";
constexpr char kAtBothEnds[] = "at both ends";
constexpr char kLevelAt[] = "level at";
constexpr char kNotVisible[] = "not visible";
constexpr char kAt[] = "at";
constexpr char kAtX[] = "at x";
constexpr char kFromX[] = "from x";
constexpr char kX[] = "x";
constexpr char kTo[] = "to";
constexpr char kOf[] = "of";
constexpr char kAnd[] = "and";
constexpr char kMore[] = "more";
// The shape of a graph.
constexpr char kRises[] = "rises";
constexpr char kFalls[] = "falls";
constexpr char kThen[] = "then";
constexpr char kAHigh[] = "a high";
constexpr char kALow[] = "a low";
constexpr char kTheHighest[] = "the highest";
constexpr char kTheLowest[] = "the lowest";
constexpr char kStraightLine[] = "a straight line";
constexpr char kRising[] = "rising";
constexpr char kFalling[] = "falling";
constexpr char kForEachUnit[] = "for each unit";
constexpr char kRepeatsEvery[] = "repeats every";
constexpr char kJumpsAtX[] = "jumps at x";
constexpr char kTowardPlusInfinity[] = "toward plus infinity";
constexpr char kTowardMinusInfinity[] = "toward minus infinity";
constexpr char kFromPlusInfinity[] = "from plus infinity";
constexpr char kFromMinusInfinity[] = "from minus infinity";
constexpr char kAsXNears[] = "as x nears";
constexpr char kFromTheLeft[] = "from the left";
constexpr char kFromTheRight[] = "from the right";
constexpr char kOnTheRight[] = "on the right";
constexpr char kComes[] = "comes";
constexpr char kMeet[] = "meet";
constexpr char kMeets[] = "meets";
// The sound.
constexpr char kSweep[] = "sweep";
constexpr char kSeconds[] = "seconds";
constexpr char kSoundOn[] = "sound on";
constexpr char kSoundOff[] = "sound off";
constexpr char kNoSoundOutput[] = "no sound output";
// Between the parts of a sentence, between the items of a list, and between sentences.
constexpr char kClause[] = ", ";
constexpr char kColon[] = ": ";
constexpr char kItems[] = "; ";
constexpr char kSentence[] = ". ";
}  // namespace phrase

// ---- The plot's description -------------------------------------------------------------------
// The plot picture in words, for a screen reader: the formulas it draws, in list order, each with
// what the latest paint drew of its graph, then the two scales it draws them in.
// Up to kFormulasNamedOneByOne formulas are said as the box shows them:
//   "F(x)=x^2; F(x)=sinx. Mashtab X 1 cm, Mashtab Y 0.5 cm"
// A longer list says its count first and then the bare formulas, so that a listener knows how
// much is coming and does not hear the prompt each time:
//   "5 F(x): x^2; sinx; cosx; x; 1/x. Mashtab X 1 cm, Mashtab Y 1 cm"
// Each formula that the latest paint drew is followed by what its graph looks like (numbers as
// the readout writes them): "F(x)=x^2: from x -2.15 to 2.15, lowest 0 at x 0, highest 4.64 at
// both ends, crosses the x axis at 0", "...: level at 1", "...: no points from x -0.18 to
// 0.18", "...: not visible".
// With nothing drawn (at start, after "Reset") only the scales are said.
constexpr int kFormulasNamedOneByOne = 3;
std::string DescribePlot();

// ---- The keyboard's walk ----------------------------------------------------------------------
// What the keyboard's crosshair says, from the latest paint's traces.
// The x of the column and the chosen graph's value there: "x 1.5, F(x)=x^2 2.25", "x 0,
// F(x)=1/x no point", "x 3, F(x)=x^2 9, above the plot"; "x 1.5, no graph" while none is drawn.
// With places, what the plot's description names at that column follows: ", lowest", ",
// crosses the x axis", ", no points from x -0.18 to 0.18", ...
std::string StepWords(const WalkPosition& at, bool places);
// The same with the places of the chosen graph already found (WalkPlacesOf its trace).
std::string StepWords(const WalkPosition& at, const WalkPlaces& places);
// The chosen graph with its place in the list, then its value: "F(x)=sinx, 2 of 2, x 1.5,
// 0.99"; "no graph" while none is drawn.
std::string GraphChoiceWords(const WalkPosition& at);
// The value of every drawn graph at the column: "x 1.5: F(x)=x^2 2.25; F(x)=sinx 0.99".
std::string AllValuesWords(const WalkPosition& at);

// ---- The sound ----------------------------------------------------------------------------
// What the sound's keys say: the sweep's new speed, "sweep 4.5 seconds"; the switch; and, once,
// that no sound can be played.
std::string SweepSpeedWords(double seconds);
constexpr const char* kSoundOnWords = phrase::kSoundOn;
constexpr const char* kSoundOffWords = phrase::kSoundOff;
constexpr const char* kNoSoundOutputWords = phrase::kNoSoundOutput;
// Said once when the sound finds no output, in place of what the key was saying, which follows
// while the walk is on (walkingAt not null): "no sound output. x 0, F(x)=x^2 0".
std::string NoSoundOutputWords(const WalkPosition* walkingAt);
