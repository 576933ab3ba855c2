// Window 54, "Import to Database": the format of the file and the Import button.
#pragma once

// Controls of window 54.
constexpr int kImportButton = 1;
constexpr int kImportCancel = 2;
constexpr int kImportFormatGroup = 3;
constexpr int kImportOwnButton = 4;
constexpr int kImportIifButton = 5;
constexpr int kImportTabButton = 6;
constexpr int kImportUpdateButton = 8;
constexpr int kImportReplaceButton = 9;
constexpr int kImportLocalBox = 10;

// Opens window 54, or brings it forward keeping its settings. Result 0.
int BuildImportWnd();
// A button of window 54. Result 0.
int button_import(int button);
