// Start-up: defaults, the database folder, opening the database, the first command and the
// main loop.
//
// Order of start-up: the defaults; portrait page orientation; the search for "Lorvik Database"
// (Documents, Desktop, the shared folder, then the alias file, then the user may locate it or
// quit); a second copy of the program on the same database and station is refused; OpenDatabase
// (card settings, backdrop, creation mask, Internet check, folder table, sound, Init, the start-up
// completion, the station folders); command 31006 queued; the vectors installed; the main loop
// until the quit flag is set. Fatal problems stop the program with the stop alert "The application
// must quit".
#pragma once

#include <string>

// Runs the program until it quits; the process's exit status.
int lorvik_main(int argc, char** argv);
// The start-up of lorvik_main up to its main loop: finds, claims and opens the database and
// queues the first command. 0 when the main loop may run, kStartQuit when the user chose Quit,
// else the exit status (the reason was shown).
constexpr int kStartQuit = -1;
int start_program(int argc, char** argv);

// Name of the database folder.
inline const std::string kDatabaseFolderName = "Lorvik Database";
// Name of the card client program that card reader type 2 needs running.
inline const std::string kCardClientName = "AuthPayX (First Data) Client";
// Title of every fatal start-up alert.
inline const std::string kFatalTitle = "The application must quit";

// Results of the folder search.
enum class FolderSearch {
    Found,    // gStartFolder (and for 14, gAliasNetworkFolder) is set
    UserQuit, // "Quit" in the not-found alert: end at once, without an alert
    Fatal,    // stop with the fatal alert and the message given
};

// The database folder search. On Fatal, `message` holds the alert's text.
FolderSearch find_database_folder(std::string& message);
// The folder the user chose in the chooser ("" when cancelled): it must hold "Lorvik Database";
// it is then saved as the alias file and becomes start folder 14.
FolderSearch locate_database_folder(const std::string& chosen, std::string& message);

// Reserves the found database for this copy of the program on this station. 0 when another
// copy already runs on it here (start-up then refuses with a message); 1 otherwise, also when
// the reservation cannot be made at all.
int claim_database();
// True when `folder` holds the folder "Lorvik Database".
bool holds_database(const std::string& folder);

// Opens the found database: card settings, backdrop, folder table, Init, station folders. 0, or
// the error when the database folder is gone or its folder tree cannot be made (the program
// then stops before anything else runs).
int OpenDatabase();
// The first start-up action, handlers, field names, payment type names, menu bar, card client.
void Init();
// Installs the runtime's vectors: event, mouse, menu and dialog.
void install_vectors();
