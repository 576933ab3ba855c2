// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

// Performs a button of the layout palette (4300-4325).
void buttonsLayout(int button);
