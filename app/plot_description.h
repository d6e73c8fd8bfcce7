// The plot's description is put together with every other sentence in app/spoken_words.h.
#pragma once

#include "app/spoken_words.h"
