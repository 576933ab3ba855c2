#include "exchange/exchange_pending.h"

#include "platform/unbuilt.h"

void UpdateLorvik() {
    unbuilt("UpdateLorvik");
}
