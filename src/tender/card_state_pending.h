// Placeholder for clearing the card state before the payment window opens, until the card
// processing builds it; its owner replaces this file with the topic's header.
#pragma once

// Clears the card processing state (mode 1: before a new payment).
int clearallmercurydata(int mode);
