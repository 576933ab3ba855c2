// The touch-key cell formatting moved to its topic header; kept so that older includes build.
#pragma once

#include "touchkeys/key_formatting.h"
