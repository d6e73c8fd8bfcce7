// Every sentence the program says to a listener, in one language and one number format
// (SpokenNumber: as the readout writes it, two decimals, cut): the plot's description after
// "OK", the keyboard's walk over the graphs, the sound keys, and the dialog's own notices. What
// is said comes from the facts of plot/graph_summary.h; how it is said stands here, each clause
// whole in the table below, its numbers where "{}" stands, so that a wording is one edit.
#pragma once

#include <string>

#include "plot/graph_walk.h"

namespace phrase {
// ---- A graph in the plot's description ----
constexpr char kNotVisible[] = "not visible";
constexpr char kAllAbovePlot[] = "above the plot";
constexpr char kAllBelowPlot[] = "below the plot";
constexpr char kLevelAt[] = "level at {}";
constexpr char kStraightRising[] = "a straight line rising {} for each unit";
constexpr char kStraightFalling[] = "a straight line falling {} for each unit";
constexpr char kSymmetricYAxis[] = "symmetric about the y axis";
constexpr char kSymmetricOrigin[] = "symmetric about the origin";
constexpr char kRepeatsEvery[] = "repeats every {}";
constexpr char kLevelsOffBoth[] = "levels off at {} on both sides";
constexpr char kLevelsOffRightLeft[] = "levels off at {} on the right and {} on the left";
constexpr char kLevelsOffRight[] = "levels off at {} on the right";
constexpr char kLevelsOffLeft[] = "levels off at {} on the left";
constexpr char kFromXTo[] = "from x {} to {}";
constexpr char kRises[] = "rises";  // a graph in pieces, each rising
constexpr char kFalls[] = "falls";
constexpr char kRisesFromTo[] = "rises from {} at x {} to {} at x {}";
constexpr char kFallsFromTo[] = "falls from {} at x {} to {} at x {}";
constexpr char kAHighAt[] = "a high of {} at x {}";
constexpr char kALowAt[] = "a low of {} at x {}";
constexpr char kHighsAt[] = "highs of {} at x {}";
constexpr char kLowsAt[] = "lows of {} at x {}";
constexpr char kHighsCount[] = "{} highs of {} from x {} to {}";
constexpr char kLowsCount[] = "{} lows of {} from x {} to {}";
constexpr char kTurnsCount[] = "turns {} times from x {} to {}";
constexpr char kLowestAt[] = "lowest {} at x {}";
constexpr char kHighestAt[] = "highest {} at x {}";
constexpr char kJumpsAt[] = "jumps at x {} to {}";
constexpr char kJumpsCount[] = "jumps {} times from x {} to {}";
constexpr char kPoleBothPlus[] = "toward plus infinity on both sides of x {}";
constexpr char kPoleBothMinus[] = "toward minus infinity on both sides of x {}";
constexpr char kPoleMinusPlus[] =
    "toward minus infinity left of x {} and plus infinity right of it";
constexpr char kPolePlusMinus[] =
    "toward plus infinity left of x {} and minus infinity right of it";
constexpr char kPoleLeftPlus[] = "toward plus infinity as x nears {} from the left";
constexpr char kPoleLeftMinus[] = "toward minus infinity as x nears {} from the left";
constexpr char kPoleRightPlus[] = "toward plus infinity as x nears {} from the right";
constexpr char kPoleRightMinus[] = "toward minus infinity as x nears {} from the right";
constexpr char kPolesCount[] = "toward infinity {} times from x {} to {}";
constexpr char kCrossesXAxisAt[] = "crosses the x axis at {}";
constexpr char kCrossesXAxisCount[] = "crosses the x axis {} times from x {} to {}";
constexpr char kTouchesXAxisAt[] = "touches the x axis at {}";
constexpr char kTouchesXAxisCount[] = "touches the x axis {} times from x {} to {}";
constexpr char kOnXAxisFromTo[] = "on the x axis from x {} to {}";
constexpr char kMeetsYAxisAt[] = "meets the y axis at {}";
constexpr char kLineHole[] = "no point at x {} (the line passes {} there)";
constexpr char kNoPointAt[] = "no point at x {}";
constexpr char kNoPointsFromTo[] = "no points from x {} to {}";
constexpr char kAbovePlotAt[] = "above the plot at x {}";
constexpr char kAbovePlotFromTo[] = "above the plot from x {} to {}";
constexpr char kBelowPlotAt[] = "below the plot at x {}";
constexpr char kBelowPlotFromTo[] = "below the plot from x {} to {}";
constexpr char kNoDotsCount[] = "no dots in {} stretches from x {} to {}";
constexpr char kGraphsMeetAt[] = "{} and {} meet at x {}";
constexpr char kGraphsMeetCount[] = "{} and {} meet {} times from x {} to {}";
constexpr char kManyFormulas[] = "{} {}:";  // the count and the prompt: "5 F(x):"
constexpr char kScale[] = "{} {} {}";      // "Mashtab X 0.25 cm"
// ---- The keyboard's walk ----
constexpr char kAtX[] = "x {}";
constexpr char kNoGraph[] = "no graph";
constexpr char kNoPoint[] = "no point";
constexpr char kValueAbovePlot[] = "{}, above the plot";
constexpr char kValueBelowPlot[] = "{}, below the plot";
constexpr char kAbovePlot[] = "above the plot";
constexpr char kBelowPlot[] = "below the plot";
constexpr char kFirstPoint[] = "first point";
constexpr char kLastPoint[] = "last point";
constexpr char kFirstPlace[] = "first place";
constexpr char kLastPlace[] = "last place";
constexpr char kAHigh[] = "a high";
constexpr char kALow[] = "a low";
constexpr char kLowest[] = "lowest";
constexpr char kHighest[] = "highest";
constexpr char kCrossesXAxis[] = "crosses the x axis";
constexpr char kTouchesXAxis[] = "touches the x axis";
constexpr char kMeetsYAxis[] = "meets the y axis";
constexpr char kMeetsGraph[] = "meets {}";
constexpr char kGraphOfCount[] = "{}, {} of {}";  // "F(x)=sinx, 2 of 3"
constexpr char kGoToX[] = "go to x {}";
constexpr char kGoToXForgotten[] = "go to x, forgotten";
constexpr char kOutsidePlot[] = "x {} is outside the plot, which shows x {} to {}";
constexpr char kKeysHelp[] =
    "Keys: Left, Right, Page Up, Page Down, Home, End move; Up, Down change the formula; "
    "brackets go to the previous and next place; G or a digit, then Enter, goes to a typed x; "
    "Space says every value; D the full description; H and Shift+H play, plus and minus "
    "change the speed; S switches the sound; F6, Esc or Tab leaves";
// ---- The sound ----
constexpr char kSweepSeconds[] = "sweep {} seconds";
constexpr char kSoundOn[] = "sound on";
constexpr char kSoundOff[] = "sound off";
constexpr char kNoSoundOutput[] = "no sound output";
// Between the parts of a sentence, between the items of a list, and between sentences.
constexpr char kClause[] = ", ";
constexpr char kColon[] = ": ";
constexpr char kItems[] = "; ";
constexpr char kSentence[] = ". ";
constexpr char kAnd[] = " and ";
}  // namespace phrase

// ---- The plot's description -------------------------------------------------------------------
// The plot picture in words, for a screen reader: the formulas it draws, in list order, each with
// what the latest paint drew of its graph, then the two scales it draws them in.
// Up to kFormulasNamedOneByOne formulas are said as the box shows them:
//   "F(x)=x^2; F(x)=sinx. Mashtab X 1 cm, Mashtab Y 0.5 cm"
// A longer list says its count first and then the bare formulas, so that a listener knows how
// much is coming and does not hear the prompt each time:
//   "5 F(x): x^2; sinx; cosx; x; 1/x. Mashtab X 1 cm, Mashtab Y 1 cm"
// Each formula that the latest paint drew is followed by its graph's summary, in the order a
// listener wants it: what kind of graph (a straight line, symmetric, repeating, levelling off),
// where it is seen when it does not span the width, its turns, its poles and jumps, where it
// meets the axes, and where it has no dots ("F(x)=x^2: symmetric about the y axis, from x -2.15
// to 2.15, touches the x axis at 0"). Of a repeating graph one period is said; a list of more
// than kPlacesListed places is said as its count and where it lies.
// With nothing drawn (at start, after "Reset") only the scales are said.
// A graph's summary takes at most kMostWords words (its formula not counted): longer, its lists
// are said by their counts, and then where it is seen and where it has no dots are left out.
constexpr int kFormulasNamedOneByOne = 3;
constexpr int kPlacesListed = 3;
constexpr int kMostWords = 40;
std::string DescribePlot();
// The chosen graph's full description: everything its summary leaves out (every turn and place,
// its lowest and highest, every stretch without dots), with its formula and no period cut.
std::string FullDescriptionWords(int graph);

// ---- The keyboard's walk ----------------------------------------------------------------------
// What the keyboard's crosshair says, from the latest paint's traces.
// The x of the column and the chosen graph's value there: "x 1.5, 2.25", "x 0, no point",
// "x 3, 9, above the plot"; "x 1.5, no graph" while none is drawn. With named, the formula
// comes before the value ("x 1.5, F(x)=x^2 2.25"): said when the chosen graph changes.
std::string StepWords(const WalkPosition& at, bool named);
// The same with the names of the places of the chosen graph at that column (", a low",
// ", touches the x axis", ", above the plot from x -0.43 to 0.43", ...).
std::string PlaceStepWords(const WalkPosition& at, const WalkPlaces& places, bool named);
// A place move that found no place beyond: "last place" ("first place").
std::string NoPlaceBeyondWords(bool right);
// The chosen graph with its place in the list, then its value: "F(x)=sinx, 2 of 2, x 1.5,
// 0.99"; "no graph" while none is drawn.
std::string GraphChoiceWords(const WalkPosition& at);
// The value of every drawn graph at the column: "x 1.5: F(x)=x^2 2.25; F(x)=sinx 0.99".
std::string AllValuesWords(const WalkPosition& at);
// Going to a typed x: the number as typed so far ("go to x -1.5"), its end with Esc, and an x
// outside the plot's columns.
std::string TypedXWords(const std::string& typed);
std::string TypedXForgottenWords();
std::string OutsidePlotWords(double x);
// The plot's keys, briefly.
std::string KeysHelpWords();

// ---- The sound ----------------------------------------------------------------------------
// What the sound's keys say: the sweep's new speed, "sweep 4.5 seconds"; the switch; and, once,
// that no sound can be played.
std::string SweepSpeedWords(double seconds);
constexpr const char* kSoundOnWords = phrase::kSoundOn;
constexpr const char* kSoundOffWords = phrase::kSoundOff;
// Said once when the sound finds no output, in place of what the key was saying, which follows
// while the walk is on (walkingAt not null): "no sound output. x 0, F(x)=x^2 0".
std::string NoSoundOutputWords(const WalkPosition* walkingAt);
