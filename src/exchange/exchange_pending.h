// Import of an older database, until the exchange topics are built.
#pragma once

#include "storage/folders.h"

#include "exchange/old_database.h"
