// The cursor that a dialog's client area shows. Layer-internal.
#pragma once

#include "types/wnd_types.h"

class CDialog;

struct CursorChoice {
  bool arrow = true;
  HCURSOR cursor = nullptr;
  bool operator==(const CursorChoice& o) const { return arrow == o.arrow && cursor == o.cursor; }
};

// The cursor the client area shows; applied to the widget at once unless a mouse message is
// being handled (then when it has been).
void ChooseCursor(CDialog& dialog, CursorChoice choice);
void BeginCursorChoice(CDialog& dialog);
void EndCursorChoice(CDialog& dialog);
