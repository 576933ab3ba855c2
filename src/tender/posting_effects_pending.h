// Placeholders for the windows and effects that later work builds (the payment details window,
// seating, the card client's window); their owner replaces this file with the topic's header.
#pragma once

#include <cstdint>

// Opens the payment details window 53 for the payment being made.
int BuildwPaymentInfo();
// Frees the order's table in table service.
int remove_fromlocation();
// Reports or posts the card authorisation result of the card client route.
int handle_credit_window();
