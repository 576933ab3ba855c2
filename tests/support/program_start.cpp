/*
 * Brings the program up in a fixed order. A failed search or open returns early through ASSERT,
 * leaving the start-up command unqueued and install_vectors uncalled.
 */
#include "support/program_start.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "storage/preferences.h"

#include <gtest/gtest.h>

#include <string>

void start_program_on_found_database() {
    set_program_defaults();
    set_initial_passwords();
    std::string message;
    ASSERT_EQ(find_database_folder(message), FolderSearch::Found);
    ASSERT_EQ(OpenDatabase(), 0);
    queue_command(kStartupCommand);
    install_vectors();
}
