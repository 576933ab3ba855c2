// Routing tables (see routing_table.h).
#include "shell/routing_table.h"

#include "common/route_trace.h"

// Hands an event to the first matching row of a table and returns that row, which route_stage
// turns into the Then value that staged routing goes by.
const Route* route(std::span<const Route> table, int window, int number, int passed) {
    for (const Route& row : table) {
        if (!row.windows.has(window) || !row.numbers.has(number)) continue;
        if (row.when && !row.when(window, number)) continue;
        // For number 13 and a row without a fixed argument, the handler gets 5 when `passed` is 5,
        // and 13 when it is left out.
        const int argument = row.argument != kRoutedNumber ? row.argument
                             : passed != kRoutedNumber     ? passed
                                                           : number;
        if (row.name) note_route(row.name, argument);
        if (row.handler) row.handler(argument);
        return &row;
    }
    return nullptr;
}

Then route_stage(std::span<const Route> table, int window, int number) {
    const Route* taken = route(table, window, number);
    return taken ? taken->then : Then::GoOn;
}
