// Resource and control ids of the program.
#pragma once

constexpr int IDD_HELP = 100;
constexpr int IDD_PLOT_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDC_CROSSHAIR = 146;

constexpr int IDC_PLOT = 1001;
constexpr int IDC_RESET = 1005;
constexpr int IDC_SCALE_X = 1008;
constexpr int IDC_SCALE_Y = 1009;
constexpr int IDC_FORMULA = 1021;
constexpr int IDC_HELPBTN = 1027;
constexpr int IDC_PROMPT = 1034;
// The plot picture as a part that takes the keyboard focus (no control of a template).
constexpr int IDC_GRAPH = 1040;
constexpr int IDC_STATIC = -1;
