#include "reports/order_adding_pending.h"
