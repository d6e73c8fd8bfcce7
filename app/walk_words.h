// The walk's, the sound's and the dialog's sentences are put together in app/spoken_words.h.
#pragma once

#include "app/spoken_words.h"
