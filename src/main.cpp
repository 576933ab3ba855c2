// The program's entry: creates the platform application and runs the start-up.
#include "platform/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    platform::app_init(argc, argv);
    return lorvik_main(argc, argv);
}
