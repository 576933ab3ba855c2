// Preference numbers: the entries of the preference table g_pref_A / g_prefstring_A
// (storage/preferences.h).
//
// Preference N is entry N of the "Preferences" list file and the id of its control in the
// preferences window. Entries marked "station" are station-local: in multi-user mode the station's
// "LocalPreferences" overrides them. Numbers not named here are not settings.
#pragma once

// Company.
constexpr int kPrefCompanyName =
    10; // printed in headers; its first eight letters pick client modes
constexpr int kPrefAddress1 = 11;
constexpr int kPrefAddress2 = 12;
constexpr int kPrefCity = 13;
constexpr int kPrefState = 14;
constexpr int kPrefPostalCode = 15;
constexpr int kPrefCountry = 16;
constexpr int kPrefPhone = 17;
constexpr int kPrefEmail = 18;
constexpr int kPrefFax = 21;
constexpr int kPrefMultiUser = 49;       // multi-user mode: station preferences and folders
constexpr int kPrefReportUploading = 69; // day-end reports uploaded to text 137 (station)
constexpr int kPrefStoreId = 108;        // part of export and day-end report file names
constexpr int kPrefDownloadUrl = 110;    // address of the general download
constexpr int kPrefStoreUrl = 111;       // the shop's web address; stored only
constexpr int kPrefClientId = 127;       // station identifier; names the session journal (station)
constexpr int kPrefUploadAccount = 135;  // user name of the upload account
constexpr int kPrefUploadPassword = 136; // kept in the credential store, never in the file
constexpr int kPrefUploadUrl = 137;      // address reports and files are uploaded to
constexpr int kPrefCompanyLogo = 185;    // file name of the company logo in the icon folder

// Taxes and orders.
constexpr int kPrefTax1Rate = 19; // stored as a fraction (8.25 % as 0.0825)
constexpr int kPrefTax2Rate = 20;
constexpr int kPrefVirtualKeyboard = 32;  // the on-screen keyboard opens with its windows (station)
constexpr int kPrefCardProcessor = 33;    // card processing on; enables 142 (station)
constexpr int kPrefSplashAfterSale = 34;  // the home tab after a completed sale (station)
constexpr int kPrefCombineItems = 35;     // equal items on one order line (station)
constexpr int kPrefAskQuantity = 36;      // ask for a quantity when selling (station)
constexpr int kPrefAnonymousContact = 37; // new orders use the walk-in contact (station)
constexpr int kPrefFullScreenOrder = 40;  // the order window fills the screen (station)
constexpr int kPrefNoCardInfo = 51;       // card payments without card details (station)
constexpr int kPrefTax1Name = 54;
constexpr int kPrefTax2Name = 55;
constexpr int kPrefSalesOrderPrefix = 56;
constexpr int kPrefStartSalesNumber = 57; // added to the sales order counter
constexpr int kPrefPurchaseOrderPrefix = 58;
constexpr int kPrefStartPurchaseNumber = 59; // added to the purchase order counter
constexpr int kPrefDefaultOrderType = 60;
constexpr int kPrefAddItemsByScan = 62; // typed or scanned item ids add items
constexpr int kPrefTaxLevel = 68;       // tax level of new taxable items; tax-inclusive modes
constexpr int kPrefTax1Account = 79;
constexpr int kPrefTax2Account = 80;
constexpr int kPrefConfirmationSound = 99;  // a sound while adding items; enables 154 (station)
constexpr int kPrefConfirmPrice = 100;      // confirm prices when adding items (station)
constexpr int kPrefRemoteOrders = 112;      // tablet orders are polled (station)
constexpr int kPrefDebitPin = 132;          // debit payments with a PIN are offered
constexpr int kPrefNoReturnInPayment = 139; // Return does nothing in the payment window
constexpr int kPrefPreAuthorisations = 140; // card pre-authorisations (table service only)
constexpr int kPrefCardProcessorKind = 142; // 2 the card client application, 4 the USB reader
constexpr int kPrefSoundType = 154;         // the confirmation sound (station)
constexpr int kPrefChooseLocation = 168;    // new orders ask for a table (station)
constexpr int kPrefTips = 169;              // tips taken and reported (station)
constexpr int kPrefPriceInCents = 174;      // a typed amount without a point is cents (station)
constexpr int kPrefSendToInProcess = 175;   // sent orders listed as in process (station)
constexpr int kPrefSecureOrders = 188;   // showing another order asks for authorisation (station)
constexpr int kPrefWebStoreOrders = 190; // web-store orders are polled (station)
constexpr int kPrefWebStorePoll = 191;   // web-store poll interval, items 1-12 (station)

// Items.
constexpr int kPrefSuppressZeroAmounts = 26; // zero money in item fields shown empty
constexpr int kPrefTaxableByDefault = 28;    // new items get tax level 68
constexpr int kPrefAlwaysOne = 29;           // forced to "1" on loading (station)
constexpr int kPrefSellUnknownItems = 30;    // stored only (station)
constexpr int kPrefInventoryByDefault = 31;  // new items are of type "Inventory"
constexpr int kPrefItemPrefix = 64;
constexpr int kPrefItemIdIncrement = 65;
constexpr int kPrefFirstPriceRounding = 114; // 114-123: the price rounding table
constexpr int kPrefLastPriceRounding = 123;
constexpr int kPrefDefaultItemOptions = 134;
constexpr int kPrefDefaultItemId = 164;  // "GM" when empty
constexpr int kPrefPrinter3Filter = 165; // remote print filters (table service only)
constexpr int kPrefPrinter4Filter = 166;
constexpr int kPrefPrinter5Filter = 167;
constexpr int kPrefNoNegativeStock = 181; // stock never goes below zero (station)
constexpr int kPrefDefaultLabel = 184;    // label sheet format (station)

// Contacts.
constexpr int kPrefNoAnonymousHistory = 27; // no history for sales to the walk-in contact
constexpr int kPrefEmployeePassword = 66;   // clerk log-on asks for the password
constexpr int kPrefContactPrefix = 72;
constexpr int kPrefContactSuffix = 73;
constexpr int kPrefContactTaxLevel = 76;  // a new contact's tax level is this less 1
constexpr int kPrefContactDiscount = 77;  // a new contact's discount
constexpr int kPrefGiftCardProgram = 143; // 2 the in-house programme
constexpr int kPrefGiftCardMinDigits = 155;
constexpr int kPrefGiftCardMinAmount = 156;
constexpr int kPrefGiftCardMaxAmount = 157;
constexpr int kPrefRedeemPointValue = 159;
constexpr int kPrefDollarPointValue = 160;
constexpr int kPrefRequireLogOn = 162; // a clerk must log on before selling
constexpr int kPrefRedeemThreshold = 170;
constexpr int kPrefCollectInfo = 172;          // stored only (station)
constexpr int kPrefCollectInfoText = 173;      // stored only (station)
constexpr int kPrefLogEmployees = 177;         // log-on and log-off in the day journal (station)
constexpr int kPrefClerkSwipeStartsSale = 179; // a clerk's card swipe starts a sale (station)

// Printing and devices.
constexpr int kPrefDisplayPole = 38;          // a display pole is attached; enables 71 (station)
constexpr int kPrefReceiptWhenPosting = 50;   // posting a sale requests the receipt (station)
constexpr int kPrefAutoPrintWhenPosting = 52; // posting an order prints it (station)
constexpr int kPrefReceiptPrinter = 63;       // receipt-printer kind (station)
constexpr int kPrefCashDrawer = 70;           // drawer-kick code (station)
constexpr int kPrefSerialPort = 71;           // stored only (station)
constexpr int kPrefReceiptFormat = 78;        // print form of receipts (station)
constexpr int kPrefReceiptLogo = 81;          // file name of the receipt logo
constexpr int kPrefLabelTopMargin = 82;       // set by the label setup (station)
constexpr int kPrefLabelLeftMargin = 83;      // (station)
constexpr int kPrefReceiptMessage1 = 84;      // (station)
constexpr int kPrefReceiptMessage2 = 85;      // (station)
constexpr int kPrefPoleMessage = 89;          // the display pole's greeting (station)
constexpr int kPrefCardTerms = 106;           // printed with the card signature (station)
constexpr int kPrefReportPrinter = 133;  // 1: reports on printer 0, "DB Report_layout1" (station)
constexpr int kPrefPrinterCounts = 176;  // printer counts in the journal (station)
constexpr int kPrefReceiptCopies = 187;  // (station)
constexpr int kPrefSecureReceipts = 189; // stored only (station)

// Security.
constexpr int kPrefFirstRolePassword = 91;  // 91-96: master, administrator, manager, clerk,
constexpr int kPrefLastRolePassword = 96;   // trainee and restricted passwords
constexpr int kPrefSecurity = 97;           // password security on
constexpr int kPrefLayoutModeSecurity = 98; // layout mode needs a password
constexpr int kPrefLogDatabaseEdits = 183;  // (station)

// General.
constexpr int kPrefSmallListWindows = 39;    // (station)
constexpr int kPrefGradientBackgrounds = 42; // (station)
constexpr int kPrefCenterWindows = 45;       // windows open centred (station)
constexpr int kPrefHelpTags = 46;            // help tags over fields and controls (station)
constexpr int kPrefVoiceFeedback = 48;       // spoken feedback on (station)
constexpr int kPrefAutoIndex = 53;           // "Auto-Index at startup" (station)
constexpr int kPrefThreeDecimals = 90;       // money with three decimals
constexpr int kPrefDefaultLayout = 101;      // screen layout file 1-5 (station)
constexpr int kPrefCurrencySymbol = 102;
constexpr int kPrefCheckForUpdates = 104;
constexpr int kPrefNoVoice = 105;               // no speech at all, whatever 48 says (station)
constexpr int kPrefDefaultShelf = 113;          // the touch-key shelf shown first
constexpr int kPrefInstallDate = 125;           // a date; the loader fills in today's when empty
constexpr int kPrefHideEmptyFields = 126;       // (station)
constexpr int kPrefTouchPadInOrder = 129;       // the order window shows the touch keys (station)
constexpr int kPrefOldVersion = 130;            // read by the previous-version import
constexpr int kPrefRegion = 131;                // 3, 4: own denominations; 6, 8: no decimals
constexpr int kPrefDesktopWindow = 141;         // the full-screen desktop window 70 (station)
constexpr int kPrefTouchPadColumns = 150;       // (station)
constexpr int kPrefTouchPadRows = 151;          // (station)
constexpr int kPrefToolbarType = 152;           // 1 none, 2 and 3 the orientations (station)
constexpr int kPrefConfirmQuit = 153;           // quitting asks for confirmation (station)
constexpr int kPrefAutoAdjustOrderLayout = 158; // anchored cells follow the window size
constexpr int kPrefToolbarIcons = 163;          // icon style 1-4 (station)
constexpr int kPrefBackdrop = 171;        // dialogs over the half-transparent backdrop (station)
constexpr int kPrefVersion = 178;         // the program's version, rewritten on every save
constexpr int kPrefAlwaysZero = 180;      // a check box that does not exist: saved as 0 (station)
constexpr int kPrefListFontSize = 182;    // (station)
constexpr int kPrefArrowKeysScroll = 192; // arrow keys scroll the order lines (station)
constexpr int kPrefHelperApplications = 193; // named files open in their applications (station)
constexpr int kPrefRecordToolbars = 194;     // item and contact windows show toolbars (station)
constexpr int kPrefNoWindowResizing = 195;   // (station)
constexpr int kPrefOrderToolbar = 196;       // the order window shows its toolbar (station)

// The table's extent: numbers 1-499 are loaded; the window saves 1-399.
constexpr int kLastPreference = 499;
constexpr int kLastSavedPreference = 399;

// The station file's entry past the preferences that holds the station's id (never loaded into
// the table).
constexpr int kStationIdEntry = 500;
