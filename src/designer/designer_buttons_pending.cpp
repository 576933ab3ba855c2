#include "designer/designer_buttons_pending.h"

#include "platform/unbuilt.h"


