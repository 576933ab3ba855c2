// Placeholder for the field-label window, until the layout designer builds it; its owner
// replaces this file with the topic's header.
#pragma once

// Opens window 66 "Change Field Label" for the clicked cell.
int BuildFieldEditWnd();
