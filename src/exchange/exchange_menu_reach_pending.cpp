#include "exchange/exchange_menu_reach_pending.h"
