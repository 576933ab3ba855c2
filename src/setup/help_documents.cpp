// Help and information documents (see help_documents.h).
#include "setup/help_documents.h"

#include "common/alerts.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/rich_text.h"
#include "platform/windows.h"
#include "setup/links.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"

#include <array>

namespace {

// Runs the help window and the three information windows, each a rich text view beside a column of
// links. BuildOnlineHelpWnd makes or raises a window and records it in gOnlineHelpView, which
// OpenRTFDoc then loads into, so building has to come first. g_document_names holds the name each
// information window saves under. Before a document is replaced or its window closed,
// settle_changes deals with unsaved edits, and SaveRTFDoc writes the document of the front window.
constexpr int kContactDocument = kContactDocumentWindow;
constexpr int kItemDocument = kItemDocumentWindow;
constexpr int kOtherDocument = kOtherDocumentWindow;
constexpr int kDocumentLabel = 2;
constexpr const char* kGuide = "lorvikhelp.rtf";
constexpr const char* kAbout = "About.rtf";
constexpr const char* kTemplate = "default.rtf";
constexpr const char* kBlank = "blank.rtf";

// The document each information window shows, by window 172-174.
std::array<std::string, 3> g_document_names;

bool information_window(int w) {
    return w == kContactDocument || w == kItemDocument || w == kOtherDocument;
}

// The window number is turned straight into an index, 174 - 172 = 2 for the last one. Callers must
// pass an information window, since nothing here checks the range.
std::string& name_of(int w) {
    return g_document_names[size_t(w - kContactDocument)];
}

// Takes the sides in the order left, top, right, bottom and swaps them into the top-first order of
// make_rect.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

std::string help_folder() {
    return platform::join_path(platform::special_folder(platform::SpecialFolder::Resources),
                               kLocalHelpFolder);
}

// The template and the fallback document ship with the program and are copied into the text
// folder when it lacks them.
void install_shipped_documents() {
    for (const char* name : {kTemplate, kBlank}) {
        std::string existing;
        // A copy already in the text folder is left alone, so a template the user has changed
        // survives. The source is looked up by its plain name, but the copy is stored under its
        // db_file_name form.
        if (platform::lookup_in_folder(folder_path(kTextFolder), platform::db_file_name(name),
                                       existing) == 0)
            continue;
        const std::string from = platform::find_in_folder(help_folder(), name);
        if (!from.empty())
            platform::copy_file(
                from, platform::join_path(folder_path(kTextFolder), platform::db_file_name(name)));
    }
}

// Reads a document file into a window's view: 0, 1 missing, else the read error.
int load_into(int window, const std::string& path) {
    // The view is set only after the whole file has been read, so a missing or unreadable file
    // leaves the window's text as it was. Content that doesn't look like RTF is taken as plain
    // text.
    std::string bytes;
    if (path.empty() || !platform::is_regular_file(path)) return 1;
    if (int err = platform::read_whole_file(path, bytes); err != 0) return err;
    platform::rich_text_set_document(window, kDocumentView,
                                     platform::looks_like_rtf(bytes)
                                         ? platform::rtf_read(bytes)
                                         : platform::rich_from_plain(bytes));
    return 0;
}

std::string text_path(const std::string& name) {
    std::string path;
    platform::lookup_in_folder(folder_path(kTextFolder), platform::db_file_name(name), path);
    return path;
}

// An edited information window offers to save its document first. True when the caller may go
// on (saved, or the changes were given up).
bool settle_changes(int window) {
    if (!information_window(window) || !platform::window_exists(window) ||
        !platform::rich_text_modified(window, kDocumentView))
        return true;
    const std::string name = name_of(window);
    // A true answer stands for "Don't Save": the caller goes on and the edits are dropped.
    // Otherwise the save below decides, and a failed write returns false so that the edits stay on
    // screen.
    if (ConfirmAction("Save the changes to \"" + name + "\"?",
                      "Your changes are lost if you don't save them.", "Don't Save", "Save"))
        return true;
    gOnlineHelpView = window;
    const int front = platform::front_window();
    // SaveRTFDoc works on the front window, so this one must be in front during the save. The
    // window that was in front is raised again afterwards if it still exists.
    platform::select_window(window);
    const bool saved = SaveRTFDoc(name, int16_t(kTextFolder)) == 0;
    if (front != window && platform::window_exists(front)) platform::select_window(front);
    return saved;
}

void make_window(int window) {
    const bool help = window == kHelpInfoWindow;
    platform::Rect r;
    if (help) {
        const platform::Rect s = platform::screen_available_bounds();
        // Centres the 810-wide window: a screen 1440 wide leaves (1440 - 810) / 2 = 315 on the
        // left. A screen narrower than 810 gives 0, which keeps the left edge visible.
        const int left = s.left + std::max(0, (s.width() - 810) / 2);
        // The top is pulled up until 420 fits above the screen's bottom, and is then held at or
        // below the screen's top, which wins on a very low screen.
        const int top = std::min<int>(g_windowrect_A[kHomeWindow][2] + 40, s.bottom - 420);
        r = ltrb(left, std::max<int>(top, s.top), left + 810, std::max<int>(top, s.top) + 420);
    } else {
        platform::Rect front = platform::window_bounds(platform::front_window());
        if (front.width() <= 0) front = ltrb(40, 240, 840, 640);
        const int top = std::max<int>(front.bottom - 200, platform::screen_available_bounds().top);
        r = ltrb(front.left, top, front.left + front.width(), top + 400);
    }
    platform::create_window(window, platform::WindowKind::Document, r,
                            help ? "Help Information" : "Information Document");
    const int width = r.width(), height = r.height();
    // The view starts to the right of the link column and, in information windows, lower down to
    // leave room for the document's label. The 16 taken from the height keeps a strip free at the
    // bottom.
    const int view_left = help ? 155 : 105, view_top = help ? 20 : 45;
    platform::create_rich_text_view(window, kDocumentView,
                                    ltrb(view_left, view_top, width, height - 16), !help);
    platform::rich_text_set_margins(window, kDocumentView, 12, 12, 4, 4);
    platform::rich_text_bind_to_window(window, kDocumentView, true, true, true, true);
    if (help) {
        platform::create_link_label(window, 1, ltrb(20, 20, 180, 36), "Using Lorvik");
        MakeClickableURL(window, 1, kGuide, kHelpLink);
        platform::create_link_label(window, 4, ltrb(20, 44, 180, 60), "Help Forums");
        MakeClickableURL(window, 4, platform::pref_text(kForumPageKey, ""), kWebLink);
        platform::create_link_label(window, 3, ltrb(20, 92, 160, 108), "About Lorvik");
        MakeClickableURL(window, 3, kAbout, kHelpLink);
    } else {
        platform::create_link_label(window, 4, ltrb(20, 20, 90, 36), "Template");
        MakeClickableURL(window, 4, kTemplate, kTextLink);
        // Two lines: the link column ends where the document begins.
        platform::create_link_label(window, 26, ltrb(20, 60, 100, 92), "Open in Preview");
        platform::create_link_label(window, kDocumentLabel, ltrb(120, 20, 220, 36), "");
        // An edited document asks before its window closes.
        platform::install_event_handler({platform::TargetKind::Window, window},
                                        {{platform::kEventClassWindow, 72}},
                                        [window](const platform::Event&, void*) {
                                            // The handler closes the window itself, and only when
                                            // settle_changes agrees. After a failed save the
                                            // window stays open with its text.
                                            if (settle_changes(window))
                                                CloseWindow(int16_t(window));
                                            return 0;
                                        });
    }
}

} // namespace

int BuildOnlineHelpWnd(int window) {
    if (information_window(window)) install_shipped_documents();
    // A window that is open is reused with its document and edits, which is why callers settle
    // changes after this call. One marked closed but still existing is closed first, so the number
    // is free for the new window.
    if (window_state(window) == 0 || !platform::window_exists(window)) {
        if (platform::window_exists(window)) platform::close_window(window);
        make_window(window);
        // A new view holds no document yet, and a name left from the previous window would send a
        // save to the wrong file.
        if (information_window(window)) name_of(window).clear();
    }
    g_windowopen_A[window] = kWindowOpen;
    platform::select_window(window);
    gOnlineHelpView = window;
    up::UpdateUI(window);
    return window;
}

// The file is looked for before the window is built, so an unknown name neither opens nor raises
// the help window.
int load_help_document(const std::string& name) {
    const std::string path = platform::find_in_folder(help_folder(), platform::db_file_name(name));
    if (path.empty()) return 1; // the text stays as it was
    BuildOnlineHelpWnd(kHelpInfoWindow);
    return load_into(kHelpInfoWindow, path);
}

int LocalHelp() {
    // Built here as well as in load_help_document, so the help window appears even when the guide
    // is not found.
    BuildOnlineHelpWnd(kHelpInfoWindow);
    load_help_document(kGuide);
    return 0;
}

// Loads into the window last recorded in gOnlineHelpView and returns 0 when loaded, 1 when the
// window or file is missing, or else the read error. The file is checked before the user is asked
// about edits, so a missing document raises no question.
int OpenRTFDoc(const std::string& name, int16_t folder) {
    const int window = gOnlineHelpView;
    if (!platform::window_exists(window)) return 1;
    std::string path;
    platform::lookup_in_folder(folder_path(folder), platform::db_file_name(name), path);
    if (path.empty() || !platform::is_regular_file(path)) return 1;
    // Edits that could not be settled stop the load, yet the result is 0, so a caller can't take
    // it for a missing document.
    if (!settle_changes(window)) return 0;
    const int err = load_into(window, path);
    // The template fills the window without giving it its name. A later save then goes to the
    // window's own document and does not overwrite default.rtf.
    if (err == 0 && information_window(window) && name != kTemplate) name_of(window) = name;
    return err;
}

// The label and the "Open in Preview" link, control 26, must name the same document, so both are
// set together whenever a window gets a new one.
int SetRTFButton(const std::string& name, int window) {
    platform::set_control_text(window, kDocumentLabel, name);
    MakeClickableURL(window, kDocumentLabel, name, kTextLink);
    MakeClickableURL(window, 26, name, kApplicationLink);
    return 0;
}

// The name passed in is not used: what is saved is the document of the front window, under the
// name kept for it. Nothing is written, and 0 returned, when the front window is no information
// window or has no name.
int SaveRTFDoc(const std::string&, int16_t folder) {
    const int window = platform::front_window();
    if (!information_window(window)) return 0;
    const std::string name = name_of(window); // the window's own document
    if (name.empty()) return 0;
    const std::string bytes =
        platform::rtf_write(platform::rich_text_document(window, kDocumentView));
    const std::string path = platform::join_path(folder_path(folder), platform::db_file_name(name));
    std::string existing = text_path(name);
    // A file already found in the text folder is replaced where it lies; `folder` only places a
    // document that has no file there yet.
    const int err = platform::replace_file(existing.empty() ? path : existing, bytes, true);
    if (err != 0) {
        report_file_failure(name, "saved", err);
        EZCautionAlert("The document was not saved.",
                       "\"" + name + "\" could not be written: " + file_status_words(err) + ".");
        return err;
    }
    // Cleared only after a successful write. After a failure the document still counts as changed,
    // and settle_changes will ask again.
    platform::rich_text_set_modified(window, kDocumentView, false);
    return 0;
}

std::string information_document_name(int window) {
    return information_window(window) ? name_of(window) : std::string();
}

// Opens the text document of the record on show, or the guide when the home window is in front.
// For an item or contact, field 38 names the document if filled; otherwise field 1 does, so "A100"
// gives "A100.rtf".
void text_document_command() {
    const int front = platform::front_window();
    if (front == kHomeWindow) {
        LocalHelp();
        return;
    }
    int window = kOtherDocument;
    if (gAT == kItemsTab || gAT == kContactsTab) {
        window = gAT == kItemsTab ? kItemDocument : kContactDocument;
        const std::string& named = field_cell(38, gAT);
        gRTFDocName = !named.empty() ? named : field_cell(1, gAT) + ".rtf";
    } else if (gAT == kSalesOrderTab) {
        gRTFDocName = CFIndexGet(kInvoiceList, 230) + ".rtf"; // order field 30: the invoice
    }
    // On other tabs gRTFDocName keeps its earlier value, which is opened again in the third
    // window. With nothing set there is nothing to open.
    if (gRTFDocName.empty()) return;
    BuildOnlineHelpWnd(window);
    if (!settle_changes(window)) return;
    const std::string name = gRTFDocName;
    // The edits have just been settled, possibly by giving them up. Clearing the mark stops
    // OpenRTFDoc from asking the same question again.
    platform::rich_text_set_modified(window, kDocumentView, false);
    if (OpenRTFDoc(name, int16_t(kTextFolder)) != 0) {
        // A document not written yet starts from the blank one, else from nothing: never from
        // what the window showed before.
        if (OpenRTFDoc(kBlank, int16_t(kTextFolder)) != 0)
            platform::rich_text_set_document(window, kDocumentView, {});
    }
    // Opening the blank document has recorded blank.rtf as the window's name. Setting the real
    // name here makes the first save create the record's own file and leaves the blank one
    // unchanged.
    name_of(window) = name;
    // The freshly filled view must not count as edited, or closing it at once would ask to save.
    platform::rich_text_set_modified(window, kDocumentView, false);
    SetRTFButton(name, window);
}
