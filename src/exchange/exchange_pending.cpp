#include "exchange/exchange_pending.h"

#include "platform/unbuilt.h"
