// The program: its one application object, and the start that runs it.
#include "app/plot_app.h"
#include "wnd/cwinapp.h"

CPlotApp theApp;

int main(int argc, char** argv) { return RunWinApp(argc, argv); }
