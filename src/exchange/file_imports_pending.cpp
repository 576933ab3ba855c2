#include "exchange/file_imports_pending.h"
