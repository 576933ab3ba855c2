// Changing a field label in layout mode: the floating window 66 "Change Field Label" for the
// clicked cell. The new label lives in memory until the palette's Save or Done writes the names.
#pragma once

constexpr int kFieldLabelEdit = 6602;
constexpr int kFieldLabelChange = 6600;
constexpr int kFieldLabelDone = 6601;

// Opens window 66 for g_lastcell (data layer gAT or control layer gAT + 10); returns 0.
int BuildFieldEditWnd();
// 6600 "Change" applies the label, 6601 "Done" closes the window; returns 0.
int button_fieldedit(int button);
