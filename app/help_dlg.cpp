#include "app/help_dlg.h"

#include "res/resource.h"

CHelpDlg::CHelpDlg() : CDialog(IDD_HELP, nullptr) {}

CHelpDlg::~CHelpDlg() = default;

// No rows of its own: everything goes to the dialog defaults.
const MessageMap* CHelpDlg::GetMessageMap() const {
  static const MessageMap map = {CDialog::GetThisMessageMap(), nullptr, 0};
  return &map;
}

void CHelpDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
