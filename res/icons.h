// The program icon and the crosshair cursor, compiled into the program as ARGB pixels.
#pragma once

#include "types/wnd_types.h"

// The icon with this resource id (IDR_MAINFRAME), or null for an id the program does not have.
HICON LoadIconResource(int id);
// The cursor with this resource id (IDC_CROSSHAIR), or null for an id the program does not have.
HCURSOR LoadCursorResource(int id);
