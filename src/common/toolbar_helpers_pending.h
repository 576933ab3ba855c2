// The toolbar helpers are built: this header only forwards to them until its includers move on.
#pragma once

#include "common/toolbar_helpers.h"
