// The help dialog: fixed texts that summarise the formula syntax. No data; the framework's
// defaults close it ("OK", Esc, the close box).
#pragma once

#include "wnd/cdialog.h"

class CHelpDlg : public CDialog {
 public:
  CHelpDlg();
  ~CHelpDlg() override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
