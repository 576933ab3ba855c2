// Help tags (see help_tags.h).
#include "designer/help_tags.h"

#include "common/app_resources.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "touchkeys/keypad_file.h"

namespace {

// Higher cell numbers are looked up as cell 0.
constexpr int kLastTaggedCell = 100;
constexpr int16_t kDataFieldLists = 1000;     // + tab
constexpr int16_t kControlButtonLists = 2000; // + tab
constexpr int16_t kOrderButtonList = 2003;
// Both ends count: cells 20 and 68 of the order window's controls are touch keys, 19 and 69 are
// not.
constexpr int kFirstTouchKeyCell = 20;
constexpr int kLastTouchKeyCell = 68;
constexpr size_t kShortestHelp = 5;

// The control lists by front window; the tab chooses among the record windows'.
int16_t record_window_control_list(int tab) {
    // A tab outside 1 to 4 gives 0, which the caller takes as no tag.
    switch (tab) {
    case 1:
        return 3002; // items
    case 2:
        return 3000; // contacts
    case 3:
        return 3001; // order
    case 4:
        return 3003; // payments
    default:
        return 0;
    }
}

bool record_window(int w) {
    return w == kSellingWindow || w == kItemsWindow || w == kContactsWindow || w == kPaymentsWindow;
}

} // namespace

HelpTagSource help_tag_source(int control, int cell, int front, int tab) {
    HelpTagSource s;
    // A control wins over a cell: when control is not 0, cell is not looked at, and a window
    // without a list returns an empty source.
    if (control != 0) {
        int index = control;
        if (record_window(front)) {
            s.list = record_window_control_list(tab);
        } else {
            switch (front) {
            case kListWindow:
            case kItemListWindow:
            case kContactListWindow:
            case kOrderListWindow:
                s.list = 3020;
                break;
            case kPreferencesWindow:
                s.list = 3006;
                break;
            case kHomeWindow:
                s.list = 3037;
                // Home window controls are numbered from 6000 but their list entries are not:
                // control 6003 reads entry 3. The detail text still shows 6003.
                index = control - 6000;
                break;
            case kAddToOrderWindow:
                s.list = 3005;
                break;
            case kSessionWindow:
                s.list = 3036;
                break;
            case kFindWindow:
                s.list = 3052;
                // The same shift with 500: control 507 reads entry 7.
                index = control - 500;
                break;
            case kReportBrowserWindow:
                s.list = 3061;
                break;
            case 0:
                // For window 0 a control numbered 100 or more leaves the list at 0 and gets no
                // tag.
                if (control <= 99) s.list = 3099;
                break;
            default:
                break;
            }
        }
        if (s.list == 0) return s;
        s.index = int16_t(index);
        s.detail = " button " + number_text(control);
        return s;
    }
    if (cell > kLastTaggedCell) cell = 0;
    // Tabs 1 to 6 are the ones with cell lists, 1001 to 1006 and 2001 to 2006; anything else
    // returns list 0.
    if (front < 1 || front > kPaymentsWindow || tab < 1 || tab > 6) return s;
    // A control button's label is read from layer tab + 10, its help from list 2000 + tab. On tab
    // 3, cell 25 gives list 2003 and label layer 13, and is marked as a touch key.
    if (g_controlrect_clicked == 1) {
        s.list = int16_t(kControlButtonLists + tab);
        s.detail = "Control - " + field_label(cell, tab + 10) + " - #" + number_text(cell);
        s.touch_key =
            s.list == kOrderButtonList && cell >= kFirstTouchKeyCell && cell <= kLastTouchKeyCell;
    } else {
        s.list = int16_t(kDataFieldLists + tab);
        s.detail = "Data - " + field_label(cell, tab) + " - # " + number_text(cell);
    }
    s.index = int16_t(cell);
    return s;
}

std::string help_tag_text(const HelpTagSource& source) {
    if (source.list == 0) return {};
    // A touch key's text comes from the key itself, so the program's string list 2003 is not read
    // for it.
    if (source.touch_key) return extract_touchkeyhelp(source.index);
    return app_resource_string(source.list, source.index);
}

int makehelptag(int16_t control, int16_t, int16_t cell, int16_t layer) {
    if (g_program_active != 1) return 0;
    const int front = platform::front_window();
    // Only cells are silenced in layout mode; controls still get their tags.
    if (control == 0 && gLM == 1) return 0; // cells are being designed, not explained
    const HelpTagSource source = help_tag_source(control, cell, front, gAT);
    platform::Rect r;
    if (control != 0) {
        // The control must still exist in the front window, since its bounds place the tag.
        if (!platform::control_exists(front, control)) return 0;
        r = platform::control_bounds(front, control);
    } else {
        RectCell(cell, layer, r);
        g_last_help = cell; // one attempt per cell, also when it has no text
    }
    const std::string help = help_tag_text(source);
    // Four characters, such as "None", show nothing; five are enough.
    if (help.size() < kShortestHelp) return 0;
    platform::show_port_help_tag(front, r, help, source.detail, platform::HelpSide::BottomCenter);
    return 0;
}

int convert_button(int control) {
    if (g_pref_A[kPrefHelpTags] != 1) return 0;
    // Cell 0 and layer 1 only fill the parameters: with a control number given, makehelptag reads
    // neither.
    makehelptag(int16_t(control), 0, 0, 1);
    return 0;
}
