// The picture routines moved to their topic header; kept so that older includes build.
#pragma once

#include "touchkeys/picture_cache.h"
