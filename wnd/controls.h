// Control windows of a dialog. Each stands for a control that the dialog's template created
// (attached by DDX_Control or SubclassDlgItem); a detached object ignores every call.
#pragma once

#include "wnd/cwnd.h"

class CButton : public CWnd {};
class CStatic : public CWnd {};
// One-line edit box.
class CEdit : public CWnd {};

// Drop-down list: a combo box that takes no typing. Its window text is the selected item's.
class CComboBox : public CWnd {
 public:
  static constexpr int kError = -1;
  // Appends the item; returns its index.
  int AddString(const char* text);
  // The selected index, or -1 when nothing is selected.
  int GetCurSel() const;
  // Selects the item (-1: none); returns index, or kError for an index out of range.
  int SetCurSel(int index);
};
