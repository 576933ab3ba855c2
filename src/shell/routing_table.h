// Routing tables: the rows that send a button press, a key or a dialog event to the handler that
// takes it, by the window it concerns and its number.
//
// A table is walked from the top; the first row whose windows, numbers and condition all match
// takes the event. The walk traces the row's handler by name (note_route) before calling it, so a
// test or a trace sees where an event went even while that handler is still a placeholder. A row
// names its handler once: ROUTE(fn) gives both the traced name and the call.
//
// A row without a name is a step of the routing itself (a small function of the routing file);
// it traces the handlers it reaches on its own. A row without a handler takes the event and does
// nothing with it, which keeps later rows from seeing it.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

// A closed range of numbers (windows, buttons, keys, event kinds).
struct Numbers {
    int first;
    int last;
    constexpr Numbers(int only) : first(only), last(only) {}
    constexpr Numbers(int from, int to) : first(from), last(to) {}
    constexpr bool has(int n) const { return n >= first && n <= last; }
};

constexpr Numbers kEveryWindow{INT_MIN, INT_MAX};
constexpr Numbers kEveryNumber{INT_MIN, INT_MAX};
// The handler receives the routed number itself.
constexpr int kRoutedNumber = INT_MIN;

// What the routing does after a row took the event (stage tables).
enum class Then : uint8_t {
    GoOn,     // the next stage sees the event too
    SkipNext, // the next stage is left out
    Stop,     // the event is done
};

struct Route {
    Numbers windows;               // the window in front (or the window concerned)
    Numbers numbers;               // the button, key or event numbers taken
    const char* name;              // the handler as traced; nullptr for a routing step
    void (*handler)(int argument); // nullptr: taken, nothing done
    int argument = kRoutedNumber;  // a fixed argument in place of the routed number
    Then then = Then::GoOn;        // for stage tables: what follows the row
    bool (*when)(int window, int number) = nullptr; // a further condition; nullptr: always
};

// The row that takes (window, number), traced and handled; nullptr when no row takes it. The
// handler receives the row's fixed argument, else `passed` when given, else the number.
const Route* route(std::span<const Route> table, int window, int number,
                   int passed = kRoutedNumber);
// As route(), for stage tables: what follows, GoOn when no row took the event.
Then route_stage(std::span<const Route> table, int window, int number);

// A row's handler named once: the traced name, and the call with the row's argument.
#define ROUTE(fn) #fn, [](int argument) { (void)fn(argument); }
// The same with the handler's own argument list; `argument` is the row's argument.
#define ROUTE_AS(fn, ...) #fn, []([[maybe_unused]] int argument) { (void)fn(__VA_ARGS__); }
// A step of the routing itself, untraced: it traces what it reaches.
#define STEP(fn) nullptr, [](int argument) { fn(argument); }
// The event is taken and nothing is done.
#define NOTHING nullptr, nullptr
