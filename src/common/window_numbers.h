// Window numbers.
//
// Every window has a fixed number, which selects the handler of its keys, clicks, redraws and
// buttons; its controls are mostly numbered from window x 100. The state of each number is kept
// in g_windowopen_A (common/front_window.h).
#pragma once

#include <cstdint>

constexpr int32_t kSellingWindow = 1;        // the main selling window (order, home, seating tabs)
constexpr int32_t kItemsWindow = 2;          // item records
constexpr int32_t kContactsWindow = 3;       // contact records
constexpr int32_t kDocumentLayoutWindow = 4; // printed forms and labels being designed
constexpr int32_t kPaymentsWindow = 5;       // "Payments"
constexpr int32_t kPreferencesWindow = 6;    // "Lorvik Preferences"
constexpr int32_t kHomeWindow = 7;           // "Home"
constexpr int32_t kPrintLabelsWindow = 9;    // "Print Labels"
constexpr int32_t kTouchKeySetupWindow = 11; // "TouchKey Setup"
constexpr int32_t kEditFieldWindow = 12;     // marked open while a field's edit or combo box is up
constexpr int32_t kFileMaintenanceWindow = 13; // "File Maintenance"
constexpr int32_t kTouchPadSizeWindow = 14;    // "Change TouchPad": a page's rows and columns
constexpr int32_t kGiftCardEditWindow = 15;    // "Gift Card Maintenance"
constexpr int32_t kFieldSelectorWindow = 17;   // the layout designer's Field Selector
constexpr int32_t kTouchPadWindow = 18;        // "TouchPad"
constexpr int32_t kAddToOrderWindow = 19;      // "Add to Order" ("Enter the Item to Purchase")
constexpr int32_t kListWindow = 20;            // a list window of report columns
constexpr int32_t kItemListWindow = 21;        // the item list
constexpr int32_t kContactListWindow = 22;     // the contact list
constexpr int32_t kMatrixWindow = 23;          // "Matrix": the items sharing a product
constexpr int32_t kReportWindow = 31;          // "Printed Report View"
constexpr int32_t kAddContactWindow = 32;      // "Add New Contact and Start Order"
constexpr int32_t kOrderListWindow = 33;       // the order list
constexpr int32_t kWindowSettingsWindow = 34;  // window, field and colour settings
constexpr int32_t kReconcileWindow = 35;       // "Reconcile the Drawer"
constexpr int32_t kSessionWindow = 36;         // "Session Control" or "Time Clock"
constexpr int32_t kKeyboardWindow = 39;        // the on-screen keyboard
constexpr int32_t kGraphWindow = 40;           // "Graph"; also the report format window
constexpr int32_t kFloatingToolbarWindow = 41; // the floating toolbar
constexpr int32_t kCustomerOrderWindow = 42;   // "Order", the customer-facing order window
constexpr int32_t kLayoutPaletteWindow = 43;   // "Layout", the layout palette
constexpr int32_t kFindWindow = 52;            // find an item, contact or order
constexpr int32_t kPaymentDetailsWindow = 53;  // card details and the authorisation choices
constexpr int32_t kImportWindow = 54;          // "Import to Database"
constexpr int32_t kListSettingsWindow = 56;    // "List Window Settings"
constexpr int32_t kScanIdWindow = 57;          // scanning an item id
constexpr int32_t kAdjustInventoryWindow = 58; // "Adjust Inventory"
constexpr int32_t kBrowserLayoutWindow = 59;   // "Customize Reports"
constexpr int32_t kPasswordWindow = 60;        // employee passwords, one per employee class
constexpr int32_t kReportBrowserWindow = 61;   // "Reports", the report browser
constexpr int32_t kPriceRoundingWindow = 62;   // "Price Rounding Table"
constexpr int32_t kComponentsWindow = 63;      // a kit's components
constexpr int32_t kCardLogWindow = 64;         // the day's card log
constexpr int32_t kAuthorisationWindow = 65;   // log-on, "Manager Authentication"
constexpr int32_t kFieldLabelWindow = 66;      // a field's label in layout mode
constexpr int32_t kSerialNumberWindow = 67;    // serial numbers of a line
constexpr int32_t kOptionsWindow = 68;         // item, contact or order options
constexpr int32_t kDimmedBackdropWindow = 69;  // half-transparent backdrop under dialogs
constexpr int32_t kDesktopWindow = 70;         // the full-screen desktop window (preference 141)
constexpr int32_t kGiftCardsWindow = 87;       // gift-card look-up
constexpr int32_t kSpecialPricingWindow = 89;  // "Special Item Sale Pricing"
constexpr int32_t kAssignPrintersWindow = 99;  // printer assignment
constexpr int32_t kUploadWindow = 112;         // "Report Upload"
constexpr int32_t kProgressWindow = 121;       // "Progress"
constexpr int32_t kFirstSheetWindow = 122;     // sheet windows 122-124
constexpr int32_t kLastSheetWindow = 124;
constexpr int32_t kNoYesAlertWindow = 123;      // "Alert Window", made hidden with the item window
constexpr int32_t kHelpInfoWindow = 161;        // "Help Information"
constexpr int32_t kContactDocumentWindow = 172; // a contact's "Information Document"
constexpr int32_t kItemDocumentWindow = 173;    // an item's "Information Document"
constexpr int32_t kOtherDocumentWindow = 174;   // an order's or another tab's document
constexpr int32_t kMessageWindow = 163;         // the fading message window beside a window
constexpr int32_t kNoticeWindow = 199;          // the borderless temporary notice
constexpr int32_t kWebWindow = 200;             // the in-program web page
constexpr int32_t kLayoutScaleWindow = 290;     // scaling a layout
constexpr int32_t kBackdropWindow = 1000;       // the full-screen grey backdrop below the menu bar
constexpr int32_t kCardResultsWindow = 2333;    // "Credit Card Results"
