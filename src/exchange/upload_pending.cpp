#include "exchange/upload_pending.h"
