/*
 * Runs the program as one modal dialog that lives on InitInstance's stack, and adds the help
 * command to the rows of CWinApp's message map.
 */
#include "app/plot_app.h"

#include <iterator>

#include "app/plot_dlg.h"

CPlotApp::CPlotApp() = default;

CPlotApp::~CPlotApp() = default;

const MessageMap* CPlotApp::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      CommandEntry(CN_COMMAND, ID_HELP, &CWinApp::OnHelp),
  };
  static const MessageMap map = {CWinApp::GetThisMessageMap(), entries,
                                 static_cast<int>(std::size(entries))};
  return &map;
}

BOOL CPlotApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControlsStatic();
  CPlotDlg dlg(OpenServerSink);  // the plot's sounds go to the desktop's sound server
  // Set before DoModal, since OnInitDialog hands it to the new PlotSound.
  dlg.m_bSound = m_bSound;
  dlg.DoModal();
  return FALSE;
}
