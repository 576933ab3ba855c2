#include "touchkeys/touchkeys_pending.h"
