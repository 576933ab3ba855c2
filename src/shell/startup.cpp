// Start-up (see startup.h).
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
#include "setup/setup_pending.h"
#include "shell/apple_events.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/event_routing.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/startup_screen.h"
#include "shell/toolbars.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/tender_pending.h"
#include "tender/tender_state_pending.h"

#include <vector>

namespace {

constexpr int kPortrait = 1;
constexpr int kStartupCommand = 31006;
constexpr int16_t kQuitMenu = 1; // the Quit item arrives as (1, 15)
constexpr int16_t kQuitItem = 15;
constexpr int kCardClientReader = 2; // preference 142: the card client with a wedge reader
constexpr int kUsbReader = 4;        // preference 142: the USB card reader
constexpr int kResetReader = 101;
// Folder numbers of the station folders of multi-user mode.
constexpr int kStationOrdersFolder = 20;
constexpr int kStationSessionFolder = 15;
constexpr int kStationRemoteFolder = 28;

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

} // namespace

FolderSearch locate_database_folder(const std::string& chosen, std::string& message) {
    if (chosen.empty()) {
        message = kCannotBeFound;
        return FolderSearch::Fatal;
    }
    std::string db = platform::find_in_folder(chosen, kDatabaseFolderName);
    if (db.empty() || !platform::is_folder(db)) {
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
    if (RetrieveLocationFromAliasFile(aliased) == 0 && !aliased.empty()) {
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
    if (g_pref_A[142] == kCardClientReader && !platform::process_running(kCardClientName))
        doAppleScript(9);
}

void OpenDatabase() {
    GetPrefValues(0);
    backdropwindow();
    Initumask(); // owner and group only
    CheckInternet(1);
    MakeFolderRefs(gStartFolder);
    assign_folders();
    AllocateChannels();
    Init();
    SetToolbarIcons();
    RegisterMyHelpBook();
    Register();
    if (g_pref_A[49] == 1) {
        gSingleUserMode = 0;
        MakeMUFolder("orders", kStationOrdersFolder, g_lorvik_preferences_folder);
        MakeMUFolder("session", kStationSessionFolder, g_lorvik_preferences_folder);
    }
    if (g_pref_A[112] == 1 || g_pref_A[190] == 1) {
        MakeMUFolder("remote", kStationRemoteFolder, g_lorvik_preferences_folder);
        if (g_pref_A[112] == 1) readRemoteList("DB RemoteOrders");
    }
}

int CheckUSB() {
    if (g_pref_A[142] == kUsbReader && init_usb() == 0) sendUSBreport(0, kResetReader, 0);
    return 0;
}

void install_vectors() {
    platform::set_event_vector([] { DoMacEvent(); });
    platform::set_mouse_vector([] { doMouse(); });
    platform::set_menu_vector([] { doMenu(); });
    platform::set_dialog_vector([] { doDialog(); });
    install_dialog_event_sources();
    platform::menu_set_handler([](int16_t menu, int16_t item) {
        // The application menu's Quit item is also the platform's quit event.
        if (menu == kQuitMenu && item == kQuitItem) platform::set_quit_requested(true);
        platform::deliver_menu_choice(menu, item);
    });
    platform::install_event_filter();
}

int lorvik_main(int argc, char** argv) {
    set_program_defaults();
    set_initial_passwords();
    SetPrinterOrientation(kPortrait);
    std::string message;
    switch (find_database_folder(message)) {
    case FolderSearch::Found:
        break;
    case FolderSearch::UserQuit:
        return 0;
    case FolderSearch::Fatal:
        fatal_stop(message);
        return 1;
    }
    OpenDatabase();
    queue_command(kStartupCommand);
    install_vectors();
    HandleOpenDoc(named_files(argc, argv));
    run_main_loop();
    return 0;
}
