// Command numbers: the menus, their items, and the internal commands that code queues.
//
// A command is the pair (number, item) of the command queue (common/command_queue.h). A menu
// choice is (menu number, item) with items counted from 1, separators included, so an item
// number is the item's position in its menu. Internal commands use numbers that no menu uses
// and mostly leave the item at 0. The dispatcher's case labels keep the bare numbers, each with
// a comment naming it; everywhere else code names the command through these constants.
#pragma once

#include <cstdint>

// --- menus ---------------------------------------------------------------------------------

constexpr int16_t kFileMenu = 1;
constexpr int16_t kEditMenu = 2;
constexpr int16_t kCommandMenu = 3;
constexpr int16_t kDocumentMenu = 4;
constexpr int16_t kDatabaseMenu = 5;
constexpr int16_t kLayoutMenu = 100;             // submenu of Document 10
constexpr int16_t kAttributesMenu = 105;         // filled by buildfieldmenu
constexpr int16_t kSettingsMenu = 110;           // filled by buildfieldmenu
constexpr int16_t kFieldListMenu = 111;          // the fields of a layout layer
constexpr int16_t kControlListMenu = 112;        // the controls of a layout layer
constexpr int16_t kUtilitiesMenu = 113;          // submenu of File 8
constexpr int16_t kSpecialMenu = 124;            // submenu of Command 26
constexpr int16_t kApplicationMenu = 254;        // its first item is About
constexpr int16_t kHelpMenu = -16490;            // the desktop's Help menu
constexpr int16_t kLayoutBackgroundMenu = 1000;  // contextual: a layout window's background
constexpr int16_t kDataFieldMenu = 1001;         // contextual: a data field
constexpr int16_t kControlButtonMenu = 1002;     // contextual: a control button
constexpr int16_t kFieldValueMenu = 1004;        // contextual: a field's value
constexpr int16_t kTouchKeyMenu = 1007;          // contextual: a touch key
constexpr int16_t kRecordHistoryMenu = 1100;     // record history
constexpr int16_t kPaletteSizeMenu = 1102;       // pop-up: the layout palette's Size
constexpr int16_t kPaletteStyleMenu = 1103;      // pop-up: the layout palette's Style
constexpr int16_t kPaletteColorMenu = 1104;      // pop-up: the layout palette's Colour
constexpr int16_t kPaletteFontMenu = 1101;       // the designer's font menu (no palette pop-up)
constexpr int16_t kPaletteAttributesMenu = 1105; // pop-up: the layout palette's Attributes
constexpr int16_t kPaletteCellMenu = 1110;       // pop-up: the layout palette's Settings
constexpr int16_t kSearchTypeMenu = 1121;        // pop-up: item n is the browser's search type n
constexpr int16_t kSearchColumnMenu = 1122;      // pop-up: the browser's search column
constexpr int16_t kReportNameMenu = 1123;        // pop-up: the report names
constexpr int16_t kReportMenuEntries = 19;       // its items: report base + 1 .. base + 19
constexpr int16_t kReportKindMenu = 1124;        // pop-up: the report kinds
constexpr int16_t kDateRangeMenu = 1125;         // pop-up: the report date ranges
constexpr int16_t kShelfMenu = 1126;             // pop-up: the touch-key shelves
constexpr int16_t kInterfaceMenu = 1127;         // pop-up: the screen layouts
constexpr int16_t kTouchKeyTypeMenu = 513;       // pop-up: item n is touch-key type n
constexpr int16_t kTouchKeyColorMenu = 520;      // pop-up: item n is touch-key colour n - 1

// --- menu items ----------------------------------------------------------------------------

// File (1).
constexpr int16_t kFileNew = 1;
constexpr int16_t kFileOpen = 2;
constexpr int16_t kFileClose = 3;
constexpr int16_t kFileSave = 5;
constexpr int16_t kFileSaveAs = 6;
constexpr int16_t kFilePrintLabels = 9;
constexpr int16_t kFileAssignPrinters = 11;
constexpr int16_t kFilePrint = 12;
constexpr int16_t kFilePrintToPrinter2 = 13;
constexpr int16_t kFileQuit = 15;

// Edit (2).
constexpr int16_t kEditUndo = 1;
constexpr int16_t kEditRedo = 2;
constexpr int16_t kEditCut = 4;
constexpr int16_t kEditCopy = 5;
constexpr int16_t kEditPaste = 6;
constexpr int16_t kEditSelectAll = 8;
constexpr int16_t kEditEditMode = 9;
constexpr int16_t kEditEditData = 10;
constexpr int16_t kEditDeleteRecord = 11;
constexpr int16_t kEditDeleteField = 12;
constexpr int16_t kEditAddRecord = 14;
constexpr int16_t kEditDuplicateRecord = 15;
constexpr int16_t kEditFieldList = 16;
constexpr int16_t kEditReturnOrder = 17;
constexpr int16_t kEditPreferences = 18;

// Command (3).
constexpr int16_t kCommandReportBrowser = 1;
constexpr int16_t kCommandListView = 2;
constexpr int16_t kCommandFind = 4;
constexpr int16_t kCommandGlobalFind = 5;
constexpr int16_t kCommandNewOrder = 7;
constexpr int16_t kCommandAssignContact = 8;
constexpr int16_t kCommandDeleteLastItem = 9;
constexpr int16_t kCommandShowOrder = 10;
constexpr int16_t kCommandAddItemsToOrder = 12;
constexpr int16_t kCommandAddItemsFromList = 13;
constexpr int16_t kCommandPayments = 14;
constexpr int16_t kCommandFinishOrder = 15; // "Finish the Order [ Check Out ]"
constexpr int16_t kCommandTransactionHistory = 17;
constexpr int16_t kCommandRefresh = 19;
constexpr int16_t kCommandAdjustInventory = 21;
constexpr int16_t kCommandOpenCashDrawer = 23;
constexpr int16_t kCommandSnapBack = 25;
constexpr int16_t kCommandAddPicture = 27;

// Document (4).
constexpr int16_t kDocumentOptions = 1;
constexpr int16_t kDocumentAdjustLayoutSize = 2;
constexpr int16_t kDocumentPictureDocument = 4;
constexpr int16_t kDocumentTextDocument = 5;
constexpr int16_t kDocumentToggleWindowToolbar = 7;
constexpr int16_t kDocumentRemoveToolbar = 8;
constexpr int16_t kDocumentShowFonts = 12;
constexpr int16_t kDocumentShowHelpTags = 13;
constexpr int16_t kDocumentLockFields = 14;
constexpr int16_t kDocumentOutlineFields = 15;
constexpr int16_t kDocumentWindowSettings = 16;

// Database (5).
constexpr int16_t kDatabaseSales = 1;
constexpr int16_t kDatabasePurchases = 2;
constexpr int16_t kDatabaseContacts = 4;
constexpr int16_t kDatabaseItems = 5;
constexpr int16_t kDatabaseSalesGraph = 7;
constexpr int16_t kDatabaseTimeClock = 9;
constexpr int16_t kDatabaseSpecialPricing = 11;
constexpr int16_t kDatabaseSessionReports = 12;
constexpr int16_t kDatabaseHomeWindow = 14;
constexpr int16_t kDatabaseCardProcessing = 16;
constexpr int16_t kDatabaseSessionControl = 18;

// Layout (100).
constexpr int16_t kLayoutViewMode = 1;
constexpr int16_t kLayoutLayoutMode = 2;
constexpr int16_t kLayoutDebug = 3;
constexpr int16_t kLayoutCustomizeReports = 4;
constexpr int16_t kLayoutSaveWindowPositions = 6;
constexpr int16_t kLayoutViewPrintedLayout = 8;
constexpr int16_t kLayoutViewLabelLayout = 9;
constexpr int16_t kLayoutSetFieldTabOrder = 11;
constexpr int16_t kLayoutDefault = 13;
constexpr int16_t kLayoutLayout2 = 14;
constexpr int16_t kLayoutLayout3 = 15;
constexpr int16_t kLayoutChangeColorThemes = 17;
constexpr int16_t kLayoutSetAllFields = 18;
constexpr int16_t kLayoutSetAllControls = 19;
constexpr int16_t kLayoutFirstPrintForm = 21; // items 21-28: print forms 1-8
constexpr int16_t kLayoutSaveToAllLayouts = 30;
constexpr int16_t kLayoutCopyToOthers = 31;
constexpr int16_t kLayoutBackupLayout = 32;
constexpr int16_t kLayoutDownloadLayout = 33;

// Utilities (113).
constexpr int16_t kUtilitiesImport = 1;
constexpr int16_t kUtilitiesExport = 2;
constexpr int16_t kUtilitiesRebuildAll = 4;
constexpr int16_t kUtilitiesSort = 5;
constexpr int16_t kUtilitiesRebuildThis = 6;
constexpr int16_t kUtilitiesFileMaintenance = 8;
constexpr int16_t kUtilitiesPrinterAdministration = 9;
constexpr int16_t kUtilitiesSecuritySetup = 11;
constexpr int16_t kUtilitiesAuthorisedSetup = 12; // hidden: replayed after an authorisation

// Special (124).
constexpr int16_t kSpecialCompressOrders = 1;
constexpr int16_t kSpecialHideOrder = 2;
constexpr int16_t kSpecialPlaceAsKitDetail = 4;
constexpr int16_t kSpecialRebuildSessionFile = 6;
constexpr int16_t kSpecialUploadSessionReport = 8;
constexpr int16_t kSpecialRemoteItemUpdate = 9;
constexpr int16_t kSpecialCheckOnlineOrders = 11;
constexpr int16_t kSpecialImportDatabase = 13;

// Contextual menu of a layout window's background (1000).
constexpr int16_t kContextEnableEditMode = 2;
constexpr int16_t kContextDropDownList = 3; // the field's drop-down list request

// --- internal commands ---------------------------------------------------------------------

constexpr int16_t kNoCommand = 0;                    // the empty queue
constexpr int16_t kCardSwipedCommand = 225;          // a card swipe read in the payment window
constexpr int16_t kRebuildAllCommand = 230;          // rebuild the item and contact lists
constexpr int16_t kRebuildActiveCommand = 232;       // progress sheet, then rebuild the active list
constexpr int16_t kRescanActiveListCommand = 233;    // the active table's folder rescanned
constexpr int16_t kAssignChosenContactCommand = 234; // the chosen contact goes into the order
constexpr int16_t kSortCommand = 235;                // sort the active list
constexpr int16_t kFileMaintenanceCommand = 236;     // continue into file maintenance
constexpr int16_t kSaveOrderRecordCommand = 237;     // stamp and save the open order
constexpr int16_t kOpenCashDrawerCommand = 239;      // kick the cash drawer
constexpr int16_t kAfterImportCommand = 253;         // items tab and list rebuilt after an import
constexpr int16_t kClerkSwipeNewOrderCommand = 262;  // a clerk's card swiped on the home tab
constexpr int16_t kRebuildReportCommand = 260;       // rebuild the report window, run the report
constexpr int16_t kOnScreenKeyboardCommand = 275;    // show the on-screen keyboard
constexpr int16_t kEnterPaymentCommand = 279;        // the balance into the payment amount
constexpr int16_t kDropDownListCommand = 276;        // drop-down list of the last clicked field
constexpr int16_t kSessionReportCommand = 281;       // report browser on the current session
constexpr int16_t kUploadSessionReportCommand = 283; // the session report for uploading
constexpr int16_t kEndOfDayUploadCommand = 284;      // the end-of-day upload
constexpr int16_t kListFinishOrderCommand = 297;     // hide the backdrop and check out
constexpr int16_t kTouchPadSizeCommand = 309;        // the touch-pad size window 14
constexpr int16_t kNewTouchPadCommand = 313;         // a new, empty touch pad
constexpr int16_t kNextTouchKeyCommand = 314;        // the next key of the touch-key setup
constexpr int16_t kApplyTouchPadLayoutCommand = 320; // the touch-pad layout onto every page
constexpr int16_t kKitFromAddItemCommand = 316;      // a kit chosen in the add-item window
constexpr int16_t kKitToOrderCommand = 317;          // a kit sold: its lines into the order
constexpr int16_t kSessionWindowCommand = 318;       // save the order, then the session window
constexpr int16_t kClearSpecialPricesCommand = 343;  // "Clear All Special Prices" confirmed
constexpr int16_t kSaveSpecialPricesCommand = 344;   // "Save all Special Prices" confirmed
constexpr int16_t kAddItemsWindowCommand = 408;      // open the add-item entry (scan or keyboard)
constexpr int16_t kCloseAllWindowsCommand = 424;     // close every window but the backdrop
constexpr int16_t kShowOrderCommand = 606;           // show the order and its item entry
constexpr int16_t kPrintSequenceCommand = 615;       // the next step of a print sequence
constexpr int16_t kResizeOrderWindowCommand = 619;   // lay the selling window out after a resize
constexpr int16_t kReportExportCommand = 850;        // export (and upload) the report
constexpr int16_t kKioskSalesCommand = 2311;         // the kiosk's sales, no session log-on step
constexpr int16_t kKioskReportCommand = 3000;        // the kiosk export of report 41
constexpr int16_t kEndOfDayCommand = 3004;           // end of day: close the session, then home
constexpr int16_t kSessionSheetOkCommand = 3005;     // OK of the session-close sheet (kind 1002)
constexpr int16_t kCloseSessionCommand = 3006;       // close the session
constexpr int16_t kAuthorisedLogOnCommand = 4103;    // log-on authorised on an open session
constexpr int16_t kSheetDefaultCommand = 5000;       // default button of a sheet with a function
constexpr int16_t kStoreComponentsCommand = 6004;    // the item's component list, window 63
constexpr int16_t kSheetOtherCommand = 5001;         // other button of such a sheet
constexpr int16_t kCompanySetupCommand = 5011;       // the company-setup sheet
constexpr int16_t kAddLineCommand = 6055;            // open the item entry cell after a new line
constexpr int16_t kAddFromItemListCommand = 15003;   // add the chosen item of the item list
constexpr int16_t kWindowMovedCommand = 15007;       // redraw after a window moved
constexpr int16_t kLeftArrowCommand = 15011;         // end the edit, then the left-arrow key
constexpr int16_t kRightArrowCommand = 15012;        // end the edit, then the right-arrow key
constexpr int16_t kToolbarSearchCommand = 15013;     // search for the toolbar search text
constexpr int16_t kListAllItemsCommand = 15017;      // the item list, unfiltered
constexpr int16_t kListAllContactsCommand = 15018;   // the contact list, unfiltered
constexpr int16_t kDoubleClickRedrawCommand = 15900; // redraw before carrying out a double-click
constexpr int16_t kDoubleClickFieldCommand = 15901;  // carry out the double-click on g_lastcell
constexpr int16_t kReturnTypedCommand = 16000;       // Return or Enter typed in a text field
constexpr int16_t kPreferencesDoneCommand = 16001;   // Return typed in the preferences window
constexpr int16_t kSalesDayChangedCommand = 17100;   // the business day has changed
constexpr int16_t kSalesDayConfirmedCommand = 17101; // its sheet confirmed: close the old session
constexpr int16_t kToolbarZoomCommand = 19000;       // zoom the floating toolbar
constexpr int16_t kShowDataListCommand = 19002;      // the list of the active tab
constexpr int16_t kChooseContactCommand = 19003;     // a contact chosen for the order
constexpr int16_t kShowMatrixCommand = 19200;        // the Matrix window of the current item
constexpr int16_t kStartupCommand = 31006;           // start-up completion
constexpr int16_t kTouchKeyNewOrderCommand = 280; // a touch key with no order: new order, key again
constexpr int16_t kFastPayCommand = 285;          // pay the order in cash with g_tp_price
constexpr int16_t kSeatingTabCommand = 286;       // save the order, show the table seating tab
constexpr int16_t kClerkOnlyCommand = 291;        // only the clerk list: "Select Clerk"
constexpr int16_t kBrowserRerunCommand = 301;     // the report window runs its report again
constexpr int16_t kContactNewOrderCommand = 306;  // a new order for the contact shown
constexpr int16_t kSnapBackCommand = 307;         // back to the order noted to come back to
constexpr int16_t kSerialNumbersCommand = 308;    // serial numbers follow for the item shown
constexpr int16_t kSalesTransactionsCommand = 310;     // report window: "Sales Transactions"
constexpr int16_t kPurchaseOrdersViewCommand = 311;    // report window: the purchase orders
constexpr int16_t kSessionJournalViewCommand = 312;    // report window: the session's journal
constexpr int16_t kBrowserButton23Command = 315;       // the report window's button 23
constexpr int16_t kBrowserKeyCommand = 336;            // the report window's key 133
constexpr int16_t kGiftCardEditCommand = 341;          // the gift-card maintenance window
constexpr int16_t kItemOptionsCommand = 342;           // the Options window of the tab's record
constexpr int16_t kDeferredAuthorisationCommand = 350; // the authorisation window, once edits end
constexpr int16_t kSelectClerkCommand = 423;           // the "Select Clerk" menu
constexpr int16_t kRedrawTouchPadCommand = 503;        // redraw the TouchPad window 18
constexpr int16_t kRedrawSellingCommand = 504;         // redraw through control 69
constexpr int16_t kRecordPictureCommand = 505;         // a picture for the item or contact shown

// Queued by buttons, menus and print steps.
constexpr int16_t kPickCustomerCommand = 229;        // pick the order's customer
constexpr int16_t kEditTouchKeyCommand = 242;        // edit the touch key clicked
constexpr int16_t kPrintLabelsCommand = 243;         // the label window's Print button and Return
constexpr int16_t kLabelWindowControlsCommand = 247; // the label window's controls
constexpr int16_t kFieldEditWindowCommand = 273;     // the field-edit window of the clicked cell
constexpr int16_t kAskForItemCommand = 274;          // ask for the item to sell
constexpr int16_t kQuitFromHomeCommand = 277; // File > Open on the home window: quit once started
constexpr int16_t kLabelsDoneCommand = 304;   // back from the label window: nothing more to do
constexpr int16_t kPrintForm4Printer2Command = 610; // print form 4 on the first remote printer
constexpr int16_t kPrintForm6Printer3Command = 613; // print form 6 on printer 3
constexpr int16_t kPrintForm7Printer4Command = 614; // print form 7 on printer 4
constexpr int16_t kPrintTipReceiptCommand = 616;    // print form 8, the tip receipt
constexpr int16_t kPrintOrderFirstCommand = 617;    // the print sequence from its start
constexpr int16_t kNewOrderEntryCommand = 618;      // the new order's item entry (and keyboard)
constexpr int16_t kPrintThenHomeCommand = 625;      // print, then the home tab and customer display
constexpr int16_t kGiftCardReplyCommand = 31004;    // the gateway's reply for window 19 has arrived
constexpr int16_t kItemNotFoundCommand = 608;       // the item list for an id not found
constexpr int16_t kContactNotFoundCommand = 609;    // the contact list for an id not found

// The report window's queued commands and items.
constexpr int16_t kDrawerReconcileCommand = 250; // "DB Payments" read, the drawer reconciliation
constexpr int16_t kCommandCloseSessionItem = 18; // Command (3) item 18: close the session
