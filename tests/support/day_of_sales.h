// A generated day of sales for the report tests, in the day journal array as the journal writer
// files it.
#pragma once

#include "common/dates.h"

// Empties the day journal array and fills it with 60 sales of `day` between 08:00 and 17:59:
// items I100-I116 over the departments Bakery, Coffee, Deli, Gifts and Tea, sold by ANN and BOB,
// each followed by its GST line and a Cash, VISA or AMEX payment (180 lines). The caller files
// the array (write_day_session).
void fill_day_of_sales(const DateTime& day);
