/*
 * Holds the one current application object and runs the program through it. The object must exist
 * before RunWinApp, which creates the Qt application, then calls InitInstance and, if that
 * succeeds, Run. Commands that a dialog leaves unhandled are dispatched through the same object's
 * message table.
 */
#include "wnd/cwinapp.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "wnd/qt/application.h"
#include "wnd/qt/wnd_internal.h"

namespace {
CWinApp* g_application = nullptr;
}  // namespace

CWinApp::CWinApp(const char*) { g_application = this; }

// Clears the pointer only if a later object has not replaced this one.
CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  // Without a Qt application there is no loop to run, so it goes straight to ExitInstance.
  if (qApp == nullptr) return ExitInstance();
  QApplication::exec();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

void CWinApp::OnHelp() {}

CWinApp* CWinApp::Instance() { return g_application; }

BOOL CWinApp::Enable3dControlsStatic() { return TRUE; }

const MessageMap* CWinApp::GetThisMessageMap() {
  static const MessageMap map = {CCmdTarget::GetThisMessageMap(), nullptr, 0};
  return &map;
}

const MessageMap* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

void AfxEnableControlContainer() {}

void RouteCommandToApplication(WPARAM wParam, LPARAM lParam) {
  if (g_application != nullptr) {
    g_application->DispatchThroughTable(WM_COMMAND, wParam, lParam, nullptr);
  }
}

// Options that would change the dialog's fixed look, title or geometry are not passed on.
bool IsToolkitOption(const char* arg) {
  static const char* const kOptions[] = {"platform", "display", "platformpluginpath", "session"};
  // "-display" and "--display" both match; "display" without a dash does not.
  if (arg == nullptr || arg[0] != '-') return false;
  const char* name = arg[1] == '-' ? arg + 2 : arg + 1;
  for (const char* option : kOptions) {
    if (std::strcmp(name, option) == 0) return true;
  }
  return false;
}

int RunWinApp(int argc, char** argv) {
  CWinApp* app = CWinApp::Instance();
  if (app == nullptr) return 1;
  std::vector<std::string> arguments;
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
    arguments.emplace_back(argv[i]);
  }
  std::unique_ptr<QApplication> toolkit = CreateApplication(arguments);
  // ExitInstance is reached on either path, since Run ends by calling it, and its value becomes
  // the status.
  const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
  return LeaveToolkit(std::move(toolkit), status);
}
