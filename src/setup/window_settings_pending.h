// Placeholder for the window settings window's controls, until they are built; their owner
// replaces this file with the window settings topic's header.
#pragma once

// Rebuilds and draws the controls of the window settings window 34.
void WindowSettingsButtons();
