// The main loop's autosave stamp; it is defined with the shell's globals.
#pragma once

#include "shell/globals.h"
