#include "wnd/cwinapp.h"

#include "wnd/qt/application.h"
#include "wnd/qt/wnd_internal.h"

namespace {
CWinApp* g_application = nullptr;
}  // namespace

CWinApp::CWinApp(const char*) { g_application = this; }

CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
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

int RunWinApp(int argc, char** argv) {
  CWinApp* app = CWinApp::Instance();
  if (app == nullptr) return 1;
  const std::unique_ptr<QApplication> toolkit =
      CreateApplication(argc > 0 && argv != nullptr ? argv[0] : nullptr);
  return app->InitInstance() ? app->Run() : app->ExitInstance();
}
