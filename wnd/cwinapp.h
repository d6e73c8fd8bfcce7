// The application object and the program's start.
#pragma once

#include "wnd/cwnd.h"

class CWinApp : public CCmdTarget {
 public:
  // Registers the one application object; appName is not used.
  explicit CWinApp(const char* appName = nullptr);
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  ~CWinApp() override;

  // TRUE: Run() follows; FALSE: the program ends after ExitInstance().
  virtual BOOL InitInstance();
  // The application's event loop; returns the exit code.
  virtual int Run();
  virtual int ExitInstance();

  // Standard help command: the program's help is a dialog of its own, so this does nothing.
  void OnHelp();

  static CWinApp* Instance();

 protected:
  // Three-dimensional controls: the toolkit's are always drawn so; nothing to do.
  BOOL Enable3dControlsStatic();

  const MessageMap* GetMessageMap() const override;
  static const MessageMap* GetThisMessageMap();
};

// Hosting of embedded controls: no dialog of the program has any; nothing to do.
void AfxEnableControlContainer();

// Whether arg is one of the toolkit's options that the program passes on, with the value that
// follows it: those that choose and reach the window system (-platform NAME, -display DISPLAY,
// -platformpluginpath DIR, -session ID), with one dash or two.
bool IsToolkitOption(const char* arg);

// The program's start: creates the toolkit's application object with the layer's fixed look,
// runs InitInstance of the one CWinApp, and returns the exit code. argv holds the program's name,
// then only toolkit options with their values. When no window system can be reached, prints one
// line that says what is missing and ends the process with status 1.
int RunWinApp(int argc, char** argv);
