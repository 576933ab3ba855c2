// Start-up (see startup.h).
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/notices.h"
#include "common/tender_state.h"
#include "shell/startup.h"

#include "common/alerts.h"
#include "common/file_choosing.h"
#include "common/platform_wrappers.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/process.h"
#include "platform/unbuilt.h"
#include "setup/font_panel_handlers.h"
#include "setup/links.h"
#include "setup/printer_assignment.h"
#include "shell/apple_events.h"
#include "shell/dialog_routing.h"
#include "shell/event_routing.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/startup_screen.h"
#include "shell/toolbars.h"
#include "layout/layout_scaling.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/layout_saves.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_client.h"
#include "tender/card_gateway_window.h"
#include "tender/card_reader.h"
#include "tender/internet_check.h"
#include "tender/posting.h"

#include <vector>

namespace {

constexpr int kPortrait = 1;
constexpr int16_t kQuitItem = 15;
constexpr int kCardClientReader = 2; // preference 142: the card client with a wedge reader
// Folder numbers of the station folders of multi-user mode.

const char* const kNotFoundTitle = "The Lorvik Database folder was not found";
const char* const kNotFoundText =
    "If it is located on another Mac in your LAN please locate and select the folder containing "
    "it or Quit and install it on your Desktop or in the Documents folder.";
const char* const kChooserPrompt = "Choose the folder containing the Lorvik Database folder";
const char* const kNoDatabaseInChosen =
    "The selected folder does not contain the Lorvik Database folder";
const char* const kAliasNotSaved =
    "Could not save Lorvik database folder Alias in the location selected";
const char* const kCannotBeFound =
    "The 'Lorvik database' folder cannot be found. Please install it on your Desktop, or in "
    "your Documents folder or in the Users/Shared Folder ";

// Folder slots of the database tree that must exist for the program to run (the station's
// preferences folder 24 is not part of it).
constexpr int kTreeSlots[] = {1,  3,  4,  5,  6,  7,  8,  11, 12, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 25, 27};

const char* const kTreeNotMade =
    "The Lorvik Database folder could not be opened. Check that the disk or network share that "
    "holds it is connected and that you may write to it.";

const char* const kAlreadyRunning = "Lorvik is already running with this database on this station.";

void fatal_stop(const std::string& message) {
    platform::console_line(kFatalTitle + ": " + message);
    setparamtext(); // "OK"
    EZStopAlert(kFatalTitle, message);
}

// Command-line arguments that name files (the options Qt took are already removed).
std::vector<std::string> named_files(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        if (argv[i] && argv[i][0] != '-') files.emplace_back(argv[i]);
    return files;
}

std::string start_folder() {
    using platform::SpecialFolder;
    switch (gStartFolder) {
    case kStartDocuments:
        return platform::special_folder(SpecialFolder::Documents);
    case kStartDesktop:
        return platform::special_folder(SpecialFolder::Desktop);
    case kStartLocated:
        return gAliasNetworkFolder;
    default:
        return platform::special_folder(SpecialFolder::Shared);
    }
}

// Builds the folder table over the found database. The database folder itself must still be
// there (it is never made here), and every folder of its tree must exist or be made.
int open_folder_tree() {
    if (!holds_database(start_folder())) return platform::kFileNotFound;
    if (int err = MakeFolderRefs(gStartFolder); err != 0) return err;
    for (int slot : kTreeSlots)
        if (folder_path(slot).empty()) return platform::kFileNotFound;
    return 0;
}

// The lock file that keeps a second copy of the program off the found database on this
// station: hidden in the database folder, named for the station (its preferences folder's id,
// so two accounts on one machine are two stations).
std::string station_lock_path() {
    std::string db = platform::find_in_folder(start_folder(), kDatabaseFolderName);
    if (db.empty()) return {};
    if (folder_path(kStationFolder).empty()) (void)GetPrefFolderRefs();
    return platform::join_path(db, ".running-" + station_id() + ".lock");
}

} // namespace

int claim_database() {
    std::string path = station_lock_path();
    if (path.empty()) return 1;
    int claimed = platform::claim_single_run(path);
    if (claimed < 0)
        platform::console_line("The database could not be reserved for this station; going on.");
    return claimed == 0 ? 0 : 1;
}

bool holds_database(const std::string& folder) {
    std::string db = platform::find_in_folder(folder, kDatabaseFolderName);
    return !db.empty() && platform::is_folder(db);
}

FolderSearch locate_database_folder(const std::string& chosen, std::string& message) {
    if (chosen.empty()) {
        message = kCannotBeFound;
        return FolderSearch::Fatal;
    }
    if (!holds_database(chosen)) {
        message = kNoDatabaseInChosen;
        return FolderSearch::Fatal;
    }
    if (StashLocationAsAliasFile(chosen) != 0) {
        message = kAliasNotSaved;
        return FolderSearch::Fatal;
    }
    gAliasNetworkFolder = chosen;
    gStartFolder = kStartLocated;
    return FolderSearch::Found;
}

FolderSearch find_database_folder(std::string& message) {
    for (int place : {kStartDocuments, kStartDesktop, kStartShared}) {
        if (GetRefToFolder(kDatabaseFolderName, place) == place) {
            gStartFolder = place;
            return FolderSearch::Found;
        }
    }
    std::string aliased;
    // The remembered folder counts only while it holds the database: a share that is not
    // mounted leaves an empty folder behind, and a new empty database must not be made there.
    if (RetrieveLocationFromAliasFile(aliased) == 0 && holds_database(aliased)) {
        gAliasNetworkFolder = aliased;
        gStartFolder = kStartLocated;
        return FolderSearch::Found;
    }
    if (ConfirmAction(kNotFoundTitle, kNotFoundText, "Quit", "Locate Folder"))
        return FolderSearch::UserQuit;
    std::string chosen;
    if (!platform::choose_folder(kChooserPrompt, chosen)) chosen.clear();
    return locate_database_folder(chosen, message);
}

void Init() {
    doAction(kFirstStartupAction);
    InstallApplicationEventHandler();
    InstallFontPanelSelectionEventHandler();
    InstallAEHandler();
    for (int table : {1, 2, 3, 4, 6, 9, 7})
        open_field_names(table);
    open_report_names();
    menu_init();
    // The card client must run for card reader type 2; it is started only when missing.
    if (g_pref_A[kPrefCardProcessorKind] == kCardClientReader &&
        !platform::process_running(kCardClientName))
        doAppleScript(9);
}

int OpenDatabase() {
    GetPrefValues(0);
    backdropwindow();
    Initumask(); // owner and group only (start-up set it already; tests open databases here)
    CheckInternet(1);
    if (int err = open_folder_tree(); err != 0) return err;
    assign_folders();
    read_record_caches_ahead(); // read on worker threads while the windows are set up
    AllocateChannels();
    Init();
    SetToolbarIcons();
    RegisterMyHelpBook();
    Register();
    if (g_pref_A[kPrefMultiUser] == 1) {
        gSingleUserMode = 0;
        MakeMUFolder("orders", kActiveOrdersFolder, g_lorvik_preferences_folder);
        MakeMUFolder("session", kSessionFilesFolder, g_lorvik_preferences_folder);
    }
    if (g_pref_A[kPrefRemoteOrders] == 1 || g_pref_A[kPrefWebStoreOrders] == 1) {
        MakeMUFolder("remote", kRemoteFolder, g_lorvik_preferences_folder);
        readRemoteList("DB RemoteOrders");
    }
    return 0;
}

void install_vectors() {
    // Keys and clicks are the user's own actions.
    platform::set_event_vector([] {
        const platform::UnbuiltUserAction user_action;
        DoMacEvent();
    });
    platform::set_mouse_vector([] {
        const platform::UnbuiltUserAction user_action;
        doMouse();
    });
    platform::set_menu_vector([] { doMenu(); });
    platform::set_dialog_vector([] { doDialog(); });
    install_dialog_event_sources();
    platform::menu_set_handler([](int16_t menu, int16_t item) {
        // The application menu's Quit item is also the platform's quit event.
        if (menu == kFileMenu && item == kQuitItem) platform::set_quit_requested(true);
        platform::deliver_menu_choice(menu, item);
    });
    platform::install_event_filter();
    g_layout_write_guard = keep_stored_layout_on_write;
}

int start_program(int argc, char** argv) {
    // Every file and folder the program makes, from the first, is the user's and the group's.
    Initumask();
    set_program_defaults();
    set_initial_passwords();
    SetPrinterOrientation(kPortrait);
    std::string message;
    switch (find_database_folder(message)) {
    case FolderSearch::Found:
        break;
    case FolderSearch::UserQuit:
        return kStartQuit;
    case FolderSearch::Fatal:
        fatal_stop(message);
        return 1;
    }
    if (claim_database() == 0) {
        fatal_stop(kAlreadyRunning);
        return 1;
    }
    if (OpenDatabase() != 0) {
        fatal_stop(kTreeNotMade);
        return 1;
    }
    // A posting that a dead process committed is completed before anything else runs (no
    // print, no kick); one that cannot be completed now is tried again at the next payment.
    (void)recover_unfinished_posting();
    queue_command(kStartupCommand);
    install_vectors();
    HandleOpenDoc(named_files(argc, argv));
    return 0;
}

int lorvik_main(int argc, char** argv) {
    const int status = start_program(argc, argv);
    if (status != 0) return status == kStartQuit ? 0 : status;
    run_main_loop();
    return 0;
}
