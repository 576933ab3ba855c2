#include "designer/designer_pending.h"

#include "platform/unbuilt.h"

