// Modal dialogs built from the program's templates, and the exchange of data between a dialog's
// member variables and its controls.
#pragma once

#include <memory>

#include "wnd/controls.h"
#include "wnd/cwnd.h"

struct DialogTemplate;
struct DialogState;

// The colour of a dialog's face: the client area is filled with it before every erasing paint.
constexpr COLORREF kDialogColour = RGB(236, 233, 216);

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;
};

// Attaches control to the dialog's control id (once; an attached object stays as it is).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Load: selects item index of the list. Save: index = the selected item (-1 when none).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Load: sets the control's text to value only when it differs. Save: value = the whole text.
void DDX_Text(CDataExchange* dx, int id, CString& value);

class CDialog : public CWnd {
 public:
  // The template with this id of the program's resources.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  // A template given directly (it must outlive the dialog).
  explicit CDialog(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  ~CDialog() override;

  // Builds the dialog from its template, runs OnInitDialog, disables the owner (the parent, or
  // else the active modal dialog) and runs the modal loop until EndDialog. Returns EndDialog's
  // result, or -1 when the dialog cannot be built.
  virtual INT_PTR DoModal();
  // Ends the modal loop once the present message is handled.
  void EndDialog(int result);
  // Runs DoDataExchange in the direction given; TRUE.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Default: loads the dialog's data into its controls (UpdateData(FALSE)); TRUE asks for the
  // focus on the first control that is a tab stop.
  virtual BOOL OnInitDialog();

 protected:
  virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  virtual void DoDataExchange(CDataExchange* dx);

  const MessageMap* GetMessageMap() const override;
  static const MessageMap* GetThisMessageMap();
  // Keys Esc, Enter and Alt+F4, the close command of the window frame, WM_SETICON.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class WndAccess;
  std::unique_ptr<DialogState> state_;
};
