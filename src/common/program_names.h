// Names the program uses throughout: its list files, the application preference keys, the
// version code and a few fixed texts. Start-up sets the computed ones (the keypad files).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Order index files: sales, purchases.
inline std::array<std::string, 2> g_order_index_file_A = {"DB Sales", "DB Purchases"};
inline std::string gDBOrders = "DB OrderList";              // the order list file
inline std::string gTransjournal_A = "_TransactionJournal"; // the session journal file
inline std::string g_DB_postedorders = "DB Posted Orders";  // the posted orders list
inline std::string g_price = "Price";                       // the price list file
inline std::string gDisplayFile = "DisplayFile.jpg";        // picture of the customer-facing window
inline std::array<std::string, 9> gKeyPad_A; // 1-8 the keypad files "Keypad", "Keypad2"...
inline std::string g_version_code = "2012322"; // the version as a number text
inline std::string g_int4 = "####";            // four-digit number mask
inline std::string g_blank = " ";              // one blank
inline std::string gblank = " ";               // one blank
inline std::string gNIL;                       // the empty text

// Application preference keys.
inline const std::string gBoundsKey = "Bounds";
inline const std::string gPrefsBoundsKey = "PrefBounds";
inline const std::string gTransListBoundsKey = "Transaction List Bounds";
inline const std::string gUserNameKey = "IPADData";
inline const std::string gLastLoginKey = "LastLogin";
inline const std::string gLorvikKey = "Lorvik";
inline const std::string gCompanyNameKey = "Company Name";
inline const std::string gCCAmount = "Amount";

// Sets every global above back to its value at program start.
inline void reset_program_names() {
    g_order_index_file_A = {"DB Sales", "DB Purchases"};
    gDBOrders = "DB OrderList";
    gTransjournal_A = "_TransactionJournal";
    g_DB_postedorders = "DB Posted Orders";
    g_price = "Price";
    gDisplayFile = "DisplayFile.jpg";
    gKeyPad_A = {};
    g_version_code = "2012322";
    g_int4 = "####";
    g_blank = " ";
    gblank = " ";
    gNIL = {};
}
