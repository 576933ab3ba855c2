// Start-up globals that other topics read; they are defined with the shell's globals.
#pragma once

#include "shell/globals.h"
