#include "shell/startup.h"

#include "platform/unbuilt.h"

int lorvik_main(int, char**) {
    unbuilt("main");
    return 0;
}
