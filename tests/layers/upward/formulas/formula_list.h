// The bottom layer reaching up into the window-system layer.
#pragma once
#include "wnd/cwnd.h"
