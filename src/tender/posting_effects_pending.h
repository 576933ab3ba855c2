// Placeholders for the posting effects and windows that later work builds (stock and items,
// contact history, the payment details window, seating, the card client's window); their owner
// replaces this file with the topic's header.
#pragma once

#include <cstdint>

// Posts stock, dates, points, components and gift cards of the order line by line.
int process_the_order();
// Writes the order (mode 1) or a payment (mode 2) into the customer's history.
int record_contact_order(int16_t mode);
// Opens the payment details window 53 for the payment being made.
int BuildwPaymentInfo();
// Frees the order's table in table service.
int remove_fromlocation();
// Reports or posts the card authorisation result of the card client route.
int handle_credit_window();
