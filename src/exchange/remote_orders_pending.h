// Tablet-order import the main loop polls before the exchange topics are built.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/tablet_orders.h"
