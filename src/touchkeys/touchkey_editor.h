// The touch-key editor, window 11 "TouchKey Setup": one key of the keypad file shown field by
// field, filled from its item on request, given a type, colours, a picture and a category, moved
// and copied, and stored back into list 8 and the keypad file.
//
// The editor works on the key entry g_modify_touchpad. Storing a key joins its 30 TAB-ended
// fields below 250 characters (the longest of fields 2, 17 and 24 is cut from its end first; a key
// still too long is not stored and the editor says why). After Paste or Place the editor holds no
// key (entry 0) and stores nothing until it is aimed at another key.
#pragma once

#include <cstdint>
#include <string>

// Control numbers of window 11.
constexpr int kTKOkButton = 11000;
constexpr int kTKCancelButton = 11001;
constexpr int kTKIdLabel = 11005;       // "Item ID" or "Category"
constexpr int kTKQuantityLabel = 11022; // "TK Qty " or "Cat # "
constexpr int kTKIdField = 11037;       // key field 1
constexpr int kTKDescriptionField = 11038;
constexpr int kTKPrice1Field = 11039; // 11039-11042 prices 1-4, 11043 account, 11044 tax code
constexpr int kTKDepartmentField = 11049;
constexpr int kTKVoiceField = 11053;
constexpr int kTKQuantityField = 11054; // field 18: quantity or category page
constexpr int kTKPictureField = 11058;
constexpr int kTKGroupField = 11059;
constexpr int kTKOptionsField = 11060;
constexpr int kTKClearButton = 11069;
constexpr int kTKCategoryList = 11071;
constexpr int kTKLookupButton = 11072; // "Lookup", "Update" on a category key
constexpr int kTKNextButton = 11077;
constexpr int kTKPreviousButton = 11078;
constexpr int kTKListButton = 11081;
constexpr int kTKPictureButton = 11083;
constexpr int kTKTypePopup = 11084;
constexpr int kTKMoveButton = 11085; // "Move", "Place" while a move is pending
constexpr int kTKCopyButton = 11086;
constexpr int kTKPasteButton = 11087;
constexpr int kTKNotAvailableBox = 11088;
constexpr int kTKColorPopup = 11089;
constexpr int kTKTextColorPopup = 11090;

// The text of a key too long to be stored.
inline const std::string kTouchKeyTooLong = "This TouchKey is too long to save: shorten its texts.";

// Opens window 11 on the key touched last (show 1 visible, 0 built hidden). Result 0.
int EditTouchKey(int16_t show);
// The buttons of window 11 (and 11072 from the item list, 11083 from the key menu). Result 0.
int ButtonTouchKeySetup(int button);
// Stores the editor into list 8 without saving the file (mode 1 the fields, 2 an empty key).
// Result 0, or 1 when the key was too long to store.
int get_tp_contents(int16_t mode);
// Fills the editor from the item named in field 11037 (mode 0). Result 0.
int update_kp_item(int16_t mode);
// OK (mode 1) and Clear (mode 2). Result 0.
int dbDone(int16_t mode);
// Cancel. Result 0.
int dbCancel();
// Field 21 of the key in the field buffer from the font chosen in the font panel. Result 0.
int SetTKFont();
// Command 314: stores the key and moves the editor to the next one. Result 0.
int next_touch_key();
