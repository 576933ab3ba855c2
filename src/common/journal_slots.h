// Slots of the session journal names gSession_A.
//
// The cash-drawer subsystem keeps the names; the journal topic reads and writes the files they
// name (the open session's journal in the active-orders folder).
#pragma once

constexpr int kOpenSessionJournal = 0; // "_session" (or "_session-" + the client ID)
constexpr int kPurchaseJournal = 1;    // "_buy"
constexpr int kTempJournal = 4;        // "Temp"
constexpr int kThisMonthJournal = 5;   // "DB This Month"
constexpr int kDateRangeJournal = 8;   // "DB Date Range"
constexpr int kSessionJournalSlots = 9;
