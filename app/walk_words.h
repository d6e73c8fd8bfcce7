// What the keyboard's crosshair says, in the words of the plot's description (numbers as the
// readout writes them, two decimals, cut), from the latest paint's traces.
#pragma once

#include <string>

#include "plot/graph_walk.h"

// The x of the column and the chosen graph's value there: "x 1.5, F(x)=x^2 2.25", "x 0,
// F(x)=1/x no point", "x 3, F(x)=x^2 9, above the plot"; "x 1.5, no graph" while none is drawn.
// With places, what the plot's description names at that column follows: ", lowest", ",
// crosses the x axis", ", no points from x -0.18 to 0.18", ...
std::string StepWords(const WalkPosition& at, bool places);
// The same with the places of the chosen graph already found (PlacesOf its trace).
std::string StepWords(const WalkPosition& at, const GraphPlaces& places);
// The chosen graph with its place in the list, then its value: "F(x)=sinx, 2 of 2, x 1.5,
// 0.99"; "no graph" while none is drawn.
std::string GraphChoiceWords(const WalkPosition& at);
// The value of every drawn graph at the column: "x 1.5: F(x)=x^2 2.25; F(x)=sinx 0.99".
std::string AllValuesWords(const WalkPosition& at);

// What the sound's keys say: the sweep's new speed, "sweep 4.5 seconds"; the switch; and, once,
// that no sound can be played.
std::string SweepSpeedWords(double seconds);
constexpr char kSoundOnWords[] = "sound on";
constexpr char kSoundOffWords[] = "sound off";
constexpr char kNoSoundOutputWords[] = "no sound output";
