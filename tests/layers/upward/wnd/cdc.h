// A public header of the layer including one of its Qt internals.
#pragma once
#include "types/wnd_types.h"
#include "wnd/qt/client_image.h"
