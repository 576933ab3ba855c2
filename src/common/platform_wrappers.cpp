// Thin entry points over the platform layer (see platform_wrappers.h).
#include "common/platform_wrappers.h"

#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <cmath>
#include <map>

namespace {

// The mask takes all rights from others: a file requested with 666 is created with 660, a folder
// requested with 777 with 770.
constexpr mode_t kSharedByGroupMask = 007;
constexpr int kConfirmTonePref = 154; // the confirmation tone's pitch
constexpr int kVersionEntry = 178;    // entry of string list 9 that holds the version text
constexpr int kOrderLines = 200; // order lines cleared by clear_data
constexpr int kOrderTable = 3;   // field-grid table of the open order
constexpr int kListCellsCleared = 100;
constexpr double kToneTicks = 5;
constexpr int kToneVolume = 20;

// Control events of the button handler.
constexpr uint32_t kControlHit = 1;
constexpr uint32_t kControlHitTest = 3;
constexpr uint32_t kControlDraw = 4;
constexpr uint32_t kControlTrackingAreaEntered = 23;
constexpr uint32_t kControlTrackingAreaExited = 24;

// Entries outlive their windows until a failed search in WindowFindByID drops them.
std::map<int, int32_t> g_window_ids; // window number -> its identifier

// Gives the handler the whole pending list of event types, so the CEAddEvent calls must come
// first. With no list pending nothing is installed and `reference` is left unset.
int install_on(const platform::EventTarget& target, platform::EventHandler handler, void* user_data,
               long* reference) {
    std::vector<platform::EventType> types;
    if (!platform::take_pending_event_types(types)) return platform::kNoPendingEventTypes;
    long ref = platform::install_event_handler(target, types, std::move(handler), user_data);
    if (reference) *reference = ref;
    return 0;
}

// The nearest equal-tempered note's frequency: tones sound at note pitches.
double nearest_note(double hz) {
    // Note numbers count semitones, with 69 at 440 Hz. For 200 Hz the sum is about 55.35, rounded
    // to 55, which gives about 196 Hz. The frequency must be above zero for the logarithm.
    double note = std::round(69.0 + 12.0 * std::log2(hz / 440.0));
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace

// ---- file references ----

int FD_FSRefCreateCFURL(const FSRef& ref, std::string& url) {
    // Cleared first, so a failure leaves an empty text. On success the result is the plain
    // absolute path, with no scheme in front.
    url.clear();
    if (ref.empty() || ref[0] != '/' || !platform::path_exists(ref)) return kNoURLErr;
    url = ref;
    return 0;
}

// Resolves the name in its folder first, then converts the reference. The item must exist here,
// although an FSSpec by itself may name one that does not.
int FD_FSSpecCreateCFURL(const FSSpec& spec, std::string& url) {
    FSRef ref;
    if (FD_PathGetFSRef(spec.name, &spec.folder, ref) != 0) {
        url.clear();
        return kNoURLErr;
    }
    return FD_FSRefCreateCFURL(ref, url);
}

int FD_FSRefGetFSSpec(const FSRef& ref, FSSpec& spec) {
    // Reset before the test, so a missing item leaves both parts empty. The name is converted from
    // its disk form to the stored form, the reverse of what FD_PathGetFSRef does when it looks a
    // name up.
    spec = FSSpec{};
    if (ref.empty() || !platform::path_exists(ref)) return platform::kFileNotFound;
    spec.folder = platform::parent_of(ref);
    spec.name = platform::db_name_from_file(platform::file_name_of(ref));
    return 0;
}

int FD_ObjectExistsFSRef(std::string_view name, const FSRef& folder) {
    std::string found;
    int err = platform::lookup_in_folder(folder, platform::db_file_name(name), found);
    return err == platform::kFileNotFound ? 0 : 1;
}

// `out` is emptied before the inputs are read, so it must not be the same string as `folder` or
// the text behind `path`.
int FD_PathGetFSRef(std::string_view path, const FSRef* folder, FSRef& out) {
    out.clear();
    if (folder) {
        if (folder->empty() || !platform::is_folder(*folder)) return kNoURLErr;
        // The one case with its own code: the folder is good but there is no name to look up in
        // it.
        if (path.empty()) return kAppendPathErr;
        std::string found;
        // Every lookup failure, not just a missing item, becomes kNoURLErr. On success the path
        // reported by the lookup is used, since the match ignores case and the given name may be
        // spelled differently.
        if (platform::lookup_in_folder(*folder, platform::db_file_name(path), found) !=
            platform::kNoErr)
            return kNoURLErr;
        out = found;
        return 0;
    }
    if (path.empty() || path[0] != '/' || !platform::path_exists(std::string(path)))
        return kNoURLErr;
    out.assign(path);
    return 0;
}

// As in FD_PathGetFSRef, `out` is emptied first and must be a different string from `folder`.
int FD_CreateDirectoryWithFSRef(std::string_view name, const FSRef& folder, FSRef& out) {
    out.clear();
    if (folder.empty() || !platform::is_folder(folder)) return kNoFolderErr;
    std::string disk = platform::db_file_name(name);
    std::string found;
    if (platform::lookup_in_folder(folder, disk, found) == platform::kNoErr) {
        // A file of that name gives the same code as an existing folder, but leaves `out` empty.
        // Callers that accept an existing folder must therefore check `out` as well as the code.
        if (!platform::is_folder(found)) return platform::kDuplicateName;
        out = found;
        return platform::kDuplicateName; // already there, reference filled in
    }
    std::string made = platform::join_path(folder, disk);
    int err = platform::make_folder(made);
    if (err == platform::kNoErr) out = made;
    return err;
}

int FD_ApplicationDirectoryGetFSRef(FSRef& out) {
    out = platform::application_folder();
    return out.empty() ? platform::kFileNotFound : 0;
}

int FD_SpecialDirectoryGetFSRef(int domain, uint32_t folder_type, FSRef& out) {
    return FSRFolder({}, {}, out, folder_type, domain);
}

// ---- application preferences ----

std::string CFPrefsGetApplicationID() {
    return platform::prefs_domain();
}

bool CFPrefsAppSynchronize() {
    return platform::prefs_sync();
}

std::optional<std::string> CFPrefsCopyAppValue(std::string_view key) {
    return platform::prefs_get_text(key);
}

// An empty text is still a value and is passed on for storing; only an absent one removes the key.
void CFPrefsSetAppValue(std::string_view key, const std::optional<std::string>& value) {
    if (key.empty()) return;
    if (value)
        platform::prefs_set_text(key, *value);
    else
        platform::prefs_remove(key);
}

int32_t CFPrefsGetLong(std::string_view key, int32_t fallback) {
    return platform::prefs_get_long(key, fallback);
}

void CFPrefsSetLong(std::string_view key, int32_t value) {
    platform::prefs_set_long(key, value);
}

int CFPrefsGetDbl(std::string_view key, double& value, double fallback) {
    auto v = platform::prefs_get_double(key);
    value = v ? *v : fallback;
    return v ? 1 : 0;
}

void CFPrefsSetDbl(std::string_view key, double value) {
    platform::prefs_set_double(key, value);
}

int CFPrefsGetRect(std::string_view key, platform::Rect& r, const platform::Rect& fallback) {
    auto v = platform::prefs_get_rect(key);
    r = v ? *v : fallback;
    return v ? 1 : 0;
}

void CFPrefsSetRect(std::string_view key, const platform::Rect& r) {
    platform::prefs_set_rect(key, r);
}

void CFPrefsSetBytes(std::string_view key, std::string_view bytes) {
    platform::prefs_set_bytes(key, bytes);
}

// An empty stored value and a missing key both leave `bytes` empty; the result tells them apart.
int CFPrefsGetHandle(std::string_view key, std::string& bytes) {
    auto v = platform::prefs_get_bytes(key);
    bytes = v ? *v : std::string();
    return v ? 1 : 0;
}

int CFPrefsGetDate(std::string_view key, double& seconds, double fallback) {
    auto v = platform::prefs_get_date(key);
    seconds = v ? *v : fallback;
    return v ? 1 : 0;
}

void CFPrefsSetDate(std::string_view key, double seconds) {
    platform::prefs_set_date(key, seconds);
}

// ---- events ----

void CEAddEvent(uint32_t event_class, uint32_t kind) {
    platform::add_pending_event_type(event_class, kind);
}

int CEInstallWindowEventHandler(int window, platform::EventHandler handler, void* user_data,
                                long* reference) {
    return install_on({platform::TargetKind::Window, window}, std::move(handler), user_data,
                      reference);
}

int CEInstallControlEventHandler(int control, platform::EventHandler handler, void* user_data,
                                 long* reference) {
    return install_on({platform::TargetKind::Control, control}, std::move(handler), user_data,
                      reference);
}

int CEParamGetCurrentRectBounds(const platform::Event& event, platform::Rect& r) {
    r = event.bounds;
    return 0;
}

// Only the first tag decides: 263 followed by others gives the colour, while 263 in second place
// gives kNotTextColorErr. Result 0 can also mean that nothing was set, so the caller should put a
// starting colour in `color`.
int GetFontColorEventParameter(const FontPanelChange& change, platform::RGBColor& color) {
    if (!change.has_attributes || change.tags.empty()) return 0;
    if (change.tags.front() != kTextColorTag) return kNotTextColorErr;
    color = change.color;
    return 0;
}

int PostWindowUserEvent(uint32_t event_class, uint32_t kind) {
    // User events take their own route and return that call's result; the window and application
    // steps below are for the other classes.
    if (event_class == platform::kEventClassUser) return platform::post_user_event(int(kind));
    platform::Event e;
    e.type = {event_class, kind};
    if (int window = platform::front_document_window()) {
        e.target = {platform::TargetKind::Window, window};
        // The application gets the event only when there is no front document window or the
        // window's handlers did not return 0.
        if (platform::dispatch_event(e) == 0) return 0;
    }
    e.target = {platform::TargetKind::Application, 0};
    platform::dispatch_event(e);
    return 0;
}

ClickActivation MyWindowClickActivationHandler() {
    return ClickActivation{};
}

// Any event types still pending from earlier CEAddEvent calls are installed along with these five,
// because the installation takes the whole list.
void InstallControlHandler(int button) {
    for (uint32_t kind : {kControlHitTest, kControlHit, kControlDraw, kControlTrackingAreaEntered,
                          kControlTrackingAreaExited})
        CEAddEvent(platform::kEventClassControl, kind);
    // The button number is captured by value, as the handler runs long after this call has
    // returned.
    CEInstallControlEventHandler(
        button, [button](const platform::Event& e, void*) { return ControlHitHandler(e, button); },
        nullptr, nullptr);
}

// Result 0 claims the event, and kEventNotHandledErr leaves it to other handlers. The cursor cases
// change the cursor and still pass the event on; hit-test and draw events fall to the default and
// are passed on untouched.
int ControlHitHandler(const platform::Event& event, int button) {
    switch (event.type.kind) {
    case kControlTrackingAreaExited:
        platform::set_cursor(platform::CursorShape::Arrow);
        return platform::kEventNotHandledErr;
    case kControlTrackingAreaEntered:
        platform::set_cursor(button == 2 ? platform::CursorShape::IBeam
                                         : platform::CursorShape::Arrow);
        return platform::kEventNotHandledErr;
    case kControlHit:
        // Hits are claimed for these five numbers only. A new button that needs an action here
        // must be added as a case, or its hit goes on unhandled.
        switch (button) {
        case 4317: // layout palette buttons
        case 4318:
            up::buttonsLayout(button);
            return 0;
        case 332: // window-appearance controls of the layout palette window
        case 343:
        case 350:
            up::set_window_defaults(button);
            return 0;
        default:
            return platform::kEventNotHandledErr;
        }
    default:
        return platform::kEventNotHandledErr;
    }
}

int ViewFindByID(int window, int view_id) {
    return platform::control_exists(window, view_id) ? view_id : 0;
}

// A second call for the same window replaces its identifier; a window that does not exist is
// ignored.
void WindowSetID(int window, int32_t id) {
    if (platform::window_exists(window)) g_window_ids[window] = id;
}

// Walks the open windows rather than the map, so an entry of a closed window is never returned.
// When two windows hold the same identifier, the first in the platform's window order wins.
int WindowFindByID(int32_t id) {
    for (int window : platform::window_order()) {
        auto it = g_window_ids.find(window);
        if (it != g_window_ids.end() && it->second == id) return window;
    }
    // Forget the identifiers of windows that are gone, so a new window of that number starts
    // without one.
    std::erase_if(g_window_ids, [](const auto& e) { return !platform::window_exists(e.first); });
    return 0;
}

std::string CFCreateMidString(std::string_view text, long start, long length) {
    if (start < 0) start = 0;
    if (length < 0) length = 0;
    // substr throws when the start lies past the end, so that case is answered here. An overlong
    // length needs no test: start 3 and length 10 on "ABCDE" gives "DE".
    if (size_t(start) >= text.size()) return {};
    return std::string(text.substr(size_t(start), size_t(length)));
}

// 255 is the longest text a Pascal string can hold, as its length is kept in one byte.
std::string PascalFromCFString(const std::optional<std::string>& text) {
    if (!text) return {};
    return text->substr(0, 255);
}

// ---- system, keys, sound, console ----

std::string machine_name() {
    return platform::machine_name();
}

std::string short_user_name() {
    return platform::user_short_name();
}

void console_message(const std::string& text) {
    platform::console_line(text);
}

// Each key is one bit, counted from the tab key's code, and the tests below compare the whole set.
// Tab with right shift becomes tab with shift and gives 267; shift with command matches no test
// and gives 0.
int CheckKeys() {
    using namespace platform;
    auto bit = [](int vk) { return uint16_t(1u << (vk - kVKTab)); };
    // Caps lock must go first, since its bit would make every exact comparison below fail.
    uint16_t held = held_keys() & uint16_t(~bit(kVKCapsLock));
    // Right-hand modifier keys count as their left-hand twins.
    const std::pair<int, int> twins[] = {{kVKRightCommand, kVKCommand},
                                         {kVKRightShift, kVKShift},
                                         {kVKRightOption, kVKOption},
                                         {kVKRightControl, kVKControl}};
    for (auto [right, left] : twins) {
        // Clearing the right-hand bit while setting the left one also merges both twins held
        // together into a single key.
        if (held & bit(right)) held = uint16_t((held & ~bit(right)) | bit(left));
    }
    if (held == bit(kVKTab)) return kKeysTab;
    if (held == (bit(kVKTab) | bit(kVKShift))) return kKeysShiftTab;
    if (held == bit(kVKShift)) return kKeysShift;
    if (held == bit(kVKCommand)) return kKeysCommand;
    if (held == bit(kVKOption)) return kKeysOption;
    if (held == bit(kVKControl)) return kKeysControl;
    return 0;
}

int MouseIsDown() {
    // Input is polled first, so the answer reflects the button now and a loop waiting for its
    // release can end.
    platform::poll_input();
    return platform::mouse_button_down() ? -1 : 0;
}

int AllocateChannels() {
    // Channels are numbered from 1 so that 0 can mean none: if two of the three are granted, the
    // array holds 1, 2, 0.
    int got = platform::allocate_sound_channels(int(gSndChannel_A.size()));
    for (size_t i = 0; i < gSndChannel_A.size(); ++i)
        gSndChannel_A[i] = int(i) < got ? int(i) + 1 : 0;
    return got;
}

// Values 0 and 1 share the 200 Hz tone, so an unset preference of 0 still sounds. Each pitch is
// moved to its nearest note before it is played.
void playanote() {
    switch (g_pref_A[kConfirmTonePref]) {
    case 0:
    case 1:
        platform::play_tone(nearest_note(200), int(kToneTicks), kToneVolume);
        break;
    case 2:
        platform::play_tone(nearest_note(100), int(kToneTicks), kToneVolume);
        break;
    case 3:
        platform::play_tone(nearest_note(500), int(kToneTicks), kToneVolume);
        break;
    case 4:
        platform::play_tone(nearest_note(1000), int(kToneTicks), kToneVolume);
        break;
    case 6:
        platform::alert_sound();
        break;
    default: // 5, 7 and above: silent
        break;
    }
}

// The mask applies to files and folders created after this call; existing ones keep their rights.
void Initumask() {
    platform::set_creation_mask(kSharedByGroupMask);
}

void setversion() {
    // Stores what g_version holds at this moment, so the version text must be set before the call.
    CFIndexSet(kPreferenceList, kVersionEntry, g_version);
}

void HBGotoPage(std::string_view page, std::string_view anchor) {
    // The help book is the folder "help" of the program's resources; its pages open in the
    // desktop's browser. A page name never leaves that folder.
    std::string folder = platform::join_path(
        platform::special_folder(platform::SpecialFolder::Resources), kHelpBookFolder);
    std::string path = platform::find_in_folder(folder, platform::db_file_name(page));
    // A missing page and one the desktop cannot open end in the same console message; the caller
    // is not told of either.
    if (path.empty() || platform::open_with_desktop(path, std::string(anchor)) != 0)
        console_message("Help page not found: " + std::string(page));
}

// Row 0 and cells 101 and 102 are left alone, as are the flags in payment_record_A, which
// parse_list_data sets again for each payment row it rebuilds.
void clear_data() {
    for (int n = 1; n <= kOrderLines; ++n) {
        logical_record_A[size_t(n)] = 0;
        gFD_A[size_t(n)][kOrderTable].clear();
        for (int c = 1; c <= kListCellsCleared; ++c)
            g_list_data_A[size_t(n)][size_t(c)].clear();
    }
    // Clearing the whole list removes the companions and payment records together with the lines,
    // as all of them are entries of this one list.
    CFIndexClear(g_invoice_array);
}

// ---- the file-error handler ----

std::string file_error_text(int code) {
    // The named texts end in a blank so that a file name can follow directly. Other codes rely on
    // the leading blank of number_text: 42 gives "Undefined 42".
    switch (code) {
    case 0:
        return "No Error ";
    case 1:
        return "End of File Error ";
    case 2:
        return "Disk Full Error ";
    case 3:
        return "File Not Found Error ";
    case 4:
        return "File Not Open Error ";
    case 5:
        return "Bad Filename Error ";
    case 6:
        return "Bad File Number Error ";
    case 7:
        return "Unable to Write Error ";
    case 8:
        return "Read Only Error ";
    case 9:
        return "Disk position Error ";
    case 10:
    case 11:
        return "Disk Error ";
    case 12:
        return "Open Type Error ";
    default:
        return "Undefined" + number_text(code);
    }
}

// The error number is not looked at; whatever was pending is simply dropped.
int error_handling(int) {
    g_file_error = 0;
    return 0;
}

int no_error_handling(int error) {
    // Only the low byte is the code: error 259 is 256 + 3 and counts as code 3, a missing file.
    int code = error & 0xFF;
    int result = 0;
    switch (code) {
    case 0:
        // Reporting code 0 starts the count again, so a run that reads g_diskerrors afterwards
        // must not report 0 in between.
        g_diskerrors = 0;
        break;
    case 1:
        // End of file is named on the console but not counted, and it does not stop the run even
        // when g_err is 2.
        platform::console_line(file_error_text(code) + g_filename);
        break;
    case 3: // a missing file is the caller's to handle
        break;
    default:
        // Codes and file numbers are plain number text, with its leading blank.
        platform::console_line(file_error_text(code) + " #" + number_text(code) +
                               " File : " + g_filename + number_text(g_filenum));
        ++g_diskerrors;
        // A stop-on-error run ends here: the import or export stops, the program goes on.
        if (g_err == 2) result = kFileErrorStop;
        break;
    }
    // Cleared on every path, so afterwards the result and g_diskerrors are what is left to test.
    g_file_error = 0;
    return result;
}

int report_file_error(int error) {
    // Set before the handler runs, so that the handler can read it. Both handlers in this file
    // clear it again; another one put in g_file_error_handler must do so itself, or the error
    // stays pending.
    g_file_error = error;
    FileErrorHandler handler = g_file_error_handler ? g_file_error_handler : error_handling;
    return handler(error);
}
