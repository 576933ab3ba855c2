#include "exchange/remote_orders_pending.h"

#include "platform/unbuilt.h"
