// Toolbars: window toolbars, the floating toolbar and the home window's picture buttons.
#include "shell/toolbars.h"

#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "reports/report_browser_fill.h"
#include "reports/report_search.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "storage/preferences.h"

#include <algorithm>

// k is the button's offset from kFirstFloatingButton, and also its index in gTBicon_A, where
// SetToolbarIcons marks with 1 the buttons it places. An offset out of range, an unmarked button
// or a floating window whose state is not 1 ends the call without touching a control.
void floating_button_enable(int16_t k, bool enabled) {
    if (k < 0 || k >= int16_t(gTBicon_A.size()) || gTBicon_A[size_t(k)] != 1) return;
    if (window_state(kFloatingToolbarWindow) != 1) return;
    platform::set_control_enabled(kFloatingToolbarWindow, kFirstFloatingButton + k, enabled);
}

// n is the toolbar's number and id an index into gTBid_A, the same index that button_item and
// search_item use to name an item: 0 is Edit and 3 the search field. Renumbering an item there
// means changing the callers of this function too.
void toolbar_item_enable(int16_t n, int16_t id, bool enabled) {
    if (id < 0 || id >= int16_t(gTBid_A.size())) return;
    ToolbarItemSet(n, gTBid_A[size_t(id)], enabled);
}

int calculate_toolbar() {
    g_toolbar_top = 0;
    return 0;
}

// Fills the slots that ToolBar walks. Slot 0 stays unused, so the first number in kOrder lands in
// slot 1, and a slot left at 0 holds no button.
int SetToolbarIcons() {
    constexpr int16_t kOrder[] = {9000, 9006, 9003, 9001, 9002, 9012, 9008,
                                  9013, 9017, 9011, 9010, 9009, 9015};
    gTBarray_A.fill(0);
    for (size_t i = 0; i < std::size(kOrder); ++i)
        gTBarray_A[i + 1] = kOrder[i];
    // Empty slots must be passed over here: 0 minus kFirstFloatingButton is negative and would
    // turn into a huge index. Marks already in gTBicon_A are not cleared, only added to.
    for (size_t i = 1; i < gTBarray_A.size(); ++i)
        if (gTBarray_A[i] > 0) gTBicon_A[size_t(gTBarray_A[i] - kFirstFloatingButton)] = 1;
    // These indexes are the running count k of ToolBar, not slots, and that count leaves out
    // kFirstFloatingButton. With 9000 as that button, count 4 is 9002 in slot 5, count 7 is 9013
    // and count 11 is 9009; the wider gap follows each of them.
    gTBspace_A[4] = gTBspace_A[7] = gTBspace_A[11] = 1;
    return 0;
}

namespace {

constexpr const char* kZoomButtonName = "Collapse or Expand"; // the untitled button 9000
constexpr int16_t kSpaceGap = 30; // the gap after a counted button marked in gTBspace_A
constexpr int16_t kLabelTop = 2, kLabelBottom = 15; // a style-1 label, below its button

// Native path of a file of the program's resources.
std::string bundle_file(const std::string& name) {
    return platform::join_path(platform::special_folder(platform::SpecialFolder::Resources), name);
}

// The picture of an icon or picture resource number.
std::string icon_file(int number) {
    return bundle_file("_icon" + std::to_string(number) + ".png");
}
std::string picture_file(int number) {
    return bundle_file("_pict" + std::to_string(number) + ".png");
}

// A button number can be reused when a bar is built again, so an existing control is disposed of
// first. The new one stays hidden until the caller has given it its picture or title and calls
// show_control, so it does not appear half made.
void fresh_bevel(int16_t window, int16_t button, const platform::Rect& r) {
    if (platform::control_exists(window, button)) platform::dispose_control(window, button);
    platform::create_control(window, button, platform::ControlKind::BevelButton, r);
    platform::hide_control(window, button);
}

platform::ControlFont font_of(const char* family, int size, int style) {
    platform::ControlFont f;
    f.font = platform::font_number(family);
    f.size = size;
    f.style = style;
    f.just = platform::TextJust::Center;
    return f;
}

// The size of one button, the space between two buttons, and the place of the first one in a bar
// that runs across. A bar that runs down uses only the width and height from here and sets its own
// positions.
struct Style {
    int16_t width, height, gap, x, y;
    int icon_base; // icon number = button - icon_base; 0 = text only
};

// Turns the toolbar style preference into measures. Styles 0, 1 and 3 take their sizes from here,
// style 2 takes only top from the caller, and style 4 and the default also take the caller's width
// and height. For style 0 in a window 1100 wide, size_step is 1, which gives buttons of 55 by 48
// with a gap of 10.
Style style_for(int16_t style, int16_t window_width, int16_t top, int16_t width, int16_t height) {
    const int16_t size_step = window_width < 1024 ? 0 : window_width < 1280 ? 1 : 2;
    const int16_t widths[] = {50, 55, 60};
    const int16_t gaps[] = {6, 10, 15};
    switch (style) {
    case 0:
        // The last value picks the icon set by subtraction: button 9003 shows _icon1002.png in
        // style 0 (9003 - 8001), _icon1202.png in style 1 and _icon1302.png in style 2.
        return {widths[size_step], 48, gaps[size_step], 5, 5, 8001};
    case 1:
        return {widths[size_step], int16_t(size_step == 2 ? 60 : 57), gaps[size_step], 5, 1, 7801};
    case 2:
        // This gap has its own limits of 1280 and 1680 and does not follow size_step.
        return {84, 72,  int16_t(window_width < 1280 ? 0 : window_width < 1680 ? 5 : 10),
                2,  top, 7701};
    case 3:
        return {60, 30, gaps[size_step], 5, 2, 0};
    case 4:
        return {width, height, 6, 5, top, 8001};
    default:
        return {width, height, 6, 5, top, 7701};
    }
}

} // namespace

// Lays out the buttons of gTBarray_A in the floating window, down when orientation is 1 and across
// otherwise, then fits the window to them. SetToolbarIcons has to fill the slots first, since
// empty ones give no button.
int ToolBar(int16_t top, int16_t width, int16_t height, int16_t count, int16_t first,
            int16_t orientation) {
    constexpr int16_t w41 = kFloatingToolbarWindow;
    // btnGrid numbers its buttons from this value, so a call here changes which control numbers a
    // later btnGrid call creates or replaces.
    g_start_button_grid = first;
    const int16_t style = int16_t(g_pref_A[kPrefToolbarIcons]);
    const int16_t window_width = int16_t(platform::window_bounds(w41).width());
    const Style s = style_for(style, window_width, top, width, height);
    const bool down = orientation == 1;
    // Stacked downwards, each labelled button leaves room for its label before the next one:
    // otherwise every label but the last lies under the following button.
    const int step = s.height + (down && style == 1 ? kLabelBottom + kLabelTop : 0);
    int k = 0;    // counted buttons
    int gaps = 0; // 30-point gaps so far
    int extent = 0;
    int depth = 0; // across: the lowest edge of a button or label
    // Slots count from 1, and the second test keeps a count larger than the array from reading
    // past its end.
    for (int p = 1; p <= count && p < int(gTBarray_A.size()); ++p) {
        const int16_t b = gTBarray_A[size_t(p)];
        int x, y;
        if (down) {
            // This button sits at the top of the column and restarts the count, so the next button
            // has k = 1 and lies one step down.
            if (b == kFirstFloatingButton) {
                x = 1;
                y = 2;
                k = 0;
                gaps = 0;
            } else if (b > 0) {
                // The limit of 40 bounds the index into gTBspace_A.
                k = std::min(k + 1, 40);
                x = 1;
                // With a step of 74, count 4 lies at 296. Its mark in gTBspace_A then adds 30, so
                // count 5 lies at 5 * 74 + 30 = 400. The gap is added after y is worked out, so it
                // moves only the buttons that follow.
                y = k * step + gaps;
                if (gTBspace_A[size_t(k)] == 1) gaps += kSpaceGap;
            } else {
                continue;
            }
        } else {
            // Across, the place comes from the slot p, so an empty slot still leaves its space,
            // unlike in a column. With width 55 and gap 10, slot 5 starts at 5 + 4 * 65 = 265, and
            // slot 6, after a marked count 4, at 5 + 5 * 65 + 30 = 360.
            x = s.x + (p - 1) * (s.width + s.gap) + gaps;
            y = s.y;
            if (b > 0 && b != kFirstFloatingButton) {
                k = std::min(k + 1, 40);
                if (gTBspace_A[size_t(k)] == 1) gaps += kSpaceGap;
            }
        }
        if (b <= 0) continue;
        const platform::Rect r = platform::make_rect(y, x, y + s.height, x + s.width);
        fresh_bevel(w41, b, r);
        // The names are indexed by the button number less 9000, so button 9003 takes string 3 of
        // list 3101.
        const std::string name = app_resource_string(3101, int16_t(b - 9000));
        if (s.icon_base == 0) {
            platform::set_control_text(w41, b, name);
            platform::set_control_font(w41, b, font_of("Arial", 12, platform::kBold));
        } else {
            platform::set_control_picture(w41, b, icon_file(b - s.icon_base));
            // An icon alone does not tell Items from Contacts: its name shows on hover, whether
            // or not help tags are on for the layouts.
            platform::set_help_tag(w41, b, name.empty() ? kZoomButtonName : name, "",
                                   platform::HelpSide::BottomCenter);
        }
        if (style == 1) { // a label under each icon: the button's own title, as in style 3
            // Labels use the slot less 1 as their control number, from 0 up, which keeps them
            // apart from the 9000 numbers of the buttons. Each is 4 points wider than its button
            // on both sides.
            const int16_t label = int16_t(p - 1);
            const platform::Rect lr = platform::make_rect(r.bottom + kLabelTop, r.left - 4,
                                                          r.bottom + kLabelBottom, r.right + 4);
            if (platform::control_exists(w41, label)) platform::dispose_control(w41, label);
            platform::create_control(w41, label, platform::ControlKind::StaticText, lr,
                                     app_resource_string(3101, int16_t(b - 9000)));
            platform::set_control_font(w41, label, font_of("Lucida Grande", 9, 0));
            // extent follows the direction of the bar: the lowest edge in a column, the rightmost
            // edge in a row. A label reaches past its button either way, so it has to be counted
            // as well.
            extent = std::max(extent, down ? int(lr.bottom) : int(lr.right));
            depth = std::max(depth, lr.bottom + kLabelTop);
        }
        platform::show_control(w41, b);
        extent = std::max(extent, down ? int(r.bottom) : int(r.right));
        depth = std::max(depth, int(r.bottom));
    }
    extent += 10;
    if (down) {
        const int bottom = platform::screen_bounds().bottom;
        // A column that would run past the bottom of the screen is cut to end 20 points short of
        // it; the buttons keep their places.
        if (extent > bottom) extent = bottom - 20;
        // gTBwidth is the length of the bar in its own direction, so for a column it holds a
        // height. The window keeps its width here, and g_toolbar_depth is left as it was.
        gTBwidth = int16_t(extent);
        platform::size_window(w41, window_width, extent);
    } else {
        gTBwidth = int16_t(extent);
        // The window is at least as deep as its buttons and their labels, so none is cut off.
        g_toolbar_depth = int16_t(depth);
        // Across, the height can grow but not shrink: a window already deeper than the buttons
        // keeps its depth.
        platform::size_window(w41, extent,
                              std::max<int>(platform::window_bounds(w41).height(), g_toolbar_depth));
    }
    return 0;
}

// Draws into the current port window, so the caller must set the port first, as MainToolBar does.
// The four numbers are edges in the order top, left, bottom, right.
int PictureButton(int16_t button, const std::string& file, int16_t top, int16_t left,
                  int16_t bottom, int16_t right) {
    const int16_t window = int16_t(platform::port_window());
    fresh_bevel(window, button, platform::make_rect(top, left, bottom, right));
    platform::set_control_picture(window, button, bundle_file(file));
    platform::show_control(window, button);
    return 0;
}

// Makes the buttons numbered first to first + last, both included, so last is the count less one:
// 0 gives one button and a negative value gives none and only sets the flag. Positions and sizes
// are scaled by percent.
int MainToolBar(int16_t top, int16_t last, int16_t first, int16_t window, int percent) {
    if (last < 0) {
        g_startwindowbuttons = 1;
        return 0;
    }
    platform::set_port_window(window);
    const bool uploads =
        !g_prefstring_A[kPrefUploadUrl].empty() && g_pref_A[kPrefReportUploading] != 0;
    // The row starts further left when the upload button is shown, to make room for one more
    // picture.
    int x = uploads ? 20 : 40;
    constexpr int kWidth = 110, kHeight = 94, kStep = 145;
    for (int16_t b = first; b <= first + last && b <= 6019; ++b) {
        std::string image;
        switch (b) {
        case 6001:
            image = g_bistal ? "_bistalitems.jpg" : "_items.jpg";
            break;
        case 6002:
            image = "_contacts.jpg";
            break;
        case 6003:
            image = "_pointofsale.jpg";
            break;
        case 6006:
            image = "_clockin.jpg";
            break;
        case 6013:
            image = "_reports.jpg";
            break;
        case 6016:
            image = "_upload.jpg";
            break;
        default:
            // This goes on with the for loop, not just the switch, so a number without a picture
            // takes no place in the row: x stays put and 6006 follows directly after 6003.
            continue;
        }
        // The upload button stays out of sight without upload settings.
        const int y = (b == 6016 && !uploads) ? -200 : top * percent / 100;
        // x itself stays unscaled and is scaled afresh for each button, so rounding does not add
        // up. At 50 percent, starting from 20, the first two buttons lie at 10 and 82 and are 55
        // wide.
        const int left = x * percent / 100;
        PictureButton(b, image, int16_t(y), int16_t(left), int16_t(y + kHeight * percent / 100),
                      int16_t(left + kWidth * percent / 100));
        x += kStep;
    }
    g_startwindowbuttons = 1;
    return 0;
}

// Places count square buttons in the current port window. Button numbers run from
// g_start_button_grid, which ToolBar sets, and picture numbers run from first_picture in step with
// them.
int btnGrid(int16_t left, int16_t top, int16_t size, int16_t first_picture, int16_t count,
            int16_t gap) {
    const int16_t window = int16_t(platform::port_window());
    int extra = 0;
    for (int i = 0; i < count; ++i) {
        const int x = left + i * (size + gap) + extra;
        const int16_t button = int16_t(g_start_button_grid + i);
        fresh_bevel(window, button, platform::make_rect(top, x, top + size, x + size));
        platform::set_control_picture(window, button, picture_file(first_picture + i));
        platform::set_bevel_alignment(window, button, platform::BevelTextPlace::Below,
                                      platform::BevelGraphicAlign::Center);
        platform::show_control(window, button);
        extra += 4;
        // Wider breaks that split the row into groups, on top of the 4 points after each button.
        // With left 0, size 32 and gap 2, the buttons start at 0, 38, 76 and then 134.
        if (i == 2 || i == 6 || i == 7 || i == 10) extra += 20;
    }
    return 0;
}

// Takes a place and a size, unlike PictureButton, which takes edges. Picture number 0 means there
// is no picture, and the title is shown in its place.
int button_respict(int16_t left, int16_t top, int16_t width, int16_t height, int16_t picture,
                   const std::string& title, int16_t button) {
    const int16_t window = int16_t(platform::port_window());
    fresh_bevel(window, button, platform::make_rect(top, left, top + height, left + width));
    if (picture != 0)
        platform::set_control_picture(window, button, picture_file(picture));
    else
        platform::set_control_text(window, button, title);
    platform::set_control_font(window, button, font_of("Arial", 9, 0));
    platform::show_control(window, button);
    return 0;
}

// Runs on each change of the text. The cleaned text is stored in g_array_A before any search is
// queued or timed. Text that is empty or only blanks starts no search and also calls off one still
// waiting in gSearchTick, where 0 means none.
void search_field_changed(const std::string& text) {
    std::string cleaned = strip_card(text);
    cleaned.erase(0, cleaned.find_first_not_of(' ') == std::string::npos
                         ? cleaned.size()
                         : cleaned.find_first_not_of(' '));
    g_array_A[kSearchSlot] = cleaned;
    if (cleaned.empty()) {
        gSearchTick = 0;
        return;
    }
    // Over the report window each key only moves the search on: it runs once typing pauses
    // (or at Return), over the rows as they are then.
    if (platform::front_window() == kReportBrowserWindow) {
        gSearchTick = platform::tick_count() + kSearchPauseTicks;
        return;
    }
    queue_command(kToolbarSearchCommand); // the toolbar search
}

void search_field_search(const std::string& text) {
    gSearchTick = 0; // searched now: no search left to come after the pause
    // Limits the stored text to 255 characters; a shorter text is kept whole.
    g_array_A[kSearchSlot] = text.substr(0, 255);
    // The window in front decides what is searched. With any other window in front the text is
    // stored but no search starts.
    switch (platform::front_window()) {
    case 61: // the report browser searches at once
        browser_search_now();
        break;
    case 22: // contact list
        queue_command(kListAllContactsCommand);
        break;
    case 21: // item list
        queue_command(kListAllItemsCommand);
        break;
    default:
        break;
    }
}

void search_field_cancelled() {
    gSearchTick = 0;
    g_array_A[kSearchSlot].clear();
    RestoreBrowser();
}

// --- window toolbars ---------------------------------------------------------------------------

namespace {

constexpr uint32_t kFixed = platform::kToolbarItemCantBeRemoved;
const std::string kRecordItem = "Record";
const std::string kBevelItem = "BevelButton";

// A picture button item with its help text.
void button_item(int n, int id, const char* image, const char* label, uint32_t command,
                 const char* help) {
    // The entry of gTBid_A is the item's identity, used for its help here and by
    // toolbar_item_enable later. A null help leaves the item without a help text.
    const std::string& identifier = gTBid_A[size_t(id)];
    ToolbarItem(n, identifier, image, label, command, kFixed, 1);
    if (help) ToolbarItemSetHelp(n, identifier, help);
}

void search_item(int n, float min_width, float max_width) {
    ToolbarCustomItem(n, gTBid_A[3], "com.MySearchFieldClass", MyCreateSearchField, min_width, 20,
                      max_width, 20);
    ToolbarItemSetDefault(n, gTBid_A[3]);
}

void record_window_toolbar(int n) {
    // gAT is read while the toolbar is being built, so the tab must be set before BuildToolbar is
    // called.
    if (gAT == kItemsTab || gAT == kContactsTab) search_item(n, 150, 200);
    button_item(n, 5, "_listview.png", "List", four_cc("Cant"), nullptr);
    ToolbarItemSetDefault(n, platform::kToolbarSpaceIdentifier);
    // The item has no command of its own. The custom view given to the same identifier on the next
    // line supplies the two arrows, which send SegL and SegR.
    ToolbarItem(n, kRecordItem, "", "Record", 0, 0, 1);
    ToolbarCustomItem(n, kRecordItem, "com.MySegmentClass", MyCreateSegment, 60, 20, 60, 20);
    button_item(n, 10, "_printer.png", "Print", four_cc("Prnt"),
                "Print an item, contact or order ");
    ToolbarItemSetDefault(n, platform::kToolbarSeparatorIdentifier);
    button_item(n, 2, "_layout.png", "options", four_cc("Lout"),
                "Optional database settings for item, contacts and orders");
    button_item(n, 11, "_add.png", "Add", four_cc("Add1"), "Add an item, contact or order ");
    button_item(n, 1, "_delete.png", "Delete", four_cc("Dele"),
                "Delete an item, contact or order ");
    button_item(n, 12, "_save.png", "Save", four_cc("Save"),
                "Save the changes to an item, contact or order ");
    ToolbarItemSetDefault(n, platform::kToolbarFlexibleSpaceIdentifier);
    if (gAT == kSalesOrderTab) {
        ToolbarItem(n, gTBid_A[14], "", "Interface", four_cc("Add3"), 0, 1);
        ToolbarCustomItem(n, gTBid_A[14], "com.MyPopupClass7", MyCreatePopup7, 50, 17, 100, 17);
        ToolbarItem(n, gTBid_A[13], "", "Shelf", four_cc("Add2"), 0, 1);
        ToolbarCustomItem(n, gTBid_A[13], "com.MyPopupClass6", MyCreatePopup6, 50, 17, 100, 17);
    }
    button_item(n, 0, "_editicon.png", "Edit", four_cc("Edit"), "Enable or disable Edit mode");
}

void report_browser_toolbar(int n) {
    ToolbarItem(n, kBevelItem, "", "", four_cc("Bevl"), 0, 1);
    ToolbarCustomItem(n, kBevelItem, "com.MyBevelButtonClass", MyCreateBevelButton, 60, 20, 70, 20);
    ToolbarItemSetDefault(n, platform::kToolbarSeparatorIdentifier);
    button_item(n, 2, "_layout.png", "options", four_cc("Lsut"),
                "Optional search settings for item, contacts and orders");
    search_item(n, 120, 180);
    ToolbarItemSetDefault(n, platform::kToolbarFlexibleSpaceIdentifier);
    button_item(n, 0, "_editicon.png", "Edit", four_cc("Edit"), nullptr);
}

// The link between the search field's view and the search state: typing, Return and cancel each
// lead to one of the search_field functions. Cancel also empties the visible text, so the field
// and the stored text agree.
void search_field_event(platform::ToolbarViewRef view, int event, const std::string& text) {
    switch (event) {
    case platform::kSearchTextChanged:
        search_field_changed(text);
        break;
    case platform::kSearchAccepted:
        SearchFieldSetFocus(view, 1);
        search_field_search(text);
        break;
    case platform::kSearchCancelled:
        platform::toolbar_view_set_text(view, "");
        SearchFieldSetFocus(view, 0);
        search_field_cancelled();
        break;
    default:
        break;
    }
}

} // namespace

// Creates toolbar n first and then describes its items, since they are added by that number.
// Toolbars 1 to 3 share one set of items, and the number in the identifier keeps them apart.
int BuildToolbar(int8_t n) {
    ToolbarCreate(n, "com.lorvik.toolbar." + std::to_string(n), platform::kToolbarIsConfigurable);
    switch (n) {
    case 1:
    case 2:
    case 3:
        record_window_toolbar(n);
        break;
    case 9:
        report_browser_toolbar(n);
        break;
    default: // the document layout window's toolbar has no items
        break;
    }
    // The toolbar asks for its items when it is made; now that they are described, ask again.
    platform::toolbar_use_default_items(ToolbarGetRef(n));
    ToolbarSetDisplayMode(n, platform::kToolbarDisplayIconAndLabel);
    return 0;
}

platform::ToolbarViewRef MyCreateSegment() {
    const std::vector<platform::ToolbarImage> images = {
        ToolbarCreateCGImageFromBundleResource("_left.png"),
        ToolbarCreateCGImageFromBundleResource("_right.png")};
    // The commands pair with the pictures by position, so the left arrow sends SegL. Changing the
    // order of one list means changing the other.
    return platform::toolbar_view_segments(images, {four_cc("SegL"), four_cc("SegR")}, 20);
}

platform::ToolbarViewRef MyCreateBevelButton() {
    return platform::toolbar_view_menu_button("View", 1124);
}

platform::ToolbarViewRef MyCreatePopup6() {
    return platform::toolbar_view_popup(1126);
}
platform::ToolbarViewRef MyCreatePopup7() {
    return platform::toolbar_view_popup(1127);
}

platform::ToolbarViewRef MyCreateSearchField() {
    return platform::toolbar_view_search_field("Enter search ", kToolbarSearchViewId,
                                               search_field_event);
}

int SearchFieldSetFocus(platform::ToolbarViewRef view, uint8_t flag) {
    platform::toolbar_view_set_focus(view, flag != 0);
    return 0;
}

// Translates a toolbar item's four-letter command into a queued command and returns true once it
// is queued. The item codes are set in the toolbar builders and MyCreateSegment, so a code changed
// there must be changed in this table too.
bool queue_toolbar_command(uint32_t command) {
    struct Pair {
        const char* id;
        int16_t number, item;
    };
    static const Pair kPairs[] = {
        {"Add1", 2, 14},    // Add Record
        {"Dele", 2, 11},    // Delete Record
        {"Edit", 2, 9},     // Edit Mode
        {"Save", 1, 5},     // Save
        {"Prnt", 1, 12},    // Print
        {"Lout", 4, 1},     // Options
        {"Cant", 19002, 0}, // the list or report browser of the tab
        {"SegL", 15011, 0}, // previous record
        {"SegR", 15012, 0}, // next record
    };
    for (const Pair& p : kPairs) {
        if (four_cc_of(p.id) != command) continue;
        // An item of 0 marks a command that is a plain number, such as 19002; the others are a
        // menu and an item in it.
        if (p.item != 0)
            queue_command(p.number, p.item);
        else
            queue_command(p.number);
        return true;
    }
    // Codes outside the table, such as Add2, Add3, Bevl and Lsut, queue nothing here and are left
    // to the caller.
    return false;
}
