// Building a dialog's window and controls from its template, for the modal run (wnd/cdialog.cpp).
// Layer-internal (includes Qt).
#pragma once

class CDialog;
struct DialogState;

// The client area in its top-level window, its caption, and the controls of the template with
// their list items; the window is not shown yet.
void BuildWindow(CDialog& dialog, DialogState& state, CDialog* owner);
// Gives the focus to the first enabled control that is a tab stop.
void FocusFirstTabStop(DialogState& state);
