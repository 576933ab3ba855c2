// Thin entry points over the platform layer, in the system's own terms: file references in
// folders, typed application preference values, event handler installation and the user event
// 'mUEC', window identifiers, the modifier-key test, tones, system names and the console, the
// replaceable file-error handler, and clearing the open order.
//
// Results are the classic status codes (0 success); nothing here throws or ends the program.
#pragma once

#include "platform/events.h"
#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A file reference: the absolute path of an existing file or folder.
using FSRef = std::string;
// An old-style file location: a folder and a name in it (the item need not exist).
struct FSSpec {
    std::string folder; // absolute path of the folder
    std::string name;   // stored name (Mac Roman)
};

// Status codes of the file-reference operations.
inline constexpr int kNoURLErr = -32021;      // no location can be made or resolved
inline constexpr int kAppendPathErr = -32022; // the name cannot be appended to the folder
inline constexpr int kOutOfMemoryErr = -41;

// ---- file references ----

int FD_FSRefCreateCFURL(const FSRef& ref, std::string& url);
int FD_FSSpecCreateCFURL(const FSSpec& spec, std::string& url);
int FD_FSRefGetFSSpec(const FSRef& ref, FSSpec& spec);
// 1 unless looking the name up in the folder gives "file not found"; any other error (a folder
// that cannot be read) counts as existing.
int FD_ObjectExistsFSRef(std::string_view name, const FSRef& folder);
// With a folder: the named item inside it (one name, case-blind); without (folder null): an
// absolute UTF-8 path. 0 and `out` set, or kNoURLErr when it does not resolve.
int FD_PathGetFSRef(std::string_view path, const FSRef* folder, FSRef& out);
// Creates the folder; when it already exists, -48 with `out` set to it.
int FD_CreateDirectoryWithFSRef(std::string_view name, const FSRef& folder, FSRef& out);
int FD_ApplicationDirectoryGetFSRef(FSRef& out);
// The special folder of that four-character type ('docs', 'desk', 'pref', 'sdat').
int FD_SpecialDirectoryGetFSRef(int domain, uint32_t folder_type, FSRef& out);

// ---- application preferences ----

std::string CFPrefsGetApplicationID();
bool CFPrefsAppSynchronize();
// The text stored under the key, or none. Setting none removes the key; no key does nothing.
std::optional<std::string> CFPrefsCopyAppValue(std::string_view key);
void CFPrefsSetAppValue(std::string_view key, const std::optional<std::string>& value);
int32_t CFPrefsGetLong(std::string_view key, int32_t fallback);
void CFPrefsSetLong(std::string_view key, int32_t value);
// Result 1 when found (value set), else 0 and the default.
int CFPrefsGetDbl(std::string_view key, double& value, double fallback);
void CFPrefsSetDbl(std::string_view key, double value);
// Stored as "t,l,b,r": exactly four parts give the rectangle and 1, else the default and 0.
int CFPrefsGetRect(std::string_view key, platform::Rect& r, const platform::Rect& fallback);
void CFPrefsSetRect(std::string_view key, const platform::Rect& r);
void CFPrefsSetBytes(std::string_view key, std::string_view bytes);
// 1 and the bytes when present, else 0 and empty.
int CFPrefsGetHandle(std::string_view key, std::string& bytes);
// Seconds since 1 January 2001: 1 when found, else 0 and the default.
int CFPrefsGetDate(std::string_view key, double& seconds, double fallback);
void CFPrefsSetDate(std::string_view key, double seconds);

// ---- events ----

// Appends (class, kind) to the pending event-type list.
void CEAddEvent(uint32_t event_class, uint32_t kind);
// Installs the handler on the window's (control's) target for all pending pairs and empties the
// list; platform::kNoPendingEventTypes (-109) when no list was made since the last installation.
int CEInstallWindowEventHandler(int window, platform::EventHandler handler, void* user_data,
                                long* reference);
int CEInstallControlEventHandler(int control, platform::EventHandler handler, void* user_data,
                                 long* reference);
// The event's current-bounds rectangle.
int CEParamGetCurrentRectBounds(const platform::Event& event, platform::Rect& r);

// A change reported by the font panel: its attribute tags and the text colour when given.
struct FontPanelChange {
    bool has_attributes = false;
    std::vector<uint32_t> tags;
    platform::RGBColor color;
};
inline constexpr uint32_t kTextColorTag = 263;
inline constexpr int kNotTextColorErr = -9870;
// 0 and no change without attributes or tags; kNotTextColorErr when the first tag is not the
// text colour; otherwise 0 and the colour.
int GetFontColorEventParameter(const FontPanelChange& change, platform::RGBColor& color);

// Sends the event at once to the front document window and on to the application; result 0.
int PostWindowUserEvent(uint32_t event_class, uint32_t kind);

// The answer to a click in a window that must never come forward (notice, backdrop).
struct ClickActivation {
    bool activate = false;
    bool ignore_click = true;
};
ClickActivation MyWindowClickActivationHandler();

// Installs ControlHitHandler on the button's control for control events 3, 1, 4, 23 and 24.
void InstallControlHandler(int button);
int ControlHitHandler(const platform::Event& event, int button);

// The control `view_id` inside the window, or 0.
int ViewFindByID(int window, int view_id);
// Window identifiers: the number stored with a window, and the first window holding one.
void WindowSetID(int window, int32_t id);
int WindowFindByID(int32_t id);

// A substring: negative start or length count as 0, the length is cut at the end, a start at or
// past the end gives an empty text.
std::string CFCreateMidString(std::string_view text, long start, long length);
// The text cut to 255 characters; none gives an empty text.
std::string PascalFromCFString(const std::optional<std::string>& text);

// ---- system, keys, sound, console ----

std::string machine_name();
std::string short_user_name();
void console_message(const std::string& text);

// Results of CheckKeys.
inline constexpr int kKeysTab = 1;
inline constexpr int kKeysShiftTab = 267;
inline constexpr int kKeysShift = 256;
inline constexpr int kKeysCommand = 128;
inline constexpr int kKeysOption = 1024;
inline constexpr int kKeysControl = 2048;
// The code of the single key held among tab, shift, command, option and control (shift with
// tab counts as one); caps lock is ignored; anything else gives 0.
int CheckKeys();
// -1 while the primary mouse button is down, else 0.
int MouseIsDown();

// The three tone channels; nonzero once allocated.
inline std::array<int, 3> gSndChannel_A{};
// Allocates the channels at start-up; without sound the station goes on silent. Result the
// number allocated.
int AllocateChannels();
// The confirmation tone of preference 154.
void playanote();

// Sets the file-creation mask to 007: files and folders are shared by owner and group only.
void Initumask();
// Stores g_version in entry 178 of string list 9.
void setversion();
// The help book's folder inside the program's resources.
inline constexpr const char* kHelpBookFolder = "help";
// Opens a page of the help book (at an anchor inside it, when one is given).
void HBGotoPage(std::string_view page, std::string_view anchor);
// Empties the open order: lines 1-200 of the order fields and the order-line table, their
// logical record numbers, and the invoice list.
void clear_data();

// ---- the file-error handler ----

inline int g_err = 0;          // the shared error word; 2 while a stop-on-error run is on
inline int g_file_error = 0;   // the pending file error (its low byte is the code)
inline std::string g_filename; // the file in use
inline int g_filenum = 0;      // its file number
inline int g_diskerrors = 0;   // file errors reported by no_error_handling
// Result of a file-error handler when the operation in progress must stop.
inline constexpr int kFileErrorStop = 1;

using FileErrorHandler = int (*)(int error);
// The usual handler: clears the pending error; the caller tests its own result. Result 0.
int error_handling(int error);
// The handler around imports and exports: names the error on the console and counts it. Result
// kFileErrorStop when the run must stop (g_err is 2), which the caller tests; never ends the
// program.
int no_error_handling(int error);
// The text naming an error code (the low byte of the error).
std::string file_error_text(int code);
// The handler in use (error_handling when none is set).
inline FileErrorHandler g_file_error_handler = nullptr;
// Reports a file error to the handler in use; its result.
int report_file_error(int error);

// Sets every global above back to its value at program start.
inline void reset_platform_wrappers() {
    gSndChannel_A = {};
    g_err = 0;
    g_file_error = 0;
    g_filename = {};
    g_filenum = 0;
    g_diskerrors = 0;
    g_file_error_handler = nullptr;
}
