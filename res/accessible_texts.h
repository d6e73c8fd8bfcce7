// What a screen reader says where the dialogs' pictures speak only to the eye: names and
// descriptions in the program's own words (Armenian in Latin letters, as on screen). None of them
// is ever shown.
#pragma once

#include "res/resource.h"

// The main dialog, whose caption stays empty, and the program icon.
constexpr char kProgramName[] = "fxplot";
// The formula box: the words of the label line that stand under it.
constexpr char kFormulaBoxName[] = "Mutqagreq F(x)";
// The two lists: "Mashtab" of the label line, and the letter painted beside each list.
constexpr char kScaleXName[] = "Mashtab X";
constexpr char kScaleYName[] = "Mashtab Y";
// "<": "puts back F(x)=".
constexpr char kPromptButtonDescription[] = "Veradardznum e F(x)=";
// The plot picture ("graph").
constexpr char kPlotName[] = "Grafik";
// Said with the main dialog, after the label line's words: the key that takes the keyboard into
// the plot, which nothing on screen shows.
constexpr char kPlotKeyHint[] = "F6: Grafik";
// The prompt and the unit of the scales, as the formula box and the lists show them.
constexpr char kFormulaPrompt[] = "F(x)=";
constexpr char kScaleUnit[] = "cm";

// The name of an icon of the program's resources, or null for an id it does not have.
constexpr const char* IconName(int id) { return id == IDR_MAINFRAME ? kProgramName : nullptr; }
