// FloatingWindow moved to its topic header; kept so that older includes build.
#pragma once

#include "touchkeys/floating_toolbar.h"
