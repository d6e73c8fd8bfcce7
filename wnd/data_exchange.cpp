/*
 * Moves values between a dialog's controls and the program's variables: m_bSaveAndValidate true
 * reads the controls, false fills them.
 */
#include <string>

#include "wnd/cdialog.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // An attached control is left as it is, so repeated exchanges do no harm.
  if (dx == nullptr || control.IsAttached()) return;
  control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  if (dx == nullptr || dx->m_pDlgWnd == nullptr) return;
  auto* list = dynamic_cast<CComboBox*>(dx->m_pDlgWnd->GetDlgItem(id));
  if (list == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    index = list->GetCurSel();
  } else {
    list->SetCurSel(index);
  }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx == nullptr || dx->m_pDlgWnd == nullptr) return;
  CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
  if (control == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    control->GetWindowText(value);
    return;
  }
  CString present;
  control->GetWindowText(present);
  // Setting equal text would still make an edit box send EN_CHANGE.
  if (present != value) control->SetWindowText(value);
}
