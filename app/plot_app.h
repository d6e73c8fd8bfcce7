// The application object: start-up runs the main dialog modally, then the program ends.
#pragma once

#include "wnd/cwinapp.h"

class CPlotApp : public CWinApp {
 public:
  CPlotApp();
  ~CPlotApp() override;
  // Runs the main dialog; FALSE, so that the program ends when the dialog has ended.
  BOOL InitInstance() override;

  bool m_bSound = true;  // the plot's sounds start switched on (the command line may say no)

 protected:
  const MessageMap* GetMessageMap() const override;
};
