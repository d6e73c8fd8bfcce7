#include "app/help_dlg.h"

#include "res/resource.h"
#include "wnd/accessible.h"

CHelpDlg::CHelpDlg() : CDialog(IDD_HELP, nullptr) {}

CHelpDlg::~CHelpDlg() = default;

// No rows of its own: everything goes to the dialog defaults.
const MessageMap* CHelpDlg::GetMessageMap() const {
  static const MessageMap map = {CDialog::GetThisMessageMap(), nullptr, 0};
  return &map;
}

void CHelpDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// A screen reader says all of it on opening: the caption, every line (the short ones too), then
// "OK", where the focus is.
BOOL CHelpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  DescribeDialogByItsTexts(*this);
  return TRUE;
}
